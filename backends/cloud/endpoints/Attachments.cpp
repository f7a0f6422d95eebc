/*
 * Serves the files that belong to a design besides its master: attachments, which are added by the
 * design's urn, and related files, which are created and listed by the urn of its master. Each
 * handler works through its list with Call::ForEach, so a refused item does not stop the others.
 * The shapes declare which members a body must have, and the handlers read those with at().
 */
#include "backends/cloud/endpoints/Views.h"

namespace LocalCloud {

namespace {

// Serves both kinds of file. Attachments come with an "attachmentType" and no "alias", related
// files the other way round, so the absent one is left empty.
File DescribedFile(const Call& call, const Json& info)
{
    File file = NewFile(info.at("properties"), call.user);
    file.typeName = info.at("typeName");
    file.attachmentType = info.value("attachmentType", "");
    file.alias = info.value("alias", "");
    return file;
}

/// Related files hang on a design's master.
const std::string& DesignUrnOfMaster(const Call& call, const std::string& fileUrn)
{
    const Design& design = call.state.store.GetOwner(fileUrn);
    if (design.master.urn != fileUrn) throw Refusal(kInvalidRequest, fileUrn + " is not a master", fileUrn);
    return design.urn;
}

constexpr auto kAttachShape = R"({
    "addFileAttachmentsInfo": [{
        "urn": "name",
        "attachmentInfo": {
            "attachmentType": "name", "typeName": "name",
            "properties": {"name": "name", "filename": "name", "contentType": "name"},
            "ticketInfo": {"maxBytes": "count"}}}]})";

Answer AddFileAttachments(const Call& call, const Json& input)
{
    return call.ForEach(input.at("addFileAttachmentsInfo"), [&](const Json& item) -> Json {
        const Json& info = item.at("attachmentInfo");
        // Checked before the design is looked up, so a second master is refused whatever the urn.
        Require(info.at("attachmentType") != kMaster, kAlreadyExists, "A design has only one master");
        // Refuses a design that someone else has locked before anything is added to it.
        Design& design = call.GetWritableDesign(item.at("urn"));
        const File& file = call.state.store.AddAttachment(design, DescribedFile(call, info));
        return {{"attachments", Json::array({WrittenView(call, file, info)})}};
    });
}

// Unlike "typeName" in kAttachShape, the type name and the alias may be empty here, but both must
// be present.
constexpr auto kCreateRelatedShape = R"({
    "relatedFilesInput": [{
        "Urn": "name",
        "fileInfo": {
            "typeName": "string", "alias": "string",
            "properties": {"name": "name", "filename": "name", "contentType": "name"},
            "ticketInfo": {"maxBytes": "count"}}}],
    "outputProperties": ["name"], "outputAdhocProperties": "boolean"})";

Answer CreateRelatedFiles(const Call& call, const Json& input)
{
    return call.ForEach(input.at("relatedFilesInput"), [&](const Json& item) {
        const Json& info = item.at("fileInfo");
        // The urn names the master, not the design. The design found through it is looked up again
        // by way of the container in the path, which also brings in the checks on that container
        // and on locks.
        Design& design = call.GetWritableDesign(DesignUrnOfMaster(call, item.at("Urn")));
        return WrittenView(call, call.state.store.AddRelatedFile(design, DescribedFile(call, info)), info);
    });
}

constexpr auto kListRelatedShape = R"({
    "sourceFileUrns": ["name"], "aliasToReturn?": ["name"], "fetchDownloadTicket": "boolean",
    "outputProperties": ["name"], "outputAdhocProperties": "boolean"})";

Answer ListRelatedFiles(const Call& call, const Json& input)
{
    return call.ForEach(input.at("sourceFileUrns"), [&](const Json& urn) {
        Json files = Json::array();
        // Reading goes through GetDesign, so another user's lock does not prevent listing.
        for (const File& file : call.GetDesign(DesignUrnOfMaster(call, urn)).relatedFiles) {
            // Without "aliasToReturn" every related file is listed; with an empty list none is.
            if (input.contains("aliasToReturn") && !Lists(input.at("aliasToReturn"), file.alias)) continue;
            files.push_back(ReadView(call, file, input.at("outputProperties"), input.at("fetchDownloadTicket")));
        }
        return files;
    });
}

}  // namespace

std::vector<Endpoint> AttachmentEndpoints()
{
    // The names in braces matter: Call::GetShelf reads "type", "space" and "container" from the
    // bound path.
    return {
        {"/design/{type}/{space}/{container}/addFileAttachments", AddFileAttachments, kAttachShape},
        {"/design/{type}/{space}/{container}/createRelatedFiles", CreateRelatedFiles, kCreateRelatedShape},
        {"/design/{type}/{space}/{container}/listRelatedFiles", ListRelatedFiles, kListRelatedShape},
    };
}

}  // namespace LocalCloud
