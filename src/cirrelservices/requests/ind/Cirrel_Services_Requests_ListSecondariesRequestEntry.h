#pragma once

#include <optional>
#include <set>

#include "Cirrel_Services_Requests_RelationRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Lists the relations of which a design is the primary.
class ListSecondariesRequestEntry final : public RelationRequestEntry {
public:
    using RelationTypes = std::set<Model::PlmRelationType::Relation>;

    ListSecondariesRequestEntry(DocumentPtr primaryDocId, RelationTypes relationTypes);

    /// All the relations of those types. Nothing when the request failed or its answer is incomplete; there is then at
    /// least one error in `GetOperationError`.
    std::optional<RelationInfos> ParseRelations();

private:
    void BuildBody();
    bool IsAnswerComplete() const;

    RelationTypes m_relationTypes;
};

}  // namespace Quor::Cirrel::Services::Requests
