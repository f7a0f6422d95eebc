#pragma once

#include <vector>

#include "connector_commands/core/Command.h"
#include "connector_commands/data_types/Identifiers.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement {

struct PendraLockObjectsToCurrentVersionOutput : CommandOutputBase {};

/// Keeps the connector from replacing the local copies with newer versions.
struct PendraLockObjectsToCurrentVersionInput
    : Input<PendraLockObjectsToCurrentVersionInput, PendraLockObjectsToCurrentVersionOutput> {
    static constexpr auto kCommand = "LOCKOBJECTSTOCURRENTVERSION";
    std::vector<DataTypes::PendraDesignIdentifier> ObjectsToLock;

    static void Fields(auto& self, auto& field) { field("ObjectsToLock", self.ObjectsToLock); }
};

struct PendraClearObjectVersionLocksOutput : CommandOutputBase {};

struct PendraClearObjectVersionLocksInput
    : Input<PendraClearObjectVersionLocksInput, PendraClearObjectVersionLocksOutput> {
    static constexpr auto kCommand = "CLEAROBJECTSVERSIONLOCKS";
    std::vector<DataTypes::PendraDesignIdentifier> ObjectsToClearLocks;

    static void Fields(auto& self, auto& field) { field("ObjectsToClearLocks", self.ObjectsToClearLocks); }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement
