#include "Cirrel_Services_Requests_CreateOrUpdateDesignRequestEntry.h"

#include "Cirrel_Services_Requests_CreateDesignRequestEntry.h"
#include "Cirrel_Services_Requests_UpdateDesignRequestEntry.h"
#include "platform/system/Threading.h"

namespace Quor::Cirrel::Services::Requests {

CreateOrUpdateDesignRequestEntry::CreateOrUpdateDesignRequestEntry(DesignSaveObject& design, bool requestUploadTicket)
    : ReportingRequestEntry("CreateOrUpdateDesignRequestEntry")
{
    System::Threading::Thread::EnforceLogicalMainThread();
    if (design.IsNew()) {
        m_createRequest = std::make_unique<CreateDesignRequestEntry>(design);
    } else {
        m_updateRequest = std::make_unique<UpdateDesignRequestEntry>(design, requestUploadTicket);
        m_documentId = design.GetDocumentIdentifier();
    }
}

CreateOrUpdateDesignRequestEntry::~CreateOrUpdateDesignRequestEntry() = default;

bool CreateOrUpdateDesignRequestEntry::Execute()
{
    if (QUOR_NEVER(m_createRequest == nullptr && m_updateRequest == nullptr)) return true;

    if (m_createRequest) {
        RunAndMerge(*m_createRequest);
    } else {
        RunAndMerge(*m_updateRequest);
        m_updateRequest.reset();
    }
    return true;
}

DocumentPtr CreateOrUpdateDesignRequestEntry::GetDocumentIdentifier()
{
    if (m_createRequest) {
        m_documentId = m_createRequest->ParseResults();
        m_createRequest.reset();
    }
    return m_documentId;
}

}  // namespace Quor::Cirrel::Services::Requests
