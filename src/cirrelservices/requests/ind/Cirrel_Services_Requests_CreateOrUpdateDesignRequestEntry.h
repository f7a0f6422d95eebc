#pragma once

#include <memory>

#include "Cirrel_Services_Requests_ReportingRequestEntry.h"

namespace Quor::Cirrel::Services {
class DesignSaveObject;
}

namespace Quor::Cirrel::Services::Requests {

class CreateDesignRequestEntry;
class UpdateDesignRequestEntry;

/// Creates the design of a new part, or updates that of a known one. The upload ticket goes to the design save object.
class CreateOrUpdateDesignRequestEntry final : public ReportingRequestEntry {
public:
    /// `design` must outlive the entry. A creation always asks for an upload ticket. Calling thread only.
    CreateOrUpdateDesignRequestEntry(DesignSaveObject& design, bool requestUploadTicket);
    ~CreateOrUpdateDesignRequestEntry() override;

    bool Execute() override;

    /// The design's document, once the entry has run; null when there is none. The first call for a creation registers
    /// the document and stores the upload ticket.
    DocumentPtr GetDocumentIdentifier();

private:
    DocumentPtr m_documentId;
    std::unique_ptr<CreateDesignRequestEntry> m_createRequest;
    std::unique_ptr<UpdateDesignRequestEntry> m_updateRequest;
};

}  // namespace Quor::Cirrel::Services::Requests
