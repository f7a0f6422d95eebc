#pragma once

#include "Cirrel_Services_Requests_HttpRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// The container type of a folder.
inline constexpr const char* kFolderContainerType = "folder";

/// Creates one folder in a container.
class CreateFolderRequestEntry final : public HttpRequestEntry {
public:
    /// `context` must not be null. An empty `parentFolderId` stands for the top of the container.
    CreateFolderRequestEntry(ContextPtr context, const UString& parentFolderId, const UString& name);

    bool Execute() override;

    /// The new folder; null when there is none.
    ContainerPtr ParseFolder() const;

private:
    ContextPtr m_context;
};

}  // namespace Quor::Cirrel::Services::Requests
