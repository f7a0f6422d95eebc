#include <algorithm>
#include <span>

#include "backends/cloud/endpoints/Views.h"

namespace LocalCloud {

namespace {

template <typename Item>
std::span<const Item> Page(const std::vector<Item>& items, const Json& options)
{
    const auto rest = std::span(items).subspan(std::min(options.at("skip").get<std::size_t>(), items.size()));
    return rest.first(std::min(options.at("limit").get<std::size_t>(), rest.size()));
}

/// The attachments of the types asked for, the master first.
Json AttachmentViews(const Call& call, const Design& design, const Json& input)
{
    Json views = Json::array();
    const auto add = [&](const File& file) {
        if (!Lists(Optional(input, "attachmentTypesToReturn"), file.attachmentType)) return;
        views.push_back(ReadView(call, file, Optional(input, "attachmentPropertiesToReturn"),
                                 input.value("fetchDownloadTicket", false)));
    };
    add(design.master);
    std::ranges::for_each(design.attachments, add);
    return views;
}

constexpr auto kGetShape = R"({
    "urns": ["name"], "outputProperties": ["name"],
    "attachmentTypesToReturn?": ["name"], "attachmentPropertiesToReturn?": ["name"], "fetchDownloadTicket?": "boolean"})";

Answer GetDesignRevisions(const Call& call, const Json& input)
{
    return call.ForEach(input.at("urns"), [&](const Json& urn) {
        const Design& design = call.GetDesign(urn);
        Json data{{"revision", RevisionView(design, input.at("outputProperties"))}};
        if (input.contains("attachmentTypesToReturn")) data["attachments"] = AttachmentViews(call, design, input);
        return data;
    });
}

constexpr auto kQueryShape = R"({
    "attachmentCriteria": {"searchDefinition": {
        "op": "=Or", "searchTerms": [{"op": "=Eq", "left": "=filename", "right": "name"}]}},
    "searchOptions": {"skip": "count", "limit": "count"}, "outputProperties": ["name"]})";

Answer QueryDesignRevisions(const Call& call, const Json& input)
{
    const Shelf& shelf = call.GetShelf();
    std::vector<std::string> matches;
    std::unordered_set<std::string> seen;
    for (const Json& term : input.at("attachmentCriteria").at("searchDefinition").at("searchTerms")) {
        std::ranges::copy_if(shelf.Named(term.at("right")), std::back_inserter(matches),
                             [&](const std::string& urn) { return seen.insert(urn).second; });
    }
    const auto page = Page(matches, input.at("searchOptions"));
    const Json& names = input.at("outputProperties");
    return call.ForEach(std::vector(page.begin(), page.end()), [&](const Json& urn) -> Json {
        const Design& design = call.GetDesign(urn);
        return {{"revision", RevisionView(design, names)},
                {"attachments", Json::array({ReadView(call, design.master, names, true)})}};
    });
}

constexpr auto kChildrenShape = R"({
    "parentDesignRevUrn": "name", "outputProperties": ["name"], "outputRelationProperties": ["name"],
    "attachmentTypesToReturn": ["name"], "attachmentPropertiesToReturn": ["name"], "fetchDownloadTicket": "boolean",
    "SearchOptions": {"limit": "count", "skip": "count"}})";

Answer GetChildren(const Call& call, const Json& input)
{
    Json data = Json::array();
    for (const Child& child :
         Page(call.GetDesign(input.at("parentDesignRevUrn")).children, input.at("SearchOptions"))) {
        const Design& design = call.state.store.GetDesign(child.urn);
        data.push_back({{"childRevision", RevisionView(design, input.at("outputProperties"))},
                        {"childRevisionAttachments", AttachmentViews(call, design, input)},
                        {"parentChildRelation", OccurrenceView(child, input.at("outputRelationProperties"))}});
    }
    return OneResult(std::move(data));
}

}  // namespace

std::vector<Endpoint> LookupEndpoints()
{
    return {
        {"/design/{type}/{space}/{container}/getDesignRevisions", GetDesignRevisions, kGetShape},
        {"/design/{type}/{space}/{container}/queryDesignRevisions", QueryDesignRevisions, kQueryShape},
        {"/design/{type}/{space}/{container}/getChildren", GetChildren, kChildrenShape},
    };
}

}  // namespace LocalCloud
