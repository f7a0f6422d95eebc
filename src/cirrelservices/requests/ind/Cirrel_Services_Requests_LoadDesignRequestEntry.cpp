#include "Cirrel_Services_Requests_LoadDesignRequestEntry.h"

#include <utility>
#include <vector>

#include "platform/model/DocumentIdentifier.h"
#include "platform/model/DocumentManager.h"
#include "platform/system/Files.h"
#include "platform/system/Threading.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

/// The id of the design's own file that the host knows by this name; empty when there is none.
UString FindUid(const ContextPtr& context, const UString& child)
{
    const DocumentPtr known =
        Session::DocumentManager::GetInstance()->GetDocumentIdentifier(FileIdentifier(context, child));
    return known != nullptr && Model::DocumentIdentifier::From(known).IsMaster() ? known->GetDocumentUrn() : UString();
}

}  // namespace

FileIdentifier GetChildFile(const DocumentPtr& parent, const UString& child)
{
    return {OrSessionContext(parent->GetContextInfo()), CFI_ask_os_leaf(child)};
}

LoadDesignRequestEntry::LoadDesignRequestEntry(const DocumentPtr& parent, const UString& child)
    : RequestEntry("LoadDesignRequestEntry")
{
    System::Threading::Thread::EnforceLogicalMainThread();
    if (!QUOR_ALWAYS(parent != nullptr && parent->IsValid() && !child.empty())) return;

    // A known document lends only its id. Its path may be a working copy's, and its ticket an older version's.
    const FileIdentifier target = GetChildFile(parent, child);
    const ContextPtr& context = target.GetContextInfo();
    const std::vector files{MakeShared<FileIdentifier>(context, FindUid(context, child), target.GetIdentifier())};
    if (files.front()->GetUid().empty()) {
        m_queryRequest = std::make_unique<QueryDesignRequestEntry>(files);
    } else {
        m_getRequest = std::make_unique<GetDesignRequestEntry>(files, std::vector<UString>{kMasterAttachment},
                                                               /*fetchDownloadTicket=*/true);
    }
    m_downloadRequest = std::make_unique<FileDownloadRequestEntry>(target);
}

bool LoadDesignRequestEntry::Execute()
{
    if (QUOR_NEVER(m_getRequest == nullptr && m_queryRequest == nullptr)) return true;

    // The download ends with this call, also when that throws: deleting one that has not run fails its stream.
    const std::unique_ptr<FileDownloadRequestEntry> download = std::move(m_downloadRequest);
    m_document = FindDesign();
    if (m_document != nullptr) {
        download->SetDocumentIdentifier(m_document);
        download->Execute();
    } else {
        download->FailDownload();
    }
    download->OnFinished();
    return true;
}

DocumentPtr LoadDesignRequestEntry::FindDesign()
{
    if (m_getRequest != nullptr) {
        m_getRequest->Execute();
        return m_getRequest->ParseResults().front();
    }
    m_queryRequest->Execute();
    const Cloud::ResolutionMap found = m_queryRequest->ParseResults();
    return found.empty() ? nullptr : found.begin()->second.front();
}

}  // namespace Quor::Cirrel::Services::Requests
