#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "connector_commands/core/Record.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes {

struct PendraSearchFilters {
    std::vector<XelString> CollaborationspaceIds;
    std::vector<XelString> Libraries;
    std::vector<XelString> Projects;
    bool IncludeHome = false;

    static void Fields(auto& self, auto& field)
    {
        field("CollaborationspaceIds", self.CollaborationspaceIds);
        field("Libraries", self.Libraries);
        field("Projects", self.Projects);
        field("IncludeHome", self.IncludeHome);
    }
};

struct PendraSortField {
    XelString FieldName;
    std::int32_t SortDirection = 0;

    static void Fields(auto& self, auto& field)
    {
        field("FieldName", self.FieldName);
        field("SortDirection", self.SortDirection);
    }
};

struct PendraSearchCriteria {
    std::int32_t From = 0;
    std::int32_t Size = 0;
    XelString Query;
    std::vector<PendraSortField> SortFields;

    static void Fields(auto& self, auto& field)
    {
        field("From", self.From);
        field("Size", self.Size);
        field("Query", self.Query);
        field("SortFields", self.SortFields);
    }
};

struct PendraFacetDefinition {
    XelString FieldName;
    XelString FacetType;
    XelString FacetConfig;

    static void Fields(auto& self, auto& field)
    {
        field("FieldName", self.FieldName);
        field("FacetType", self.FacetType);
        field("FacetConfig", self.FacetConfig);
    }
};

struct PendraFacet {
    XelString FacetName;
    std::optional<PendraFacetDefinition> FacetDefinition;

    static void Fields(auto& self, auto& field)
    {
        field("FacetName", self.FacetName);
        field("FacetDefinition", self.FacetDefinition);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes
