#include "Cirrel_Services_Requests_CreateOrUpdateRelationRequestEntry.h"

#include "Cirrel_Services_Requests_CreateRelationRequestEntry.h"
#include "Cirrel_Services_Requests_DeleteRelationRequestEntry.h"
#include "platform/system/Threading.h"

namespace Quor::Cirrel::Services::Requests {

CreateOrUpdateRelationRequestEntry::CreateOrUpdateRelationRequestEntry(const DocumentPtr& primaryDocId,
                                                                       const RelationInfos& relationsToCreate,
                                                                       const RelationInfos& relationsToDelete)
    : ReportingRequestEntry("CreateOrUpdateRelationRequestEntry")
{
    System::Threading::Thread::EnforceLogicalMainThread();
    if (!QUOR_ALWAYS(!primaryDocId.isNull())) {
        AddMissingDocumentError();
        return;
    }
    if (!relationsToCreate.empty()) {
        m_createRelationRequest = std::make_unique<CreateRelationRequestEntry>(primaryDocId, relationsToCreate);
    }
    if (!relationsToDelete.empty()) {
        m_deleteRelationRequest = std::make_unique<DeleteRelationRequestEntry>(primaryDocId, relationsToDelete);
    }
}

bool CreateOrUpdateRelationRequestEntry::Execute()
{
    if (m_createRelationRequest) RunAndMerge(*m_createRelationRequest);
    if (m_deleteRelationRequest) RunAndMerge(*m_deleteRelationRequest);
    return true;
}

}  // namespace Quor::Cirrel::Services::Requests
