#pragma once

#include "platform/system/UString.h"

namespace Quor::Cirrel::Services::PathUtils {

/// The path without its final delimiter, if it has one. The root stays the root.
UString WithoutFinalDelimiter(const UString& path);

/// Whether `path` is `folder` or lies under it. Case is ignored, either delimiter ends a folder's name, and nothing
/// lies under an empty folder.
bool IsUnderFolder(const UString& path, const UString& folder);

}  // namespace Quor::Cirrel::Services::PathUtils
