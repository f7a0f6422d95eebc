#pragma once

#include <vector>

#include "connector_commands/core/Command.h"
#include "connector_commands/data_types/Containers.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement {

struct PendraGetAvailableContainersOutput : Output<PendraGetAvailableContainersOutput> {
    std::vector<DataTypes::PendraContainerInformation> ContainerInformation;

    static void Fields(auto& self, auto& field) { field("ContainerInformation", self.ContainerInformation); }
};

struct PendraGetAvailableContainersInput
    : Input<PendraGetAvailableContainersInput, PendraGetAvailableContainersOutput> {
    static constexpr auto kCommand = "GETAVAILABLECONTAINERS";
    XelString Name;
    std::vector<DataTypes::ContainerType> ContainerType;
    bool ReturnUnsynched = false;

    static void Fields(auto& self, auto& field)
    {
        field("Name", self.Name);
        field("ContainerType", self.ContainerType);
        field("ReturnUnsynched", self.ReturnUnsynched);
    }
};

struct PendraCreateAndSyncProjectOutput : Output<PendraCreateAndSyncProjectOutput> {
    bool Result = false;

    static void Fields(auto& self, auto& field) { field("Result", self.Result); }
};

struct PendraCreateAndSyncProjectInput : Input<PendraCreateAndSyncProjectInput, PendraCreateAndSyncProjectOutput> {
    static constexpr auto kCommand = "CREATEANDSYNCPROJECT";
    XelString InputPath;

    static void Fields(auto& self, auto& field) { field("InputPath", self.InputPath); }
};

struct PendraDeleteAndUnSyncProjectOutput : Output<PendraDeleteAndUnSyncProjectOutput> {
    XelString TaskId;

    static void Fields(auto& self, auto& field) { field("TaskId", self.TaskId); }
};

struct PendraDeleteAndUnSyncProjectInput
    : Input<PendraDeleteAndUnSyncProjectInput, PendraDeleteAndUnSyncProjectOutput> {
    static constexpr auto kCommand = "DELETEANDUNSYNCPROJECT";
    XelString Project;

    static void Fields(auto& self, auto& field) { field("Project", self.Project); }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement
