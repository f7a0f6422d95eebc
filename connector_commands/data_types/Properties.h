#pragma once

#include <cstdint>
#include <vector>

#include "connector_commands/core/Record.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes {

/// A file path and the objects whose properties are wanted.
struct PendraStringToObjectTypesPair {
    XelString Key;
    /// Values of the host's `ObjectType`.
    std::vector<std::int32_t> ObjectTypeList;

    static void Fields(auto& self, auto& field)
    {
        field("Key", self.Key);
        field("ObjectTypeList", self.ObjectTypeList);
    }
};

struct PendraProperty {
    XelString Name;
    std::int32_t PropertyType = 0;
    std::vector<XelString> PropertyValues;

    static void Fields(auto& self, auto& field)
    {
        field("Name", self.Name);
        field("PropertyType", self.PropertyType);
        field("PropertyValues", self.PropertyValues);
    }
};

struct PendraObjectTypeToPropertiesPair {
    /// A value of the host's `ObjectType`.
    std::int32_t ObjectType = 0;
    std::vector<PendraProperty> Properties;

    static void Fields(auto& self, auto& field)
    {
        field("ObjectType", self.ObjectType);
        field("Properties", self.Properties);
    }
};

struct PendraFileProperties {
    XelString FilePath;
    std::vector<PendraObjectTypeToPropertiesPair> ObjectTypeToPropertiesArray;

    static void Fields(auto& self, auto& field)
    {
        field("FilePath", self.FilePath);
        field("ObjectTypeToPropertiesArray", self.ObjectTypeToPropertiesArray);
    }
};

/// A document's properties in the cloud, and whether its local copy has kept up.
struct PendraGetLatestPropertiesOutputField {
    /// The path that was sent, perhaps in other letter case.
    XelString Identifier;
    std::vector<PendraObjectTypeToPropertiesPair> ObjectTypeToPropertiesArray;
    bool IsDatasetUpToDate = false;
    bool IsRevisionUpToDate = false;

    static void Fields(auto& self, auto& field)
    {
        field("Identifier", self.Identifier);
        field("ObjectTypeToPropertiesArray", self.ObjectTypeToPropertiesArray);
        field("IsDatasetUpToDate", self.IsDatasetUpToDate);
        field("IsRevisionUpToDate", self.IsRevisionUpToDate);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes
