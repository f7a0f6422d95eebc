#pragma once

#include "connector_commands/core/Command.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::Generic {

struct PendraGetTaskStatusOutput : Output<PendraGetTaskStatusOutput> {
    XelString TaskId;
    bool IsComplete = false;
    XelString AdditionalInformation;

    static void Fields(auto& self, auto& field)
    {
        field("TaskId", self.TaskId);
        field("IsComplete", self.IsComplete);
        field("AdditionalInformation", self.AdditionalInformation);
    }
};

/// Asks about work that an earlier command left running in the connector.
struct PendraGetTaskStatusInput : Input<PendraGetTaskStatusInput, PendraGetTaskStatusOutput> {
    static constexpr auto kCommand = "GETTASKSTATUS";
    XelString TaskId;

    static void Fields(auto& self, auto& field) { field("TaskId", self.TaskId); }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::Generic
