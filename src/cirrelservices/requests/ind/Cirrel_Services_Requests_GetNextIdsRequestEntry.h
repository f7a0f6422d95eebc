#pragma once

#include "Cirrel_Services_Requests_HttpRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Asks for a batch of new design numbers, each with its initial revision id, in the session's collaboration space.
class GetNextIdsRequestEntry final : public HttpRequestEntry {
public:
    explicit GetNextIdsRequestEntry(int numberOfIds);

    bool Execute() override;

    /// Adds the numbers of the response that `ids` does not hold yet. Returns how many numbers the response carried.
    int GetNextIds(TextMap& ids) const;
};

}  // namespace Quor::Cirrel::Services::Requests
