#pragma once

#include <memory>
#include <vector>

#include "Cirrel_Services_Requests_ReportingRequestEntry.h"
#include "Cirrel_Services_Requests_ServiceUtils.h"

namespace Quor::Cirrel::Services::Requests {

/// Stores a part's attached files, side by side: each replaces the content of the attachment of its kind and name, or
/// becomes a new one. A file that cannot be stored leaves an error, and the others go on.
class AddOrUpdateAttachedFileRequestEntry final : public ReportingRequestEntry {
public:
    /// `isNew` says that the design cannot have attachments yet. Of two files of one kind and name, only the first can
    /// be stored.
    AddOrUpdateAttachedFileRequestEntry(DocumentPtr documentId, const std::vector<ServiceUtils::AssociatedFile>& files,
                                        bool isNew);

    bool Execute() override;

private:
    void MakeAttachedFileInfos(const std::vector<ServiceUtils::AssociatedFile>& files);
    /// Tells the document manager of the design's attachments and their current stamps. Best effort: after a failure,
    /// a file whose attachment it does not know is added again.
    void RefreshAttachments() const;
    std::unique_ptr<ReportingRequestEntry> MakeRequest(const SharedPtr<SaveFileInfo>& file) const;

    DocumentPtr m_documentId;
    std::vector<SharedPtr<SaveFileInfo>> m_attachedFileInfos;
    bool m_isNew;
};

}  // namespace Quor::Cirrel::Services::Requests
