/*
 * Keeps, by revision urn, the last modifier, date and checksum that the cloud reported for a
 * document, and later tells from them whether its file differs from the document's own checksum. A
 * refresh drops null documents and then asks either over REST or through the connector; both ways
 * end in Remember, which replaces an earlier record. The query reads m_records without asking the
 * cloud, so it knows nothing newer than the last refresh. The connector way also writes the lock
 * onto the document, which the REST way does not.
 */
#include "Cirrel_Services_ExternalChangesService.h"

#include <cstddef>
#include <utility>

#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_PropertyUtils.h"
#include "Cirrel_Services_Requests_RefreshDesignRequestEntry.h"
#include "connector_commands/data_management/PropertyCommands.h"
#include "platform/model/DocumentIdentifier.h"

namespace Quor::Cirrel::Services {
namespace {

using namespace Requests::DesignProperty;
using Information = Cloud::IExternalChangesService::ExternalChangesInformation;
using LatestProperties = DataTypes::PendraGetLatestPropertiesOutputField;
using JSON::JsonValueRef;
using Model::DocumentIdentifier;

/// Reads up to the whole seconds, and leaves a fraction aside.
date_s ParseDate(const UString& text)
{
    date_s date = null_date;
    System::Time::FromFormattedString(text, "%Y-%m-%dT%H:%M:%S", date);
    return date;
}

// Two literal texts mean that no checksum was given, and both become empty so that neither is
// compared as if it were real. Any other text passes unchanged.
UString WithoutPlaceholder(const UString& checksum)
{
    return checksum == "PLACEHOLDER_CHECKSUM" || checksum == "MD5+NOT+PROVIDED+WITH+INPUT" ? UString() : checksum;
}

// As with the standard maps, merge leaves a key alone that is already there. When several entries
// of the type carry the same property, the first one in the array therefore wins.
TextMap GetFirstValues(const LatestProperties& latest, ObjectType type)
{
    TextMap values;
    for (const auto& object : latest.ObjectTypeToPropertiesArray) {
        if (static_cast<ObjectType>(object.ObjectType) == type) values.merge(ConvertChildProperties(object.Properties));
    }
    return values;
}

Information ReadInformation(const LatestProperties& latest)
{
    TextMap values = GetFirstValues(latest, ObjectType::Document);
    // The map is a local copy, so looking up a property that the reply left out just yields an
    // empty text.
    return {.lastModifiedBy = values[kLastModifiedBy],
            .lastModifiedDate = ParseDate(values[kLastModifiedDate]),
            .checksum = WithoutPlaceholder(values["FileCheckSum"])};
}

Information ReadInformation(JsonValueRef attachment)
{
    JsonValueRef properties = attachment["properties"];
    return {.lastModifiedBy = properties[kLastModifiedBy].AsString(),
            .lastModifiedDate = ParseDate(properties[kLastModifiedDate].AsString()),
            .checksum = WithoutPlaceholder(properties[kMd5].AsString())};
}

/// A value that the connector leaves out is stored as empty: the lock is gone.
void StoreLock(const DocumentPtr& document, const LatestProperties& latest)
{
    TextMap values = GetFirstValues(latest, ObjectType::DesignRevision);
    PropertyMap lock;
    for (const char* name : {"LockedAt", "LockedBy", "LockExpires"}) {
        lock[name] = {values[name]};
    }
    DocumentIdentifier::From(document).SetProperties(ObjectType::DesignRevision, lock);
}

}  // namespace

ExternalChangesService* ExternalChangesService::GetInstance()
{
    static ExternalChangesService instance;
    return &instance;
}

void ExternalChangesService::RefreshExternalChanges(const DocumentSet& documents, OperationError& errors)
{
    Documents docIds;
    // The set becomes a vector here because RefreshThroughRest matches answers to documents by
    // index and needs one fixed order.
    for (const DocumentPtr& docId : documents) {
        if (QUOR_ALWAYS(!docId.isNull())) docIds.push_back(docId);
    }
    if (docIds.empty()) return;

    if (Utils::IsRunningInBoreaMode()) {
        RefreshThroughRest(docIds, errors);
    } else {
        RefreshThroughConnector(docIds, errors);
    }
}

// Without a record, `information` stays as the caller passed it. With one, the caller shares the
// stored object; a later refresh puts a new object into the map, so a pointer handed out earlier
// keeps its old values. Checksums are compared as text: a local "abc" against a recorded "abc" is
// unchanged, against "abd" or an empty one it is changed.
void ExternalChangesService::GetExternalChanges(const DocumentPtr& document,
                                                SharedPtr<ExternalChangesInformation>& information, bool& changed)
{
    changed = false;
    const auto record = m_records.find(document->GetRevisionUrn());
    if (record == m_records.end()) return;

    information = record->second;
    // A placeholder is stored as empty, so a save elsewhere that gave no checksum still counts as a change.
    changed = DocumentIdentifier::From(document).GetFileCheckSum() != information->checksum;
}

void ExternalChangesService::Forget(const DocumentPtr& document)
{
    m_records.erase(document->GetRevisionUrn());
}

void ExternalChangesService::RefreshThroughConnector(const Documents& docIds, OperationError& errors)
{
    CommandIO::DataManagement::PendraGetLatestPropertiesInput input;
    std::unordered_map<UString, DocumentPtr> filepathToDocIdMap;
    for (const DocumentPtr& document : docIds) {
        input.DesignIdentifiers.push_back(IdentifyByPath(document->GetFilePath()));
        // The key is in lower case here and in the lookup below, so a reply whose path differs
        // only in case still finds its document.
        filepathToDocIdMap[document->GetFilePath().to_lower()] = document;
    }

    // Errors are collected in `errors`, but the entries that did come back are still used.
    const auto reply = Connector::Send(std::move(input), ErrorContext::CheckOut, errors);
    for (const LatestProperties& latest : reply.FilePropertiesArray) {
        const auto filepathToDocIdMapIter = filepathToDocIdMap.find(ToUString(latest.Identifier).to_lower());
        if (QUOR_NEVER(filepathToDocIdMapIter == filepathToDocIdMap.end())) continue;

        const DocumentPtr& document = filepathToDocIdMapIter->second;
        // An up-to-date dataset leaves an earlier record in place, and the checksum comparison in
        // GetExternalChanges decides what it means. The lock is stored in both cases.
        if (!latest.IsDatasetUpToDate) Remember(document, ReadInformation(latest));
        StoreLock(document, latest);
    }
}

void ExternalChangesService::RefreshThroughRest(const Documents& docIds, OperationError& errors)
{
    Requests::RefreshDesignRequestEntry request(docIds, {}, {kMd5, kLastModifiedBy, kLastModifiedDate});
    request.Execute();
    errors.MergeIn(request.GetOperationError());

    JsonValueRef results = request.GetResponse()["results"];
    // Position is the only link between a result and its document, so an array of another length
    // is dropped whole rather than giving one document the data of another.
    if (!results.IsArray() || !QUOR_ALWAYS(results.GetArrayLength() == docIds.size())) return;

    for (std::size_t i = 0; i < docIds.size(); ++i) {
        JsonValueRef attachments = results.GetElement(i)["data"]["attachments"];
        // Only the first attachment is read. A result without attachments leaves the document's
        // earlier record as it was.
        if (attachments.GetArrayLength() > 0) Remember(docIds[i], ReadInformation(attachments.GetElement(0)));
    }
}

void ExternalChangesService::Remember(const DocumentPtr& document, ExternalChangesInformation information)
{
    m_records[document->GetRevisionUrn()] = MakeShared<ExternalChangesInformation>(std::move(information));
}

}  // namespace Quor::Cirrel::Services
