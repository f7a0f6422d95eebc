#include "Cirrel_Services_Requests_CreateFolderRequestEntry.h"

#include <utility>

#include "platform/model/ContainerInfo.h"

namespace Quor::Cirrel::Services::Requests {

CreateFolderRequestEntry::CreateFolderRequestEntry(ContextPtr context, const UString& parentFolderId,
                                                   const UString& name)
    : HttpRequestEntry("CreateFolderRequestEntry"), m_context(std::move(context))
{
    m_body = JsonValue::Object({{"name", name}, {"description", ""}, {"parentFolderId", parentFolderId}});
}

bool CreateFolderRequestEntry::Execute()
{
    Post({m_context->GetContainerType(), m_context->GetCollaborationSpaceId(), m_context->GetContainerId(),
          "createFolder"});
    return true;
}

ContainerPtr CreateFolderRequestEntry::ParseFolder() const
{
    const UString folderId = GetResponse()["folderId"].AsString();
    if (GetStatus() != HttpStatus::Ok || folderId.empty()) return nullptr;

    return MakeShared<Model::ContainerInfo>(
        MakeShared<ContextInfo>(m_context->GetCollaborationSpaceId(), folderId, kFolderContainerType),
        GetResponse()["name"].AsString());
}

}  // namespace Quor::Cirrel::Services::Requests
