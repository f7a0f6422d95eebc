#pragma once

#include "Cirrel_Services_HostTypes.h"

namespace Quor::Cirrel::Services::PathUtils {

/// The path without its final delimiter, if it has one. The root stays the root.
UString WithoutFinalDelimiter(const UString& path);

/// Whether `path` is `folder` or lies under it. Case is ignored, either delimiter ends a folder's name, and nothing
/// lies under an empty folder.
bool IsUnderFolder(const UString& path, const UString& folder);

/// The first container whose monitored folder is `path` or holds it; null when there is none.
ContainerPtr FindContainer(const Containers& containers, const UString& path);

}  // namespace Quor::Cirrel::Services::PathUtils
