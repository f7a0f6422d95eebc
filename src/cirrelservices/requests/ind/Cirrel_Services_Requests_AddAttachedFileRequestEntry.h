#pragma once

#include "Cirrel_Services_Requests_AddFileRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Adds an attachment to a design revision and uploads its content.
class AddAttachedFileRequestEntry final : public AddFileRequestEntry {
public:
    AddAttachedFileRequestEntry(DocumentPtr documentId, SharedPtr<SaveFileInfo> attachedFileInfo);

    bool Execute() override;
    UString ParseUploadTicket() const override;

private:
    void BuildBody();

    DocumentPtr m_documentId;
    SharedPtr<SaveFileInfo> m_attachedFileInfo;
};

}  // namespace Quor::Cirrel::Services::Requests
