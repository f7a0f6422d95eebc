#include "Cirrel_Services_Requests_ImportFolders.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "Cirrel_Services_Requests_CreateFolderRequestEntry.h"
#include "platform/model/ContainerInfo.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

constexpr std::size_t kFolderIdLength = 36;
constexpr std::string_view kFolderIdSuffix = "ID";

/// The folders that this process has created below one root folder of one container.
struct FolderTree {
    UString containerId;
    ContainerPtr root;
};

FolderTree g_parentFolderCache;

ContainerPtr GetRoot(const ContextInfo& context, const UString& rootFolder)
{
    auto& [containerId, root] = g_parentFolderCache;
    const UString& space = context.GetCollaborationSpaceId();
    const bool isSameTree = root && root->GetContextInfo()->GetCollaborationSpaceId() == space &&
                            containerId == context.GetContainerId() && root->GetContainerId() == rootFolder;
    if (!isSameTree) {
        containerId = context.GetContainerId();
        root = MakeShared<Model::ContainerInfo>(MakeShared<ContextInfo>(space, rootFolder, kFolderContainerType),
                                                rootFolder);
    }
    return root;
}

/// Outermost first.
std::vector<UString> GetDirectoryNames(const UString& filePath)
{
    std::vector<UString> names = CFI_split_filespec(filePath).directory.split(CFI_append_delimiter().str().front());
    std::erase(names, UString());
    return names;
}

bool NamesFolderById(const UString& name)
{
    return name.size() == kFolderIdLength + kFolderIdSuffix.size() && name.str().ends_with(kFolderIdSuffix);
}

/// Null when the folder is not known and cannot be created.
ContainerPtr FindOrCreateFolder(const ContextPtr& context, IContainerInfo& parent, const UString& name)
{
    if (ContainerPtr known = parent.GetChild(name)) return known;

    CreateFolderRequestEntry request(context, parent.GetContainerId(), name);
    request.Execute();
    ContainerPtr created = request.ParseFolder();
    if (created) parent.AddChild(created);
    return created;
}

}  // namespace

UString ResolveParentFolder(const UString& rootFolder, const DesignSaveObject& design)
{
    const std::vector<UString> names = GetDirectoryNames(design.GetFilePath());
    if (!names.empty() && NamesFolderById(names.back())) return names.back().str().substr(0, kFolderIdLength);

    const ContextPtr context = design.GetContextInfo();
    if (context.isNull()) return rootFolder;

    const auto rootName = std::ranges::find(names, rootFolder.empty() ? context->GetContainerId() : rootFolder);
    ContainerPtr folder = GetRoot(*context, rootFolder);
    for (auto name = rootName == names.end() ? names.begin() : rootName + 1; name != names.end(); ++name) {
        ContainerPtr child = FindOrCreateFolder(context, *folder, *name);
        if (child.isNull()) break;
        folder = std::move(child);
    }
    return folder->GetContainerId();
}

}  // namespace Quor::Cirrel::Services::Requests
