#pragma once

#include "Cirrel_Services_DesignSaveObject.h"
#include "Cirrel_Services_Requests_ReportingRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Stores a part's preview as a related file of its design, in place of the last one. It is best effort: a failure
/// shows only in the log. Build it on the host's thread.
class AttachPreviewRequestEntry final : public ReportingRequestEntry {
public:
    /// `previewFileContents` is a PNG image as Base64 text.
    AttachPreviewRequestEntry(const DesignSaveObject& design, UString previewFileContents);

    bool Execute() override;
};

}  // namespace Quor::Cirrel::Services::Requests
