#pragma once

#include "platform/data_management/FileIdentifier.h"

// Where downloaded files lie. Whatever the ids hold, each folder is below the cache folder, its names fit in 255 bytes,
// different ids give different folders, and an id gives the same folder in every run. Any thread may call.

namespace Quor::DataManagement::Model::Cloud {

UString GetContainerCacheFolder(const ContextInfo& context);

/// For an attachment whose name is taken in its container's folder.
UString GetAttachmentCacheFolder(const ContextInfo& context, const UString& uid);

}  // namespace Quor::DataManagement::Model::Cloud
