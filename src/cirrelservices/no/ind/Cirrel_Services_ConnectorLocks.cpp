#include "Cirrel_Services_ConnectorLocks.h"

#include <algorithm>
#include <iterator>

namespace Quor::Cirrel::Services::ConnectorLocks {
namespace {

/// Keyed in lower case: the connector may spell a path as its file system does.
using DocumentsById = std::unordered_multimap<UString, DocumentPtr>;

DocumentsById IndexById(const Documents& documents)
{
    DocumentsById index;
    for (const DocumentPtr& document : documents) {
        for (const UString& id : {document->GetFilePath(), document->GetRevisionUrn(), document->GetDocumentUrn()}) {
            if (!id.empty()) index.emplace(id.to_lower(), document);
        }
    }
    return index;
}

Documents FindNamed(const DocumentsById& index, const Pendra::Error::ErrorInfo& record)
{
    Documents named;
    for (const XelString& id : record.Ids) {
        const auto [first, last] = index.equal_range(UString(id.str()).to_lower());
        std::transform(first, last, std::back_inserter(named), [](const auto& entry) { return entry.second; });
    }
    return named;
}

}  // namespace

std::vector<DataTypes::PendraDesignIdentifier> MakeDesignIdentifiers(const Documents& documents)
{
    std::vector<UString> paths;
    std::ranges::transform(documents, std::back_inserter(paths), &IDocumentIdentifier::GetFilePath);
    std::ranges::sort(paths, UString::BytewiseComparator());

    std::vector<DataTypes::PendraDesignIdentifier> identifiers;
    std::ranges::transform(paths, std::back_inserter(identifiers), IdentifyByPath);
    return identifiers;
}

std::unordered_map<UString, LockInformation> IndexByPath(const std::vector<DataTypes::PendraLockInfo>& status)
{
    std::unordered_map<UString, LockInformation> locks;
    for (const DataTypes::PendraLockInfo& entry : status) {
        locks.emplace(entry.DesignIdentifier.str(), LockInformation{.lockedAt = entry.LockedAt.str(),
                                                                    .lockExpires = entry.LockExpires.str(),
                                                                    .lockedBy = entry.LockedBy.str()});
    }
    return locks;
}

Documents FindRefused(const Documents& documents, ErrorMappingUtils::ErrorRecords records)
{
    if (records.empty()) return {};
    if (ErrorMappingUtils::HasApiLevelError(records)) return documents;

    const DocumentsById index = IndexById(documents);
    Documents refused;
    for (const auto& record : records) {
        const Documents named = FindNamed(index, record);
        if (named.empty()) return documents;
        refused.insert(refused.end(), named.begin(), named.end());
    }
    return refused;
}

}  // namespace Quor::Cirrel::Services::ConnectorLocks
