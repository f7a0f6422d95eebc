/*
 * Has the back end copy designs and registers the copies in the session's context. The constructor
 * builds the body, Execute starts the copying, and ParseTaskResults, called after it, follows the
 * task that the response names. Designs, request items and results are matched by their position
 * in m_designs.
 */
#include "Cirrel_Services_Requests_SaveDesignAsRequestEntry.h"

#include <utility>

#include "Cirrel_Services_Requests_DesignLookup.h"
#include "Cirrel_Services_Requests_DesignRequestEntry.h"
#include "Cirrel_Services_Requests_NewDesign.h"
#include "platform/model/SessionManager.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

JsonValue DescribeCopy(const DesignSaveObject* design)
{
    const DocumentPtr source = design->GetDocumentIdentifier();
    const JsonValue file =
        JsonValue::Object({{"name", design->GetDatasetName()}, {"filename", design->GetSaveAsFileName()}});
    // The urn is that of the source's file, while the properties carry the dataset and file names
    // of the copy.
    const JsonValue master = JsonValue::Object({
        {"attachmentType", kMasterAttachment},
        {"urn", source->GetDocumentUrn()},
        {"properties", NewDesign::DescribeMaster(*design, file)},
        {"adhocProperties", JsonValue::Array()},
        {"ticketInfo", DesignRequestEntry::MakeTicketInfo(NewDesign::kTicketExpirationInterval)},
    });
    const JsonValue overrides = JsonValue::Object({
        {"properties", NewDesign::DescribeRevision(*design)},
        {"attachmentsInput", JsonValue::Array({master})},
    });
    return JsonValue::Object({{"urn", source->GetRevisionUrn()}, {"overrides", overrides}});
}

}  // namespace

SaveDesignAsRequestEntry::SaveDesignAsRequestEntry(Designs designs)
    : HttpRequestEntry("SaveDesignAsRequestEntry"), m_designs(std::move(designs))
{
    BuildBody();
}

bool SaveDesignAsRequestEntry::Execute()
{
    PostToDesigns(Session::SessionManager::GetInstance()->GetContextInfo(), "saveAsDesigns");
    return true;
}

Documents SaveDesignAsRequestEntry::ParseTaskResults()
{
    // Starts with a null for each design, so every early return below still has the promised
    // length.
    Documents documents(m_designs.size());
    const UString taskId = GetResponse()["taskId"].AsString();
    // The order matters: the task is asked for only when the post was accepted and gave a task id.
    if (GetStatus() != HttpStatus::Accepted || taskId.empty() || !GetTaskStatus("design", taskId)) return documents;

    JsonValueRef results = GetResponse()["output"]["results"];
    if (results.IsNull() || !QUOR_ALWAYS(results.GetArrayLength() == m_designs.size())) return documents;

    const ContextPtr context = Session::SessionManager::GetInstance()->GetContextInfo();
    for (std::size_t i = 0; i < m_designs.size(); ++i) {
        JsonValueRef data = results.GetElement(i)["data"];
        // A result without attachments leaves its null in place. If the second of three lacks
        // them, the first and third copies still land at 0 and 2.
        if (!data.HasMember("attachments")) continue;
        documents[i] = NewDesign::RegisterDocument(*m_designs[i], context, m_designs[i]->GetSaveAsFilePath(), data);
    }
    return documents;
}

void SaveDesignAsRequestEntry::BuildBody()
{
    // The parent folder and the source project are sent once for the whole batch and come from the
    // first design, so the list must not be empty.
    const DesignSaveObject& first = *m_designs.front();
    const ContextPtr sourceContext = first.GetContextInfo();

    m_body.Set("saveAsInfo", JsonValue::ArrayOf(m_designs, DescribeCopy));
    // An empty folder is left out of the body, whereas a missing source context is sent as an
    // empty project.
    if (UString folder = first.GetParentFolder(); !folder.empty()) m_body.Set("parentFolder", std::move(folder));
    m_body.Set("sourceProject", sourceContext ? sourceContext->GetContainerId() : UString());
    m_body.Set("outputProperties", JsonValue::Array({"owner", "lastModifiedDate"}));
    m_body.Set("outputAdhocProperties", true);
}

}  // namespace Quor::Cirrel::Services::Requests
