#pragma once

#include <cstdint>
#include <optional>

#include "connector_commands/core/Record.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes {

enum class ContainerType : std::int32_t { Project = 0, Library = 1, Home = 2 };

struct PendraCollaborationSpace {
    XelString CollaborationSpaceId;

    static void Fields(auto& self, auto& field) { field("CollaborationSpaceId", self.CollaborationSpaceId); }
};

struct PendraContainerInformation {
    /// The folder that the connector monitors for this container.
    XelString LocalFilePath;
    DataTypes::ContainerType ContainerType = DataTypes::ContainerType::Project;
    XelString ContainerName;
    XelString ContainerId;
    XelString ContainerUrn;
    std::int32_t ContainerOwnershipType = 0;
    std::optional<PendraCollaborationSpace> CollaborationSpace;

    static void Fields(auto& self, auto& field)
    {
        field("LocalFilePath", self.LocalFilePath);
        field("ContainerType", self.ContainerType);
        field("ContainerName", self.ContainerName);
        field("ContainerId", self.ContainerId);
        field("ContainerUrn", self.ContainerUrn);
        field("ContainerOwnershipType", self.ContainerOwnershipType);
        field("CollaborationSpace", self.CollaborationSpace);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes
