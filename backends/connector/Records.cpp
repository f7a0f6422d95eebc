/*
 * Turns the identifiers in a command's input into designs, and designs into the records that
 * replies carry. Reading goes from an identifier's type and value to `DesignOf`, which gives a
 * reference into the cloud, so a caller such as the lock commands changes the stored design
 * itself. The property functions give maps sorted by name, and `PropertyRecords` turns such a map
 * into a list in the same order.
 */
#include "backends/connector/Records.h"

#include "backends/connector/Disk.h"
#include "backends/connector/Refusal.h"

namespace LocalConnector {
namespace {

constexpr int kTextPropertyType = 0;

}  // namespace

// The number is cast before it is checked, so the range test is what keeps out values such as -1
// or 3 that have no enumerator.
IdentifierType ReadIdentifierType(const Reader& record, const std::string& key)
{
    const auto type = static_cast<IdentifierType>(record.Integer(key));
    RequireValid(type >= IdentifierType::Path && type <= IdentifierType::Urn);
    return type;
}

Identifier ReadIdentifier(const Reader& record, const std::string& valueKey)
{
    return {record.Text(valueKey), ReadIdentifierType(record)};
}

std::vector<Identifier> ReadIdentifiers(const Reader& record, const std::string& key)
{
    std::vector<Identifier> identifiers;
    for (const Reader& element : record.Objects(key)) {
        identifiers.push_back(ReadIdentifier(element));
    }
    return identifiers;
}

// Only a path goes through `At`; a document id is looked up in the same way as a URN.
Design& DesignOf(Cloud& cloud, const Identifier& identifier)
{
    if (identifier.type == IdentifierType::Path) return cloud.At(identifier.value);
    Design* design = cloud.FindByUrn(identifier.value);
    if (design == nullptr) throw Refusal(ErrorCode::NotFound, identifier.value);
    return *design;
}

std::string LockExpiry(const Design& design)
{
    return design.lockedBy.empty() ? "" : "9999-12-31T23:59:59.999Z";
}

std::string DatasetType(const Design& design)
{
    if (design.category == "CAE Solution") return "CAESolution";
    return design.category == "CAE Mesh" ? "CAEMesh" : "TavoPart";
}

Properties RevisionProperties(const Design& design)
{
    return {{"URN", design.revisionUrn},   {"consistencyStamp", design.revisionStamp},
            {"number", design.number},     {"revid", design.revision},
            {"name", design.name},         {"description", design.description},
            {"LockedAt", design.lockedAt}, {"LockExpires", LockExpiry(design)},
            {"LockedBy", design.lockedBy}};
}

Properties DocumentProperties(const Design& design)
{
    Properties properties = {{"URN", design.documentUrn},           {"consistencyStamp", design.documentStamp},
                             {"category", design.category},         {"FileName", FileNameOf(design.path)},
                             {"FileCheckSum", design.checksum},     {"lastModifiedDate", design.modifiedAt},
                             {"lastModifiedBy", design.modifiedBy}, {"owner", design.owner}};
    // `insert` skips names that are already there, so an ad hoc property called "owner" does not
    // replace the design's own.
    properties.insert(design.adhocProperties.begin(), design.adhocProperties.end());
    return properties;
}

Json PropertyRecords(const Properties& properties)
{
    Json records = Json::array();
    for (const auto& [name, value] : properties) {
        records.push_back(
            {{"Name", name}, {"PropertyType", kTextPropertyType}, {"PropertyValues", Json::array({value})}});
    }
    return records;
}

Json FileInformation(Cloud& cloud, const std::string& path)
{
    const Design* design = cloud.Find(path);
    // An unknown path is no refusal: the reply repeats the path as asked, while a known design is
    // reported under its stored path.
    if (design == nullptr) return {{"FilePaths", Json::array({path})}};
    return {{"FilePaths", Json::array({design->path})},   {"ComponentId", design->designUrn},
            {"ComponentRevisionId", design->revisionUrn}, {"DocumentId", design->documentUrn},
            {"ComponentUrn", design->designUrn},          {"ComponentRevisionUrn", design->revisionUrn},
            {"DocumentUrn", design->documentUrn}};
}

}  // namespace LocalConnector
