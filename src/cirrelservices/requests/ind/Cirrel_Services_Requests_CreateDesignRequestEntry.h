#pragma once

#include "Cirrel_Services_Requests_DesignRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Creates the design of a part that was never saved, with a master that still waits for its upload.
class CreateDesignRequestEntry final : public DesignRequestEntry {
public:
    /// Calling thread only. During an import this blocks while it creates the folders that the design needs.
    explicit CreateDesignRequestEntry(DesignSaveObject& design);

    bool Execute() override;

    /// Registers the new document and stores its upload ticket. Null when the response describes no design.
    DocumentPtr ParseResults();

private:
    static JsonValue BuildBody(const DesignSaveObject& design, const UString& path);

    UString m_path;  ///< The local file that the new document stands for.
};

}  // namespace Quor::Cirrel::Services::Requests
