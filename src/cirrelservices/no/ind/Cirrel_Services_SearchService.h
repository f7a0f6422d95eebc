#pragma once

#include <vector>

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/SessionServices.h"

namespace Quor::Cirrel::Services {

/// Always talks to the connector, whatever the mode. Calling thread only.
class SearchService final : public Cloud::ISearchService {
public:
    static SearchService* GetInstance();

    void Search(const Request& request, std::vector<Result>& results, OperationError& errors) override;

private:
    SearchService() = default;
};

}  // namespace Quor::Cirrel::Services
