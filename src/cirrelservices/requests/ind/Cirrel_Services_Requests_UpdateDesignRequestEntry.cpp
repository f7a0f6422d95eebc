#include "Cirrel_Services_Requests_UpdateDesignRequestEntry.h"

#include "Cirrel_Services_Requests_DesignLookup.h"
#include "platform/model/DocumentIdentifier.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

using Model::DocumentIdentifier;

constexpr std::int32_t kTicketExpirationInterval = 60;

/// The modified attributes, by where the back end keeps them. Each is null when it has none.
struct AttributeChanges {
    JsonValue properties;
    JsonValue adhocProperties;
};

/// Null for an attribute that is no property of the revision.
const char* GetPropertyName(const UString& title)
{
    if (title.equal_i(AttributeTitle::kNumber)) return "number";
    if (title.equal_i(AttributeTitle::kName)) return "name";
    if (title.equal_i(AttributeTitle::kDescription)) return "description";
    return nullptr;
}

AttributeChanges CollectAttributeChanges(const DesignSaveObject& design)
{
    AttributeChanges changes;
    for (const auto& [title, value] : design.GetModifiedAttributes()) {
        if (const char* name = GetPropertyName(title)) {
            changes.properties.Set(name, value);
        } else {
            changes.adhocProperties.Append(JsonValue::Object({{"name", title}, {"value", value}}));
        }
    }
    return changes;
}

bool CanBeUpdated(const DocumentPtr& docId)
{
    if (QUOR_NEVER(docId.isNull())) return false;
    const UString revUrn = docId->GetRevisionUrn();
    return !QUOR_NEVER(revUrn.empty() || docId->GetDocumentUrn().empty());
}

void FillDocument(DocumentIdentifier& document, JsonValueRef revision, JsonValueRef master)
{
    document.SetRevisionConsistencyStamp(revision["consistencyStamp"].AsString());
    document.SetDocumentConsistencyStamp(master["consistencyStamp"].AsString());
    document.SetCategory(master["properties"]["category"].AsString());
    document.SetDateModified(master["properties"]["lastModifiedDate"].AsString());
    document.SetFileCheckSum(master["properties"]["md5"].AsString());
}

}  // namespace

UpdateDesignRequestEntry::UpdateDesignRequestEntry(DesignSaveObject& design, bool requestUploadTicket)
    : DesignRequestEntry("UpdateDesignRequestEntry", {&design}), m_requestUploadTicket(requestUploadTicket)
{
    if (const DocumentPtr document = design.GetDocumentIdentifier(); CanBeUpdated(document)) {
        BuildBody(design, document);
    } else {
        m_errors.AddError(design.GetFilePath(),
                          {.code = ErrorCode::Internal, .message = "The part was not saved: its design is not known."});
    }
}

bool UpdateDesignRequestEntry::Execute()
{
    if (!m_hasChanges) return true;

    PostToDesigns(m_designs.front()->GetContextInfo(), "updateDesignRevisions");
    if (!ParseResults() && !m_errors.HasAnyErrors(Severity::Error)) {
        m_errors.AddError(m_designs.front()->GetFilePath(),
                          {.code = ErrorCode::Internal, .message = "The back end did not confirm the update."});
    }
    return true;
}

void UpdateDesignRequestEntry::BuildBody(const DesignSaveObject& design, const DocumentPtr& document)
{
    const auto [properties, adhocProperties] = CollectAttributeChanges(design);
    m_hasChanges = !properties.IsNull() || !adhocProperties.IsNull() || m_requestUploadTicket;
    if (!m_hasChanges) return;

    const DocumentIdentifier& model = DocumentIdentifier::From(document);
    JsonValue master = JsonValue::Object({{"attachmentType", kMasterAttachment},
                                          {"urn", model.GetDocumentUrn()},
                                          {"consistencyStamp", model.GetDocumentConsistencyStamp()}});
    if (!adhocProperties.IsNull()) master.Set("adhocProperties", adhocProperties);
    if (m_requestUploadTicket) master.Set("ticketInfo", MakeTicketInfo(kTicketExpirationInterval));

    JsonValue revision =
        JsonValue::Object({{"urn", model.GetRevisionUrn()}, {"consistencyStamp", model.GetRevisionConsistencyStamp()}});
    if (!properties.IsNull()) revision.Set("properties", properties);
    revision.Set("attachmentsInput", JsonValue::Array({master}));

    m_body = JsonValue::Object({
        {"updateDesignRevisionsInfo", JsonValue::Array({revision})},
        {"outputProperties", JsonValue::Array({"lastModifiedDate", "consistencyStamp", "category", "md5"})},
        {"outputAdhocProperties", true},
        {"autoMerge", true},
    });
}

bool UpdateDesignRequestEntry::ParseResults()
{
    JsonValueRef results = GetResponse()["results"];
    if (GetStatus() != HttpStatus::Ok || !MatchesDesigns(results)) return false;

    JsonValueRef data = results.GetElement(0)["data"];
    JsonValueRef master = data["attachments"].GetElement(0);
    if (!data["revision"].IsObject() || !master.IsObject()) return false;

    DesignSaveObject& design = *m_designs.front();
    FillDocument(DocumentIdentifier::From(design.GetDocumentIdentifier()), data["revision"], master);
    if (m_requestUploadTicket) design.SetUploadTicket(master["uploadTicket"].AsString());
    return true;
}

}  // namespace Quor::Cirrel::Services::Requests
