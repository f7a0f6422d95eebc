#pragma once

#include "Cirrel_Services_DesignSaveObject.h"

namespace Quor::Cirrel::Services::Requests {

/// The id of the folder for an imported design: the one below `rootFolder` that mirrors the directory of its file.
///
/// Mirroring starts below a directory that is named like the root's id, if there is one, and a directory named
/// "<folder id>ID" stands for that folder. Missing folders are created, which blocks. When one cannot be, the result is
/// the deepest that exists and nothing is reported. Calling thread only.
UString ResolveParentFolder(const UString& rootFolder, const DesignSaveObject& design);

}  // namespace Quor::Cirrel::Services::Requests
