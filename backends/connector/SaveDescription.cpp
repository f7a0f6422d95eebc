/*
 * Parses the host's JSON text into a `SaveDescription` and loads the contents of the associated
 * files with it. The cloud is consulted only to turn URNs into paths. Since the whole description
 * is read before the result is returned, a malformed text or a missing file refuses the save
 * before any design is touched.
 */
#include "backends/connector/SaveDescription.h"

#include "backends/connector/Disk.h"
#include "backends/connector/Wire.h"

namespace LocalConnector {
namespace {

Properties ReadProperties(const Reader& object, const std::string& key)
{
    Properties properties;
    // A name that occurs twice keeps its last value.
    for (const Reader& property : object.OptionalObjects(key)) {
        properties[property.Text("name")] = property.Text("value");
    }
    return properties;
}

// The URN wins over the stated path, which serves when no design has that URN. `partFileSpec` must
// be there in both cases, as it is read first.
std::string ReadPartPath(const Reader& partInfo, Cloud& cloud)
{
    const std::string path = partInfo.Text("partFileSpec");
    const Design* design = cloud.FindByUrn(partInfo.OptionalText("revUrn"));
    return design != nullptr ? design->path : path;
}

void ReadDesignProperties(const Reader& properties, SaveDescription& result)
{
    result.number = properties.OptionalText("number");
    result.revision = properties.OptionalText("revid");
    result.name = properties.OptionalText("name");
    result.description = properties.OptionalText("description");
}

void ReadDocumentProperties(const Reader& properties, SaveDescription& result)
{
    result.category = properties.OptionalText("category");
    result.adhocProperties = ReadProperties(properties, "adhocProperties");
    for (const char* key : {"name", "filename"}) {
        result.documentProperties[key] = properties.Text(key);
    }
    // These two may be left out, and then get no entry at all rather than an empty one.
    for (const char* key : {"partInfos", "releaseString"}) {
        if (properties.Has(key)) result.documentProperties[key] = properties.Text(key);
    }
}

Attachment ReadAssociatedFile(const Reader& file)
{
    const std::string path = file.Text("associatedFile");
    const std::string kind = file.Text("associateType");
    RequireValid(kind == "attachedFile" || kind == "relatedFile");
    const std::string type = kind == "relatedFile" ? "RelatedFile" : file.OptionalText("attachmentType");
    // The content is taken now, and the name is kept without its folder.
    return {FileNameOf(path), ReadFile(path), type};
}

}  // namespace

SaveDescription ReadSaveDescription(const std::string& text, Cloud& cloud)
{
    const Json json = Parse(text);
    const Reader root(json);

    SaveDescription result{.path = root.Text("partFileSpec"), .preview = root.OptionalText("previewImage")};
    // `revUrn` decides whether there is a base: with it the other three texts must be there as
    // well, and without it `base` stays unset, which lets `SavePart` create a design.
    if (root.Has("revUrn")) {
        result.base = {root.Text("revUrn"), root.Text("revStamp"), root.Text("docUrn"), root.Text("docStamp")};
    }
    if (root.Has("designProperties")) ReadDesignProperties(root.Object("designProperties"), result);
    ReadDocumentProperties(root.Object("documentProperties"), result);
    for (const Reader& child : root.OptionalObjects("children")) {
        result.children.push_back(
            {ReadPartPath(child.Object("childPartInfo"), cloud), ReadProperties(child, "occProperties")});
    }
    for (const Reader& relation : root.OptionalObjects("relationInfos")) {
        result.relations.push_back(
            {relation.Text("relationType"), ReadPartPath(relation.Object("secondaryPartInfo"), cloud)});
    }
    for (const Reader& file : root.OptionalObjects("associatedFiles")) {
        result.attachments.push_back(ReadAssociatedFile(file));
    }
    return result;
}

}  // namespace LocalConnector
