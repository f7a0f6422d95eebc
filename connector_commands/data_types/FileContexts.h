#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "connector_commands/core/Record.h"
#include "connector_commands/data_types/Identifiers.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes {

/// The container that a file belongs to.
struct PendraContextInformation {
    XelString CollaborationSpaceId;
    XelString ContainerType;
    XelString ContainerId;
    XelString ContainerURN;

    static void Fields(auto& self, auto& field)
    {
        field("CollaborationSpaceId", self.CollaborationSpaceId);
        field("ContainerType", self.ContainerType);
        field("ContainerId", self.ContainerId);
        field("ContainerURN", self.ContainerURN);
    }
};

struct PendraFileContextInformation {
    std::vector<PendraFileInformationObject> FileInformation;
    std::optional<PendraContextInformation> ContextInformation;

    static void Fields(auto& self, auto& field)
    {
        field("FileInformation", self.FileInformation);
        field("ContextInformation", self.ContextInformation);
    }
};

struct PendraFileUidAndContextInformationPair {
    XelString FileUid;
    std::optional<PendraContextInformation> ContextInformation;

    static void Fields(auto& self, auto& field)
    {
        field("FileUid", self.FileUid);
        field("ContextInformation", self.ContextInformation);
    }
};

/// The connector reports other levels too; only one allows writing.
enum class AccessPermission : std::int32_t { None = 0, Write = 3 };

struct PendraAccessPermissionsInfo {
    XelString Path;
    DataTypes::AccessPermission AccessPermission = DataTypes::AccessPermission::None;
    XelString MoreInfo;

    static void Fields(auto& self, auto& field)
    {
        field("Path", self.Path);
        field("AccessPermission", self.AccessPermission);
        field("MoreInfo", self.MoreInfo);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes
