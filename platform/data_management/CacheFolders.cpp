#include "platform/data_management/CacheFolders.h"

#include <string>

#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "platform/utilities/Utils.h"

namespace Quor::DataManagement::Model::Cloud {
namespace {

// No file can have this name: the files in a container's folder are in lower case.
constexpr const char* kAttachmentsFolder = "Attachments";
// No other id is encoded like this: an escape has two digits.
constexpr const char* kEmptyId = "%";

bool NeedsNoEscape(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

UString FolderFor(const UString& parent, const UString& id)
{
    std::string name = id.empty() ? kEmptyId : "";
    for (const char c : id.str()) {
        if (NeedsNoEscape(c)) {
            name += c;
        } else {
            name += System::Format("%%%02X", static_cast<unsigned char>(c)).str();
        }
    }
    return CFI_merge_filespec(parent, name);
}

}  // namespace

UString GetContainerCacheFolder(const ContextInfo& context)
{
    const UString space = FolderFor(Services::Cloud::Utils::GetCacheFolder(), context.GetCollaborationSpaceId());
    return FolderFor(space, context.GetContainerId());
}

UString GetAttachmentCacheFolder(const ContextInfo& context, const UString& uid)
{
    return FolderFor(CFI_merge_filespec(GetContainerCacheFolder(context), kAttachmentsFolder), uid);
}

}  // namespace Quor::DataManagement::Model::Cloud
