#pragma once

#include <cstdint>
#include <vector>

#include "connector_commands/core/Command.h"
#include "connector_commands/data_types/Identifiers.h"
#include "connector_commands/data_types/Numbering.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement::MCAD {

struct PendraGetNextIdOutput : Output<PendraGetNextIdOutput> {
    std::vector<DataTypes::PendraGetNextIdInfo> NextIdInfo;

    static void Fields(auto& self, auto& field) { field("NextIdInfo", self.NextIdInfo); }
};

struct PendraGetNextIdInput : Input<PendraGetNextIdInput, PendraGetNextIdOutput> {
    static constexpr auto kCommand = "GETNEXTID";
    XelString FileExtension;
    std::int32_t NumberOfIds = 0;
    bool GetInitialRevId = false;
    std::vector<XelString> Properties;
    XelString DirectoryPath;

    static void Fields(auto& self, auto& field)
    {
        field("FileExtension", self.FileExtension);
        field("NumberOfIds", self.NumberOfIds);
        field("GetInitialRevId", self.GetInitialRevId);
        field("Properties", self.Properties);
        field("DirectoryPath", self.DirectoryPath);
    }
};

struct PendraGetNextRevisionIdOutput : Output<PendraGetNextRevisionIdOutput> {
    std::vector<DataTypes::PendraGetNextRevisionIdInfo> NextRevisionIdInfo;

    static void Fields(auto& self, auto& field) { field("NextRevisionIdInfo", self.NextRevisionIdInfo); }
};

struct PendraGetNextRevisionIdInput : Input<PendraGetNextRevisionIdInput, PendraGetNextRevisionIdOutput> {
    static constexpr auto kCommand = "GETNEXTREVISIONID";
    std::vector<DataTypes::PendraDesignIdentifier> DesignRevisionIdentifiers;
    std::vector<XelString> Properties;

    static void Fields(auto& self, auto& field)
    {
        field("DesignRevisionIdentifiers", self.DesignRevisionIdentifiers);
        field("Properties", self.Properties);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement::MCAD
