#pragma once

#include <cstdint>
#include <optional>

#include "connector_commands/core/Record.h"
#include "connector_commands/data_types/Identifiers.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes {

struct PendraLockInfo {
    /// The identifier's value, as it was sent.
    XelString DesignIdentifier;
    XelString LockedBy;
    XelString LockedAt;
    XelString LockExpires;
    XelString LockedByUrn;
    /// The connector's error for this design; 0 for none.
    std::int32_t ErrorCode = 0;

    static void Fields(auto& self, auto& field)
    {
        field("DesignIdentifier", self.DesignIdentifier);
        field("LockedBy", self.LockedBy);
        field("LockedAt", self.LockedAt);
        field("LockExpires", self.LockExpires);
        field("LockedByUrn", self.LockedByUrn);
        field("ErrorCode", self.ErrorCode);
    }
};

struct PendraApplyStatusInfo {
    std::optional<PendraDesignIdentifier> DesignIdentifier;
    XelString Status;
    XelString Comment;

    static void Fields(auto& self, auto& field)
    {
        field("DesignIdentifier", self.DesignIdentifier);
        field("Status", self.Status);
        field("Comment", self.Comment);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes
