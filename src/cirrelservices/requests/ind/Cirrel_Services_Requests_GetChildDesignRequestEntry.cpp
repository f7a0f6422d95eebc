#include "Cirrel_Services_Requests_GetChildDesignRequestEntry.h"

#include <cstdint>
#include <mutex>
#include <utility>

#include "Cirrel_Services_Requests_DesignLookup.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/model/DocumentManager.h"
#include "platform/utilities/StreamProvider.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

using System::StreamProvider;

constexpr std::int32_t kPageSize = 50;
constexpr const char* kOccurrenceName = "name";

TextMap ReadRelationProperties(JsonValueRef relation)
{
    const UString name = relation["properties"][kOccurrenceName].AsString();
    return name.empty() ? TextMap() : TextMap{{kOccurrenceName, name}};
}

/// A document whose file will not be fetched again is left as it is. With the stamps of a newer version than that file,
/// its next save would overwrite that version unnoticed.
DocumentPtr FindOrConstructChild(const ContextPtr& context, JsonValueRef revision, JsonValueRef attachment)
{
    Session::DocumentManager& documents = *Session::DocumentManager::GetInstance();
    DocumentPtr known = documents.GetDocumentIdentifier(FileIdentifier(revision["urn"].AsString()));
    const bool isOpen = known != nullptr && known->GetContextInfo() == context &&
                        !Model::DocumentIdentifier::From(known).GetDocumentConsistencyStamp().empty() &&
                        !NeedsDownload(known->GetFilePath());
    return isOpen ? known : documents.ConstructDocumentIdentifier(context, revision, attachment);
}

/// One part may stand under its parent many times, each time under a relation of its own.
UString GetOccurrenceKey(JsonValueRef occurrence)
{
    return occurrence["parentChildRelation"]["urn"].AsString() + "\n" + occurrence["childRevision"]["urn"].AsString();
}

}  // namespace

bool IsPart(const DocumentPtr& document)
{
    return Model::DocumentIdentifier::From(document).GetCategory() == "Part";
}

GetChildDesignRequestEntry::GetChildDesignRequestEntry(DocumentPtr parent, bool fetchDownloadTicket, bool recursive)
    : HttpRequestEntry("GetChildDesignRequestEntry"),
      m_parent(std::move(parent)),
      m_fetchDownloadTicket(fetchDownloadTicket),
      m_recursive(recursive)
{
    if (!QUOR_ALWAYS(m_parent != nullptr)) return;

    m_listedUrns->insert(m_parent->GetRevisionUrn());
    m_body = JsonValue::Object({
        {"parentDesignRevUrn", m_parent->GetRevisionUrn()},
        {"outputProperties", JsonValue::ArrayOf(kRevisionProperties)},
        {"outputRelationProperties", JsonValue::Array({kOccurrenceName})},
        {"attachmentTypesToReturn", JsonValue::Array({kMasterAttachment})},
        {"attachmentPropertiesToReturn", JsonValue::ArrayOf(kAttachmentProperties)},
        {"fetchDownloadTicket", m_fetchDownloadTicket},
    });
}

bool GetChildDesignRequestEntry::Execute()
{
    if (m_parent == nullptr) return true;

    ListAllPages();
    // The listings come first: a sub-assembly whose file is downloading would get none.
    if (m_recursive) QueueSubListings();
    if (m_fetchDownloadTicket) QueueDownloads();
    return true;
}

GetChildDesignRequestEntry::Listings GetChildDesignRequestEntry::GetSubRequests()
{
    return std::exchange(m_subRequests, {});
}

void GetChildDesignRequestEntry::ListAllPages()
{
    const ContextPtr context = OrSessionContext(m_parent->GetContextInfo());
    std::int32_t skip = 0;
    PageCount page;
    do {
        m_body.Set("SearchOptions", JsonValue::Object({{"limit", kPageSize}, {"skip", skip}}));
        PostToDesigns(context, "getChildren");
        if (GetStatus() != HttpStatus::Ok || !GetResponse()["results"].IsArray()) return;
        page = ParsePage(context);
        // A back end that ignores the paging would be asked for ever.
        if (page.occurrences > 0 && page.newOccurrences == 0) return RefuseRepeatedPage(skip);
        skip += kPageSize;
    } while (page.occurrences == kPageSize);

    // A page with error records looks like the last one.
    m_isComplete = !m_errors.HasAnyErrors(Severity::Error);
}

GetChildDesignRequestEntry::PageCount GetChildDesignRequestEntry::ParsePage(const ContextPtr& context)
{
    PageCount count;
    for (JsonValueRef result : GetResponse()["results"].Elements()) {
        for (JsonValueRef occurrence : result["data"].Elements()) {
            if (m_occurrenceKeys.insert(GetOccurrenceKey(occurrence)).second) ++count.newOccurrences;
            AddChild(context, occurrence);
            ++count.occurrences;
        }
    }
    return count;
}

void GetChildDesignRequestEntry::AddChild(const ContextPtr& context, JsonValueRef occurrence)
{
    JsonValueRef childAttachments = occurrence["childRevisionAttachments"];
    if (QUOR_NEVER(childAttachments.GetType() != JSON::ARRAY_TYPE || childAttachments.GetArrayLength() == 0)) return;

    const DocumentPtr childDocId =
        FindOrConstructChild(context, occurrence["childRevision"], childAttachments.GetElement(0));
    if (QUOR_NEVER(childDocId == nullptr)) return;

    JsonValueRef relation = occurrence["parentChildRelation"];
    m_childComponents.push_back(MakeShared<Model::ChildComponent>(m_parent, childDocId, relation["urn"].AsString(),
                                                                  ReadRelationProperties(relation)));
    m_childDocuments.insert(childDocId);
}

void GetChildDesignRequestEntry::RefuseRepeatedPage(std::int32_t skip)
{
    const UString message =
        System::Format("The cloud gave only children already listed for %s from child %d on: the listing ends there.",
                       m_parent->GetFilePath().utf8_str(), static_cast<int>(skip));
    ERROR_lprintf("GetChildDesignRequestEntry: %s\n", message.utf8_str());
    m_errors.AddError(m_parent->GetStringIdentifier(), {.code = ErrorCode::Internal, .message = message});
}

void GetChildDesignRequestEntry::QueueSubListings()
{
    for (const DocumentPtr& child : m_childDocuments) {
        if (IsPart(child)) continue;

        const std::scoped_lock lock(StreamProvider::GetInstance()->GetMutex());
        if (!NeedsDownload(child->GetFilePath()) || !m_listedUrns->insert(child->GetRevisionUrn()).second) continue;

        auto listing = std::make_unique<GetChildDesignRequestEntry>(child, m_fetchDownloadTicket, m_recursive);
        listing->m_listedUrns = m_listedUrns;
        m_subRequests.emplace_back(child->GetRevisionUrn(), std::move(listing));
    }
}

void GetChildDesignRequestEntry::QueueDownloads()
{
    for (const DocumentPtr& child : m_childDocuments) {
        const std::scoped_lock lock(StreamProvider::GetInstance()->GetMutex());
        if (NeedsDownload(child->GetFilePath())) m_downloadRequests.push_back(Queue<FileDownloadRequestEntry>(child));
    }
}

}  // namespace Quor::Cirrel::Services::Requests
