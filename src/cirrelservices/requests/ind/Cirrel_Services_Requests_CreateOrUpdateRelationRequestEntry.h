#pragma once

#include <memory>

#include "Cirrel_Services_Requests_ReportingRequestEntry.h"
#include "platform/data_management/ISaveInput.h"

namespace Quor::Cirrel::Services::Requests {

/// Creates relations of a design and then deletes others, whatever became of the first. Build it on the host's thread.
class CreateOrUpdateRelationRequestEntry final : public ReportingRequestEntry {
public:
    using RelationInfos = DataManagement::Services::Save::ISaveInput::RelationInfos;

    CreateOrUpdateRelationRequestEntry(const DocumentPtr& primaryDocId, const RelationInfos& relationsToCreate,
                                       const RelationInfos& relationsToDelete);

    bool Execute() override;

private:
    std::unique_ptr<ReportingRequestEntry> m_createRelationRequest;  ///< Null when there is nothing to create.
    std::unique_ptr<ReportingRequestEntry> m_deleteRelationRequest;  ///< Null when there is nothing to delete.
};

}  // namespace Quor::Cirrel::Services::Requests
