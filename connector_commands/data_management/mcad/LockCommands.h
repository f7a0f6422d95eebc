#pragma once

#include <cstdint>
#include <vector>

#include "connector_commands/core/Command.h"
#include "connector_commands/data_types/DesignStates.h"
#include "connector_commands/data_types/Identifiers.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement::MCAD {

struct LockStatusOutput : Output<LockStatusOutput> {
    std::vector<DataTypes::PendraLockInfo> Status;

    static void Fields(auto& self, auto& field) { field("Status", self.Status); }
};

using PendraLockDesignRevisionsOutput = LockStatusOutput;
using PendraUnLockDesignRevisionsOutput = LockStatusOutput;

/// Check-out.
struct PendraLockDesignRevisionsInput : Input<PendraLockDesignRevisionsInput, PendraLockDesignRevisionsOutput> {
    static constexpr auto kCommand = "LOCKDESIGNREVISIONS";
    static constexpr std::int32_t kNoTimeLimit = -1;
    std::vector<DataTypes::PendraDesignIdentifier> DesignIdentifiers;
    std::int32_t TimeToLive = 0;

    static void Fields(auto& self, auto& field)
    {
        field("DesignIdentifiers", self.DesignIdentifiers);
        field("TimeToLive", self.TimeToLive);
    }
};

/// Check-in, at once.
struct PendraUnLockDesignRevisionsInput : Input<PendraUnLockDesignRevisionsInput, PendraUnLockDesignRevisionsOutput> {
    static constexpr auto kCommand = "UNLOCKDESIGNREVISIONS";
    static constexpr std::int32_t kVersion = 2;
    std::vector<DataTypes::PendraDesignIdentifier> DesignIdentifiers;

    static void Fields(auto& self, auto& field) { field("DesignIdentifiers", self.DesignIdentifiers); }
};

struct PendraQueueUnlockDesignRevisionsOutput : Output<PendraQueueUnlockDesignRevisionsOutput> {
    std::vector<DataTypes::PendraLockInfo> Status;
    std::vector<DataTypes::PendraDesignIdentifier> QueuedUnlockRequests;
    XelString TaskId;

    static void Fields(auto& self, auto& field)
    {
        field("Status", self.Status);
        field("QueuedUnlockRequests", self.QueuedUnlockRequests);
        field("TaskId", self.TaskId);
    }
};

/// Check-in, as a task that the connector queues.
struct PendraQueueUnlockDesignRevisionsInput
    : Input<PendraQueueUnlockDesignRevisionsInput, PendraQueueUnlockDesignRevisionsOutput> {
    static constexpr auto kCommand = "QUEUEUNLOCKDESIGNREVISIONS";
    std::vector<DataTypes::PendraDesignIdentifier> DesignIdentifiers;

    static void Fields(auto& self, auto& field) { field("DesignIdentifiers", self.DesignIdentifiers); }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement::MCAD
