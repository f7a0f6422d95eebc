/*
 * Changes one design or file in memory and throws Refusal when a lock or a stamp forbids a step.
 * Nothing here takes a mutex, so callers that share these objects must hold one. NewFile and
 * SetContent go through Touch, which replaces the stamp, so RequireStamp then refuses the earlier
 * one.
 */
#include "backends/cloud/state/Edits.h"

#include <utility>

#include "backends/cloud/Refusal.h"
#include "backends/cloud/Text.h"
#include "backends/cloud/state/Blob.h"

namespace LocalCloud {

void Overwrite(Properties& properties, const Properties& changes)
{
    for (const auto& [name, value] : changes) {
        properties[name] = value;
    }
}

File NewFile(Properties properties, const std::string& user)
{
    // The name is read before the properties are moved, because the initializers run in the order
    // written.
    File file{.urn = NewUrn("document"), .fileName = properties.at("filename"), .properties = std::move(properties)};
    file.properties.erase("filename");
    file.properties["owner"] = user;
    Touch(file, user);
    return file;
}

void Touch(File& file, const std::string& user)
{
    file.stamp = NewId();
    file.properties["lastModifiedDate"] = Now();
    file.properties["lastModifiedBy"] = user;
}

std::shared_ptr<const Blob> SetContent(File& file, std::shared_ptr<const Blob> blob, const std::string& user)
{
    Touch(file, user);
    file.md5 = blob->Checksum();
    file.length = blob->Length();
    // This empties the parameter, so the checksum and length are read from it first.
    return std::exchange(file.blob, std::move(blob));
}

void SetLockHolder(Design& design, const std::string& user)
{
    // A holder who locks again keeps the original lock time.
    if (design.lockedBy == user) return;
    design.lockedBy = user;
    design.lockedAt = user.empty() ? "" : Now();
}

void RequireNoForeignLock(const Design& design, const std::string& user)
{
    if (design.lockedBy.empty() || design.lockedBy == user) return;
    throw Refusal(kLocked, design.master.fileName + " is locked by " + design.lockedBy, design.urn, design.lockedBy);
}

void RequireStamp(const std::string& urn, const std::string& current, const std::string& sent)
{
    if (sent != current) throw Refusal(kStaleStamp, "The consistency stamp of " + urn + " is out of date", urn);
}

}  // namespace LocalCloud
