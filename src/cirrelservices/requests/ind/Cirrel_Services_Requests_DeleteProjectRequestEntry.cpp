#include "Cirrel_Services_Requests_DeleteProjectRequestEntry.h"

#include <utility>

#include "platform/model/SessionManager.h"

namespace Quor::Cirrel::Services::Requests {

DeleteProjectRequestEntry::DeleteProjectRequestEntry(UString projectId)
    : HttpRequestEntry("DeleteProjectRequestEntry"), m_projectId(std::move(projectId))
{}

bool DeleteProjectRequestEntry::Execute()
{
    const ContextPtr context = Session::SessionManager::GetInstance()->GetContextInfo();
    if (RequireContext(context)) Post({"project", context->GetCollaborationSpaceId(), m_projectId, "deleteProject"});
    return true;
}

bool DeleteProjectRequestEntry::SendRequest(const UString& host, const RequestPath& path)
{
    if (IsDebugFlagSet(DebugFlag::kService)) {
        ERROR_lprintf("[PDM::CloudService] %s send HTTP Request:\n    Host: %s\n    Path: %s\n", GetServiceName(),
                      host.utf8_str(), path.ForLog().utf8_str());
    }

    const HttpRequest request{.method = HttpMethod::Delete,
                              .host = host,
                              .path = path.GetText(),
                              .headers = {JsonContentTypeHeader(), DateHeader()}};
    SendWithRetry(request, SignatureStrategy::NoBody,
                  [this](int attempt) { GetStatus() == HttpStatus::Accepted ? LogResponse() : LogFailure(attempt); });
    ProcessResponseErrors();

    if (GetStatus() != HttpStatus::Accepted) {
        ERROR_lprintf("%s failed. Code: %d\n", GetServiceName(), GetStatus());
    } else if (!GetTaskStatus("meldpost", GetResponse()["taskId"].AsString())) {
        ERROR_lprintf("Task %s failed. Code: %d\n", GetServiceName(), GetStatus());
    }
    return true;
}

}  // namespace Quor::Cirrel::Services::Requests
