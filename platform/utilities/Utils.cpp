#include "platform/utilities/Utils.h"

#include <filesystem>
#include <mutex>

#include "platform/system/EnvironmentVariable.h"
#include "platform/system/Files.h"
#include "platform/system/Immortal.h"

namespace Quor::DataManagement::Services::Cloud::Utils {
namespace {

std::atomic<unsigned> g_modes = 0;

unsigned BitOf(Mode mode)
{
    return 1U << static_cast<unsigned>(mode);
}

bool IsOn(Mode mode)
{
    return (g_modes & BitOf(mode)) != 0;
}

UString UserCacheFolder()
{
    const UString configured = System::EnvironmentVariable("XDG_CACHE_HOME").GetValue();
    if (configured.starts_with("/")) return configured;
    return CFI_append_delimiter(System::EnvironmentVariable("HOME").GetValue()) + ".cache";
}

struct Folders {
    std::mutex mutex;
    UString cloudRoot;
    UString cache = CFI_merge_filespec(UserCacheFolder(), "cirrel");
};

/// Without dot segments and with a final delimiter, so that a folder is a prefix of just what lies in it.
UString AsPrefix(const UString& path)
{
    return CFI_append_delimiter(std::filesystem::path(path.str()).lexically_normal().string());
}

}  // namespace

std::atomic<bool> m_uploadFilesDuringImport = true;

void SetMode(Mode mode, bool on)
{
    if (on) {
        g_modes |= BitOf(mode);
    } else {
        g_modes &= ~BitOf(mode);
    }
}

bool IsRunningInBoreaMode()
{
    return IsOn(Mode::Borea);
}

bool IsCloudModeEnabled()
{
    return IsOn(Mode::Cloud);
}

bool IsFileCollaborationEnabled()
{
    return IsOn(Mode::FileCollaboration);
}

bool IsConnectedWithCloudGateway()
{
    return IsOn(Mode::ConnectedWithCloudGateway);
}

bool IsOffline()
{
    return IsOn(Mode::Offline);
}

bool IsImportOperationInProgress()
{
    return IsOn(Mode::Import);
}

UString GetCloudConnectorName()
{
    return "Pendra";
}

void SetCloudRootDir(const UString& folder)
{
    auto& folders = Immortal<Folders>();
    const std::lock_guard lock(folders.mutex);
    folders.cloudRoot = folder;
}

bool IsPathFromCloudRootDir(const UString& path)
{
    auto& folders = Immortal<Folders>();
    const std::lock_guard lock(folders.mutex);
    return !folders.cloudRoot.empty() && !path.empty() && AsPrefix(path).starts_with(AsPrefix(folders.cloudRoot));
}

void SetCacheFolder(const UString& folder)
{
    auto& folders = Immortal<Folders>();
    const std::lock_guard lock(folders.mutex);
    folders.cache = folder;
}

UString GetCacheFolder()
{
    auto& folders = Immortal<Folders>();
    const std::lock_guard lock(folders.mutex);
    return folders.cache;
}

}  // namespace Quor::DataManagement::Services::Cloud::Utils
