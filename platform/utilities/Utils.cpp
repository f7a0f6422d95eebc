/*
 * Holds the host's modes as bits of one atomic word, and the cloud root and the cache folder in
 * one guarded object. Each mode query tests a single bit that SetMode sets or clears. The test for
 * the cloud root compares normalized path text, so symbolic links are not resolved.
 */
#include "platform/utilities/Utils.h"

#include <filesystem>

#include "platform/system/EnvironmentVariable.h"
#include "platform/system/Files.h"
#include "platform/system/Guarded.h"
#include "platform/system/Immortal.h"

namespace Quor::DataManagement::Services::Cloud::Utils {
namespace {

std::atomic<unsigned> g_modes = 0;

unsigned BitOf(Mode mode)
{
    // Offline has the value 4, so its bit is 1U << 4, which is 16.
    return 1U << static_cast<unsigned>(mode);
}

bool IsOn(Mode mode)
{
    return (g_modes & BitOf(mode)) != 0;
}

UString UserCacheFolder()
{
    const UString configured = System::EnvironmentVariable("XDG_CACHE_HOME").GetValue();
    // A relative value is ignored, as the XDG rules ask, and leads to .cache under HOME just as an
    // unset variable does.
    if (configured.starts_with("/")) return configured;
    return CFI_append_delimiter(System::EnvironmentVariable("HOME").GetValue()) + ".cache";
}

struct Folders {
    UString cloudRoot;
    UString cache = CFI_merge_filespec(UserCacheFolder(), "cirrel");
};

/// Without dot segments and with a final delimiter, so that a folder is a prefix of just what lies in it.
UString AsPrefix(const UString& path)
{
    return CFI_append_delimiter(std::filesystem::path(path.str()).lexically_normal().string());
}

System::Guarded<Folders>& GetFolders()
{
    return Immortal<System::Guarded<Folders>>();
}

}  // namespace

std::atomic<bool> m_uploadFilesDuringImport = true;

void SetMode(Mode mode, bool on)
{
    if (on) {
        // This is one atomic step, so two threads that switch different modes do not lose each
        // other's change.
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
    GetFolders().Set(&Folders::cloudRoot, folder);
}

bool IsPathFromCloudRootDir(const UString& path)
{
    const UString cloudRoot = GetFolders().Get(&Folders::cloudRoot);
    // With the root "/cloud/a", the path "/cloud/ab/x" does not match, because the root is
    // compared as "/cloud/a/". The root folder itself does match.
    return !cloudRoot.empty() && !path.empty() && AsPrefix(path).starts_with(AsPrefix(cloudRoot));
}

void SetCacheFolder(const UString& folder)
{
    GetFolders().Set(&Folders::cache, folder);
}

UString GetCacheFolder()
{
    return GetFolders().Get(&Folders::cache);
}

}  // namespace Quor::DataManagement::Services::Cloud::Utils
