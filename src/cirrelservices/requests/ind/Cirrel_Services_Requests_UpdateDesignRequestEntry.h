#pragma once

#include "Cirrel_Services_Requests_DesignRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Stores a part's modified attributes on its design, and may ask for a ticket to replace its file. The back end
/// refuses when the document's stamps are stale. With nothing to store and no ticket wanted, nothing is sent.
///
/// The new stamps go into the document, and the ticket into the design save object, on the thread that runs the entry.
class UpdateDesignRequestEntry final : public DesignRequestEntry {
public:
    UpdateDesignRequestEntry(DesignSaveObject& design, bool requestUploadTicket);

    bool Execute() override;

private:
    void BuildBody(const DesignSaveObject& design, const DocumentPtr& document);
    /// Returns whether the response confirms the update.
    bool ParseResults();

    bool m_hasChanges = false;
    const bool m_requestUploadTicket;
};

}  // namespace Quor::Cirrel::Services::Requests
