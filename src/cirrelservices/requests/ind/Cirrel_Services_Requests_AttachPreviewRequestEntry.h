#pragma once

#include <memory>

#include "Cirrel_Services_DesignSaveObject.h"
#include "Cirrel_Services_Requests_AddRelatedFileRequestEntry.h"
#include "Cirrel_Services_Requests_ListRelatedFilesRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Stores a part's preview as a related file of its design, in place of the last one. It is best effort: a failure
/// shows only in the log. Build it on the host's thread.
class AttachPreviewRequestEntry final : public ReportingRequestEntry {
public:
    /// `previewFileContents` is a PNG image as Base64 text. `design` is read only here.
    AttachPreviewRequestEntry(const DesignSaveObject& design, UString previewFileContents);

    bool Execute() override;

private:
    void PreparePreview(const DesignSaveObject& design);
    /// A ticket for the existing preview, or for one that this creates; empty when there is none to be had.
    UString ObtainTicket();

    DocumentPtr m_design;
    UString m_previewFileContents;
    SharedPtr<SaveFileInfo> m_previewFileInfo;                    ///< Null when there is nothing to store.
    std::unique_ptr<ListRelatedFilesRequestEntry> m_listRequest;  ///< Null for a new design.
    std::unique_ptr<AddRelatedFileRequestEntry> m_addRelatedFileRequest;
};

}  // namespace Quor::Cirrel::Services::Requests
