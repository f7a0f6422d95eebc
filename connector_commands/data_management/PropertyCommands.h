#pragma once

#include <vector>

#include "connector_commands/core/Command.h"
#include "connector_commands/data_types/Identifiers.h"
#include "connector_commands/data_types/Properties.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement {

struct PendraGetPropertiesOutput : Output<PendraGetPropertiesOutput> {
    std::vector<DataTypes::PendraFileProperties> FilePropertiesArray;

    static void Fields(auto& self, auto& field) { field("FilePropertiesArray", self.FilePropertiesArray); }
};

struct PendraGetPropertiesInput : Input<PendraGetPropertiesInput, PendraGetPropertiesOutput> {
    static constexpr auto kCommand = "GETPROPERTIES";
    std::vector<DataTypes::PendraStringToObjectTypesPair> FilePathToObjectTypesArray;

    static void Fields(auto& self, auto& field)
    {
        field("FilePathToObjectTypesArray", self.FilePathToObjectTypesArray);
    }
};

struct PendraGetLatestPropertiesOutput : Output<PendraGetLatestPropertiesOutput> {
    /// One for each document that the connector knows.
    std::vector<DataTypes::PendraGetLatestPropertiesOutputField> FilePropertiesArray;

    static void Fields(auto& self, auto& field) { field("FilePropertiesArray", self.FilePropertiesArray); }
};

struct PendraGetLatestPropertiesInput : Input<PendraGetLatestPropertiesInput, PendraGetLatestPropertiesOutput> {
    static constexpr auto kCommand = "GETLATESTPROPERTIES";
    std::vector<DataTypes::PendraDesignIdentifier> DesignIdentifiers;

    static void Fields(auto& self, auto& field) { field("DesignIdentifiers", self.DesignIdentifiers); }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement
