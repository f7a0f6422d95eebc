#pragma once

#include <vector>

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/DocumentServices.h"

namespace Quor::Cirrel::Services {

/// Always talks to the connector, whatever the mode. Calling thread only.
class RelationService final : public Cloud::IRelationService {
public:
    static RelationService* GetInstance();

    void QueryRelations(const std::vector<Query>& queries, bool primary, RelationMap& relations,
                        OperationError& errors) override;

private:
    RelationService() = default;
};

}  // namespace Quor::Cirrel::Services
