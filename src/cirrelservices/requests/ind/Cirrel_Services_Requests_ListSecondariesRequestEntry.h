#pragma once

#include <optional>
#include <set>

#include "Cirrel_Services_Requests_HttpRequestEntry.h"
#include "platform/data_management/ISaveInput.h"

namespace Quor::Cirrel::Services::Requests {

/// Lists the relations of which a design is the primary. Build it on the host's thread.
class ListSecondariesRequestEntry final : public HttpRequestEntry {
public:
    using RelationInfos = DataManagement::Services::Save::ISaveInput::RelationInfos;
    using RelationTypes = std::set<DataManagement::Model::PlmRelationType::Relation>;

    ListSecondariesRequestEntry(DocumentPtr primaryDocId, RelationTypes relationTypes);

    bool Execute() override;

    /// All the relations of those types. Nothing when the request failed or its answer is incomplete; there is then at
    /// least one error in `GetOperationError`.
    std::optional<RelationInfos> ParseRelations();

private:
    DocumentPtr m_primaryDocId;
    RelationTypes m_relationTypes;
};

}  // namespace Quor::Cirrel::Services::Requests
