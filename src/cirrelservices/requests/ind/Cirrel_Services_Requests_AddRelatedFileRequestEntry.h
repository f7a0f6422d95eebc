#pragma once

#include "Cirrel_Services_Requests_HttpRequestEntry.h"
#include "platform/data_management/ISaveInput.h"
#include "platform/data_management/SaveFileInfo.h"

namespace Quor::Cirrel::Services::Requests {

/// Creates a related file of a design: a PNG image or a JT file. Build it on the host's thread.
class AddRelatedFileRequestEntry final : public HttpRequestEntry {
public:
    using AssociatedFile = DataManagement::Services::Save::ISaveInput::AssociatedFile;

    /// Creates the file and uploads its content.
    AddRelatedFileRequestEntry(DocumentPtr documentId, const AssociatedFile& file);
    /// Only creates the file.
    AddRelatedFileRequestEntry(DocumentPtr documentId, SharedPtr<SaveFileInfo> relatedFileInfo);

    bool Execute() override;

    /// The ticket for the content of the created file; empty when there is none.
    UString ParseUploadTicket() const;

private:
    DocumentPtr m_documentId;
    SharedPtr<SaveFileInfo> m_relatedFileInfo;
    bool m_uploadAfterCreation = false;
};

}  // namespace Quor::Cirrel::Services::Requests
