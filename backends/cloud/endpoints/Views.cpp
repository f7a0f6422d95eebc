#include "backends/cloud/endpoints/Views.h"

namespace LocalCloud {

namespace {

constexpr auto kNever = "9999-12-31T23:59:59.999Z";
constexpr std::size_t kMostViewMembers = 8;

/// An ordered object that outgrows its room copies all its members deeply, and views are built under the state's lock.
Json ObjectWithRoomFor(std::size_t members)
{
    Json::object_t object;
    object.reserve(members);
    return object;
}

Json PropertiesView(const Properties& properties, const Json& names)
{
    Json view = ObjectWithRoomFor(names.size());
    for (const Json& name : names) {
        const auto found = properties.find(name.get_ref<const std::string&>());
        if (found != properties.end()) view[found->first] = found->second;
    }
    return view;
}

Json FileView(const File& file, const Json& names)
{
    Json view = ObjectWithRoomFor(kMostViewMembers);
    view["urn"] = file.urn;
    view["consistencyStamp"] = file.stamp;
    view["typeName"] = file.typeName;
    if (!file.attachmentType.empty()) view["attachmentType"] = file.attachmentType;
    if (!file.alias.empty()) view["alias"] = file.alias;

    Json& properties = view["properties"] = PropertiesView(file.properties, names);
    if (Lists(names, "filename")) properties["filename"] = file.fileName;
    if (Lists(names, "length")) properties["length"] = file.length;
    if (Lists(names, "md5")) properties["md5"] = file.md5;
    return view;
}

}  // namespace

Json RevisionView(const Design& design, const Json& names)
{
    Json view = ObjectWithRoomFor(kMostViewMembers);
    view["urn"] = design.urn;
    view["consistencyStamp"] = design.stamp;
    view["typeName"] = "DesignRevision";
    if (!design.lockedBy.empty()) {
        view["lockInfo"] = {{"lockedAt", design.lockedAt}, {"lockExpires", kNever}, {"lockedBy", design.lockedBy}};
    }
    view["properties"] = PropertiesView(design.properties, names);
    return view;
}

Json OccurrenceView(const Child& child, const Json& names)
{
    return {{"urn", child.relationUrn}, {"properties", PropertiesView(child.properties, names)}};
}

Json ReadView(const Call& call, const File& file, const Json& names, bool withTicket)
{
    Json view = FileView(file, names);
    if (withTicket) view["downloadTicket"] = call.state.tickets.IssueDownload(file);
    return view;
}

Json WrittenView(const Call& call, const File& file, const Json& fileInput)
{
    const Json& input = call.request.json;
    Json view = FileView(file, Optional(input, "outputProperties"));
    if (input.value("outputAdhocProperties", false)) {
        Json& adhoc = view["adhocProperties"] = Json::array();
        for (const auto& [name, value] : file.adhocProperties) {
            adhoc.push_back({{"name", name}, {"value", value}});
        }
    }
    if (fileInput.contains("ticketInfo")) {
        view["uploadTicket"] = call.state.tickets.IssueUpload(file, fileInput.at("ticketInfo").at("maxBytes"));
    }
    return view;
}

}  // namespace LocalCloud
