#pragma once

#include <optional>

#include "connector_commands/core/Command.h"
#include "connector_commands/data_types/Plugins.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::Generic {

struct PendraSetDataObjectOutput : CommandOutputBase {};

/// Stores a text, such as a part's save description, in the connector.
struct PendraSetDataObjectInput : Input<PendraSetDataObjectInput, PendraSetDataObjectOutput> {
    static constexpr auto kCommand = "SETDATAOBJECT";
    std::optional<DataTypes::PendraDataObjectKey> Key;
    XelString Data;

    static void Fields(auto& self, auto& field)
    {
        field("Key", self.Key);
        field("Data", self.Data);
    }
};

struct PendraDeleteDataObjectOutput : CommandOutputBase {};

struct PendraDeleteDataObjectInput : Input<PendraDeleteDataObjectInput, PendraDeleteDataObjectOutput> {
    static constexpr auto kCommand = "DELETEDATAOBJECT";
    std::optional<DataTypes::PendraDataObjectKey> Key;

    static void Fields(auto& self, auto& field) { field("Key", self.Key); }
};

struct PendraDoesDataObjectExistOutput : Output<PendraDoesDataObjectExistOutput> {
    bool Exists = false;

    static void Fields(auto& self, auto& field) { field("Exists", self.Exists); }
};

struct PendraDoesDataObjectExistInput : Input<PendraDoesDataObjectExistInput, PendraDoesDataObjectExistOutput> {
    static constexpr auto kCommand = "DOESDATAOBJECTEXIST";
    std::optional<DataTypes::PendraDataObjectKey> Key;

    static void Fields(auto& self, auto& field) { field("Key", self.Key); }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::Generic
