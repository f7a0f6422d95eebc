/*
 * Asks the back end for chosen properties of known documents and writes the answers into them. The
 * constructor builds the body, Execute posts it, and ParseResults hands each result to Sync, which
 * goes by the same name sets that shaped the request. The urns are sent in the order of
 * m_documentIdentifiers, and the pairing of results relies on that order.
 */
#include "Cirrel_Services_Requests_RefreshDesignRequestEntry.h"

#include <cstddef>
#include <utility>

#include "platform/model/DocumentIdentifier.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

using namespace DesignProperty;
using Model::DocumentIdentifier;

void LogNotSynced(const UString& name)
{
    ERROR_lprintf("+++ The property %s not synced\n", name.utf8_str());
}

void SyncLock(DocumentIdentifier& document, JsonValueRef lock)
{
    // Unless all three members are there, the document keeps the lock information it has; a lock
    // is not written in part.
    if (!lock.HasMember("lockedAt") || !lock.HasMember("lockExpires") || !lock.HasMember("lockedBy")) return;
    document.SetLockInformation({.lockedAt = lock["lockedAt"].AsString(),
                                 .lockExpires = lock["lockExpires"].AsString(),
                                 .lockedBy = lock["lockedBy"].AsString()});
}

void SyncDesignProperty(DocumentIdentifier& document, const UString& name, JsonValueRef revision)
{
    if (name != kConsistencyStamp) {
        LogNotSynced(name);
    } else if (document.GetRevisionConsistencyStamp().empty() && revision.HasMember(kConsistencyStamp)) {
        document.SetRevisionConsistencyStamp(revision[kConsistencyStamp].AsString());
    }
}

void SyncDocumentProperty(DocumentIdentifier& document, const UString& name, JsonValueRef attachment)
{
    // The setter runs only when the source has the member, so a property that the response leaves
    // out does not overwrite the document's value with empty text. The stamp and the ticket are
    // read from the attachment itself, the date and the checksum from its "properties".
    const auto take = [&](JsonValueRef source, auto setter) {
        if (source.HasMember(name.str())) (document.*setter)(source[name.str()].AsString());
    };

    if (name == kConsistencyStamp) {
        if (document.GetDocumentConsistencyStamp().empty()) {
            take(attachment, &DocumentIdentifier::SetDocumentConsistencyStamp);
        }
    } else if (name == kDownloadTicket) {
        take(attachment, &DocumentIdentifier::SetDownloadTicket);
    } else if (name == kLastModifiedDate) {
        if (document.GetDateModified() == null_date) {
            take(attachment["properties"], &DocumentIdentifier::SetDateModified);
        }
    } else if (name == kMd5) {
        if (document.GetFileCheckSum().empty()) take(attachment["properties"], &DocumentIdentifier::SetFileCheckSum);
    } else {
        LogNotSynced(name);
    }
}

}  // namespace

RefreshDesignRequestEntry::RefreshDesignRequestEntry(Documents documents, PropertyNames designProperties,
                                                     PropertyNames documentProperties)
    : HttpRequestEntry("RefreshDesignRequestEntry"),
      m_documentIdentifiers(std::move(documents)),
      m_designProperties(std::move(designProperties)),
      m_documentProperties(std::move(documentProperties))
{
    // BuildBody reads the members, so it must run after they are initialized.
    m_body = BuildBody();
}

RefreshDesignRequestEntry::RefreshDesignRequestEntry(const DocumentPtr& document, PropertyNames designProperties,
                                                     PropertyNames documentProperties)
    : RefreshDesignRequestEntry(Documents{document}, std::move(designProperties), std::move(documentProperties))
{}

bool RefreshDesignRequestEntry::Execute()
{
    // Without documents, front() below would have nothing to return; without names there is
    // nothing to ask for. Either way no request goes out and no error is filed.
    if (QUOR_NEVER(m_documentIdentifiers.empty() || (m_designProperties.empty() && m_documentProperties.empty()))) {
        return true;
    }
    PostToDesigns(OrSessionContext(m_documentIdentifiers.front()->GetContextInfo()), "getDesignRevisions");
    ParseResults();
    return true;
}

JsonValue RefreshDesignRequestEntry::BuildBody() const
{
    JsonValue body = JsonValue::Object({
        {"urns", JsonValue::ArrayOf(m_documentIdentifiers, &IDocumentIdentifier::GetRevisionUrn)},
        {"outputProperties", JsonValue::ArrayOf(m_designProperties)},
    });
    if (!m_documentProperties.empty()) {
        body.Set("attachmentTypesToReturn", JsonValue::Array({kMasterAttachment}));
        body.Set("attachmentPropertiesToReturn", JsonValue::ArrayOf(m_documentProperties));
    }
    // The ticket is asked for twice: by its name in the property list above and by this flag.
    if (m_documentProperties.contains(kDownloadTicket)) body.Set("fetchDownloadTicket", true);
    return body;
}

void RefreshDesignRequestEntry::ParseResults()
{
    JsonValueRef results = GetResults();
    // With three documents and two results, the second result could belong to the second or the
    // third document, so none is used. EnsureError keeps an error that the post has already left.
    if (!results.IsArray() || !QUOR_ALWAYS(results.GetArrayLength() == m_documentIdentifiers.size())) {
        return EnsureError("The response does not hold one result for each document.");
    }

    for (std::size_t i = 0; i < m_documentIdentifiers.size(); ++i) {
        JsonValueRef design = results.GetElement(i)["data"];
        // A result without a revision leaves its document as it was and files no error here.
        if (design.HasMember("revision")) Sync(m_documentIdentifiers[i], design);
    }
}

void RefreshDesignRequestEntry::Sync(const DocumentPtr& target, JsonValueRef design) const
{
    DocumentIdentifier& document = DocumentIdentifier::From(target);
    // The lock is synced whatever names were asked for.
    SyncLock(document, design["revision"]["lockInfo"]);
    for (const UString& name : m_designProperties) {
        SyncDesignProperty(document, name, design["revision"]);
    }

    if (!design.HasMember("attachments")) return;
    for (const UString& name : m_documentProperties) {
        // The request names the master as the one attachment type to return, so the first element
        // is the one read.
        SyncDocumentProperty(document, name, design["attachments"].GetElement(0));
    }
}

}  // namespace Quor::Cirrel::Services::Requests
