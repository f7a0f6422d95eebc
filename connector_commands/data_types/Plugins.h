#pragma once

#include "connector_commands/core/Record.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes {

struct PendraPluginInfo {
    XelString PluginName;
    XelString PluginVersion;

    static void Fields(auto& self, auto& field)
    {
        field("PluginName", self.PluginName);
        field("PluginVersion", self.PluginVersion);
    }
};

/// Names a text that the connector keeps for one of its plug-ins.
struct PendraDataObjectKey {
    /// The file specification of the part that the text is about.
    XelString PrimaryKey;
    /// What kind of text it is.
    XelString SecondaryKey;

    static void Fields(auto& self, auto& field)
    {
        field("PrimaryKey", self.PrimaryKey);
        field("SecondaryKey", self.SecondaryKey);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes
