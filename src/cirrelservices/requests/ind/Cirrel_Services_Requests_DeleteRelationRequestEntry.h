#pragma once

#include "Cirrel_Services_Requests_RelationRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Deletes relations as `ListSecondariesRequestEntry` gave them. The back end refuses one that has changed since.
class DeleteRelationRequestEntry final : public RelationRequestEntry {
public:
    DeleteRelationRequestEntry(DocumentPtr primaryDocId, RelationInfos relationsToDelete);

private:
    void BuildBody();

    RelationInfos m_relationsToDelete;
};

}  // namespace Quor::Cirrel::Services::Requests
