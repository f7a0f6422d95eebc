#pragma once

#include <atomic>

#include "platform/system/UString.h"

// How the host is running. The host sets these; any thread may read them.

namespace Quor::DataManagement::Services::Cloud::Utils {

enum class Mode { Borea, Cloud, FileCollaboration, ConnectedWithCloudGateway, Offline, Import };

/// Every mode starts off.
void SetMode(Mode mode, bool on);

/// REST mode.
bool IsRunningInBoreaMode();
bool IsCloudModeEnabled();
bool IsFileCollaborationEnabled();
bool IsConnectedWithCloudGateway();
bool IsOffline();
bool IsImportOperationInProgress();

/// Whether an import uploads the part files too. It starts true.
extern std::atomic<bool> m_uploadFilesDuringImport;

/// The connector's name, for people.
UString GetCloudConnectorName();

/// The folder below which the connector keeps its monitored folders. There is none at first.
void SetCloudRootDir(const UString& folder);
bool IsPathFromCloudRootDir(const UString& path);

/// The absolute folder that holds downloaded files; at first "cirrel" in the user's cache folder. Set it before
/// any document is built.
void SetCacheFolder(const UString& folder);
UString GetCacheFolder();

}  // namespace Quor::DataManagement::Services::Cloud::Utils
