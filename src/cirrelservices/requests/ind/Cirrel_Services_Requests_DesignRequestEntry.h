#pragma once

#include <cstdint>
#include <vector>

#include "Cirrel_Services_DesignSaveObject.h"
#include "Cirrel_Services_Requests_HttpRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Base of the entries that create and update designs: one item of the request, and one result, for each design. What
/// the back end has against an item is filed under that design's file path.
class DesignRequestEntry : public HttpRequestEntry {
public:
    using Designs = std::vector<DesignSaveObject*>;

    /// Asks for a ticket to upload a design's file.
    static JsonValue MakeTicketInfo(std::int32_t expirationInterval);

protected:
    /// There must be a design, and each must outlive the entry.
    DesignRequestEntry(const char* serviceName, Designs designs);

    OperationError ProcessErrors(const std::vector<int>& errorIndices, JsonValueRef errors) const override;

    /// The soft assertion that the results can be paired with the designs.
    bool MatchesDesigns(JsonValueRef results) const;

    const Designs m_designs;
};

}  // namespace Quor::Cirrel::Services::Requests
