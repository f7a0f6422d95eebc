#pragma once

#include <optional>
#include <vector>

#include "connector_commands/core/Command.h"
#include "connector_commands/data_types/Search.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement {

struct PendraFullTextSearchOutput : Output<PendraFullTextSearchOutput> {
    std::vector<XelString> Facets;
    /// The JSON text of each hit.
    std::vector<XelString> Results;

    static void Fields(auto& self, auto& field)
    {
        field("Facets", self.Facets);
        field("Results", self.Results);
    }
};

struct PendraFullTextSearchInput : Input<PendraFullTextSearchInput, PendraFullTextSearchOutput> {
    static constexpr auto kCommand = "PENDRASEARCH";
    std::optional<DataTypes::PendraSearchFilters> SearchFilters;
    bool IncludeFacetInfo = false;
    std::vector<XelString> OutputProperties;
    std::vector<XelString> AttachmentTypesToReturn;
    std::vector<DataTypes::PendraFacet> Facets;
    std::optional<DataTypes::PendraSearchCriteria> SearchCriteria;

    static void Fields(auto& self, auto& field)
    {
        field("SearchFilters", self.SearchFilters);
        field("IncludeFacetInfo", self.IncludeFacetInfo);
        field("OutputProperties", self.OutputProperties);
        field("AttachmentTypesToReturn", self.AttachmentTypesToReturn);
        field("Facets", self.Facets);
        field("SearchCriteria", self.SearchCriteria);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement
