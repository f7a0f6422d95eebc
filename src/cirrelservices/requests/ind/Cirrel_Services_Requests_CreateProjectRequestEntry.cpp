#include "Cirrel_Services_Requests_CreateProjectRequestEntry.h"

#include "platform/model/ContainerInfo.h"
#include "platform/model/DocumentManager.h"
#include "platform/model/SessionManager.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

/// Null when the response names no project.
ContainerPtr ReadProject(JsonValueRef response, const UString& collaborationSpaceId)
{
    const UString projectId = response["projectId"].AsString();
    if (projectId.empty()) return nullptr;

    auto project = MakeShared<Model::ContainerInfo>(
        Session::DocumentManager::GetInstance()->AddDocumentContext(collaborationSpaceId, projectId, "project"),
        response["name"].AsString());
    project->SetUrn(response["projectUrn"].AsString());
    project->SetDescription(response["description"].AsString());
    return project;
}

}  // namespace

CreateProjectRequestEntry::CreateProjectRequestEntry(const Cloud::ProjectInfo& project)
    : HttpRequestEntry("CreateProjectRequestEntry")
{
    m_body = JsonValue::Object({{"name", project.name}, {"description", project.description}});
}

bool CreateProjectRequestEntry::Execute()
{
    const ContextPtr context = Session::SessionManager::GetInstance()->GetContextInfo();
    if (!RequireContext(context)) return true;

    Post({"project", context->GetCollaborationSpaceId(), "createProject"});
    if (GetStatus() == HttpStatus::Ok) m_project = ReadProject(GetResponse(), context->GetCollaborationSpaceId());
    if (!m_project) EnsureError("The response names no project.");
    return true;
}

}  // namespace Quor::Cirrel::Services::Requests
