#pragma once

#include "backends/cloud/Model.h"

// Changes and checks that concern one design or one file.
namespace LocalCloud {

void Overwrite(Properties& properties, const Properties& changes);

/// A file without content, owned by `user`. The property "filename" becomes its file name.
File NewFile(Properties properties, const std::string& user);
/// Gives the file a new stamp and marks it as modified by `user` now.
void Touch(File& file, const std::string& user);
/// Touches the file. The result is its earlier content, to be dropped once no lock is held.
std::shared_ptr<const Blob> SetContent(File& file, std::shared_ptr<const Blob> blob, const std::string& user);
/// An empty name releases the lock.
void SetLockHolder(Design& design, const std::string& user);

/// Throws Refusal when someone other than `user` holds the lock.
void RequireNoForeignLock(const Design& design, const std::string& user);
/// Throws Refusal when the stamp that was sent for `urn` is not the current one.
void RequireStamp(const std::string& urn, const std::string& current, const std::string& sent);

}  // namespace LocalCloud
