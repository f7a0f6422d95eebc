#pragma once

#include <vector>

#include "Cirrel_Services_Requests_ReportingRequestEntry.h"
#include "platform/data_management/ISaveInput.h"
#include "platform/data_management/SaveFileInfo.h"

namespace Quor::Cirrel::Services::Requests {

/// Stores a part's attached files, side by side: each replaces the content of the attachment of its kind and name, or
/// becomes a new one. A file that cannot be stored leaves an error, and the others go on.
class AddOrUpdateAttachedFileRequestEntry final : public ReportingRequestEntry {
public:
    using AssociatedFile = DataManagement::Services::Save::ISaveInput::AssociatedFile;

    /// `isNew` says that the design cannot have attachments yet.
    AddOrUpdateAttachedFileRequestEntry(DocumentPtr documentId, const std::vector<AssociatedFile>& files, bool isNew);

    bool Execute() override;

private:
    DocumentPtr m_documentId;
    std::vector<SharedPtr<SaveFileInfo>> m_attachedFileInfos;
    bool m_isNew;
};

}  // namespace Quor::Cirrel::Services::Requests
