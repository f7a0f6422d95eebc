#pragma once

#include <vector>

#include "connector_commands/core/Command.h"
#include "connector_commands/data_types/Plugins.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::Generic {

struct PendraGetLoadedPluginInfosOutput : Output<PendraGetLoadedPluginInfosOutput> {
    std::vector<DataTypes::PendraPluginInfo> PluginInfos;

    static void Fields(auto& self, auto& field) { field("PluginInfos", self.PluginInfos); }
};

struct PendraGetLoadedPluginInfosInput : Input<PendraGetLoadedPluginInfosInput, PendraGetLoadedPluginInfosOutput> {
    static constexpr auto kCommand = "GETLOADEDPLUGININFOS";
};

struct PendraInvokePluginOnFileCollectionSynchronizedOutput
    : Output<PendraInvokePluginOnFileCollectionSynchronizedOutput> {
    /// The id of the save transaction. Both keys are spelt as the connector spells them.
    XelString CorelationID;
    XelString TaskID;

    static void Fields(auto& self, auto& field)
    {
        field("CorelationID", self.CorelationID);
        field("TaskID", self.TaskID);
    }
};

/// Starts the save transaction over the saved part files.
struct PendraInvokePluginOnFileCollectionSynchronizedInput
    : Input<PendraInvokePluginOnFileCollectionSynchronizedInput, PendraInvokePluginOnFileCollectionSynchronizedOutput> {
    static constexpr auto kCommand = "INVOKEPLUGINONFILECOLLECTIONSYNCHRONIZED";
    std::vector<XelString> Files;

    static void Fields(auto& self, auto& field) { field("Files", self.Files); }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::Generic
