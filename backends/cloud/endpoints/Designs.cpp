/*
 * Creates, updates and copies designs, each together with its master file, and hands out numbers
 * for new ones. Creating and copying both build a complete Design first and store it through
 * AddDesign, while updating changes the stored one in place. Copies are answered as a finished
 * task, the rest directly. Items are handled one by one, so some may succeed while others are
 * refused.
 */
#include "backends/cloud/Text.h"
#include "backends/cloud/endpoints/Views.h"

namespace LocalCloud {

namespace {

// The limit is inclusive: 100 ids are granted, 101 are refused.
constexpr std::int64_t kMaxIdsPerRequest = 100;

Json WrittenDesignView(const Call& call, const Design& design, const Json& masterInput)
{
    // The output properties are read from the whole request, not from the item, so the shape of
    // every endpoint that ends here must require "outputProperties".
    return {{"revision", RevisionView(design, call.request.json.at("outputProperties"))},
            {"attachments", Json::array({WrittenView(call, design.master, masterInput)})}};
}

/// The one element of "attachmentsInput", which must be the design's master.
const Json& MasterInput(const Design& design, const Json& info)
{
    const Json& inputs = info.at("attachmentsInput");
    // The size is tested first, because front() must not be called on an empty array.
    if (inputs.size() != 1 || inputs.front().at("urn") != design.master.urn) {
        throw Refusal(kInvalidRequest, "attachmentsInput must name the master of " + design.urn, design.urn);
    }
    return inputs.front();
}

void SetAdhocProperties(File& file, const Json& properties)
{
    for (const Json& property : properties) {
        // Properties that are not named keep their values; if a name occurs twice, the later value
        // wins.
        file.adhocProperties[property.at("name")] = property.at("value");
    }
}

// Shared by creating and copying. The target is the container in the path, and "parentFolder"
// stands at the top of the body, so one folder applies to all items; it is empty when absent.
Json AddDesign(const Call& call, Design design, const Json& masterInput)
{
    design.folderId = call.request.json.value("parentFolder", "");
    return WrittenDesignView(call, call.state.store.AddDesign(call.GetShelf(), std::move(design)), masterInput);
}

constexpr auto kCreateShape = R"({
    "parentFolder?": "name",
    "createDesignInfo": [{
        "typeName": "=Design",
        "properties": {"number?": "name", "revid": "string", "name": "string", "description?": "string"},
        "masterInfo": {
            "typeName": "name",
            "properties": {"name": "string", "filename": "name", "contentType": "name",
                           "category?": "string", "partInfos?": "string", "releaseString?": "string"},
            "ticketInfo?": {"maxBytes": "count", "expirationInterval": "count"}}}],
    "outputProperties": ["name"], "outputAdhocProperties": "boolean"})";

Answer CreateDesigns(const Call& call, const Json& input)
{
    return call.ForEach(input.at("createDesignInfo"), [&](const Json& info) {
        const Json& masterInfo = info.at("masterInfo");
        // Nothing is stored while the parts are put together, so an item refused up to this point
        // leaves no trace.
        Design design{.properties = info.at("properties"), .master = NewFile(masterInfo.at("properties"), call.user)};
        design.master.typeName = masterInfo.at("typeName");
        return AddDesign(call, std::move(design), masterInfo);
    });
}

// "number" may be empty here, unlike in kCreateShape. "properties" and "adhocProperties" are
// optional, so an item can change the design, its master, both or neither.
constexpr auto kUpdateShape = R"({
    "updateDesignRevisionsInfo": [{
        "urn": "name", "consistencyStamp": "string",
        "properties?": {"number?": "string", "name?": "string", "description?": "string"},
        "attachmentsInput": [{
            "attachmentType": "=Master", "urn": "name", "consistencyStamp": "string",
            "adhocProperties?": [{"name": "name", "value": "string"}],
            "ticketInfo?": {"maxBytes": "count", "expirationInterval": "count"}}]}],
    "outputProperties": ["name"], "outputAdhocProperties": "boolean", "autoMerge": "boolean"})";

Answer UpdateDesignRevisions(const Call& call, const Json& input)
{
    return call.ForEach(input.at("updateDesignRevisionsInfo"), [&](const Json& info) {
        Design& design = call.GetWritableDesign(info.at("urn"));
        const Json& masterInput = MasterInput(design, info);
        // The design and its master carry separate stamps. Both are checked before the first
        // change, so a stale master stamp cannot leave the design's properties half updated.
        RequireStamp(design.urn, design.stamp, info.at("consistencyStamp"));
        RequireStamp(design.master.urn, design.master.stamp, masterInput.at("consistencyStamp"));

        if (info.contains("properties")) {
            Overwrite(design.properties, info.at("properties"));
            // Replaces the stamp whenever "properties" is present, even if it is an empty object,
            // so the one the client sent no longer matches. A change to the master alone leaves
            // this stamp as it is.
            design.stamp = NewId();
        }
        if (masterInput.contains("adhocProperties")) {
            SetAdhocProperties(design.master, masterInput.at("adhocProperties"));
            Touch(design.master, call.user);
        }
        // Built last, so that the reply is taken from the design as it stands after the changes.
        return WrittenDesignView(call, design, masterInput);
    });
}

File CopyMaster(const File& source, const Json& masterInput, const std::string& user)
{
    // Works on a copy, as the source design must stay as it is.
    Properties properties = source.properties;
    Overwrite(properties, masterInput.at("properties"));
    // The new file starts from NewFile instead of a copy of the source, so only what is carried
    // over explicitly below is inherited.
    File copy = NewFile(std::move(properties), user);
    copy.typeName = source.typeName;
    copy.adhocProperties = source.adhocProperties;
    // Must follow the line above, which replaces the whole set and would wipe out the overrides.
    SetAdhocProperties(copy, masterInput.at("adhocProperties"));
    // A master that has no content yet yields a copy without content.
    if (source.blob) SetContent(copy, source.blob, user);
    return copy;
}

// "properties" and "adhocProperties" of the master are required, because CopyMaster reads both
// with at().
constexpr auto kSaveAsShape = R"({
    "saveAsInfo": [{
        "urn": "name",
        "overrides": {
            "properties": {"number?": "name", "revid": "string", "name": "string", "description?": "string"},
            "attachmentsInput": [{
                "attachmentType": "=Master", "urn": "name",
                "properties": {"name": "string", "filename": "name",
                               "category?": "string", "partInfos?": "string", "releaseString?": "string"},
                "adhocProperties": [{"name": "name", "value": "string"}],
                "ticketInfo": {"maxBytes": "count", "expirationInterval": "count"}}]}}],
    "parentFolder?": "name", "sourceProject": "name",
    "outputProperties": ["name"], "outputAdhocProperties": "boolean"})";

Answer SaveAsDesigns(const Call& call, const Json& input)
{
    Store& store = call.state.store;
    // The source project comes from the body, while the copies go to the container in the path. It
    // is looked up once, before the loop, so a refusal here fails the whole request.
    const Shelf& sourceShelf = store.GetShelf(input.at("sourceProject"));
    Answer copies = call.ForEach(input.at("saveAsInfo"), [&](const Json& info) {
        // The source is only read, so another user's lock on it does not prevent copying.
        const Design& source = store.GetDesign(sourceShelf, info.at("urn"));
        const Json& overrides = info.at("overrides");
        const Json& masterInput = MasterInput(source, overrides);
        Design copy{.properties = source.properties, .master = CopyMaster(source.master, masterInput, call.user)};
        // The copy must not inherit the number. With "A-7" in the source and no number in the
        // overrides, it goes to the store without one; with "B-2" in the overrides, it gets "B-2".
        copy.properties.erase("number");
        Overwrite(copy.properties, overrides.at("properties"));
        return AddDesign(call, std::move(copy), masterInput);
    });
    // The results, including the errors of refused items, become the output of the task. The reply
    // itself holds only the task's id, and the client fetches the rest with getTaskStatus under
    // "design".
    return call.CompleteTask("design", std::move(copies.json));
}

constexpr auto kNextIdsShape = R"({
    "typeName": "=Design", "propertyNames": ["=number"], "numIdsToReturn": "count", "getInitialRevId": "boolean"})";

Answer GetNextIds(const Call& call, const Json& input)
{
    // This path has no container, so the space is checked directly instead of through GetShelf.
    call.state.store.RequireSpace(call.parameters.at("space"));
    const std::int64_t count = input.at("numIdsToReturn");
    // Refused before the first number is drawn, so the store's sequence does not advance. The
    // shape has already ruled out negative counts; 0 gives an empty list.
    Require(count <= kMaxIdsPerRequest, kInvalidRequest, "Too many ids are asked for at once");
    Json ids = Json::array();
    for (std::int64_t i = 0; i < count; ++i) {
        ids.push_back({{"number", call.state.store.NextNumber()}});
        // Every id gets the same first revision; only the numbers differ.
        if (input.at("getInitialRevId")) ids.back()["revid"] = kFirstRevision;
    }
    return OneResult({{"nextIdsResult", std::move(ids)}});
}

}  // namespace

std::vector<Endpoint> DesignEndpoints()
{
    return {
        {"/design/{type}/{space}/{container}/createDesigns", CreateDesigns, kCreateShape},
        {"/design/{type}/{space}/{container}/updateDesignRevisions", UpdateDesignRevisions, kUpdateShape},
        {"/design/{type}/{space}/{container}/saveAsDesigns", SaveAsDesigns, kSaveAsShape},
        {"/design/{space}/getNextIds", GetNextIds, kNextIdsShape},
    };
}

}  // namespace LocalCloud
