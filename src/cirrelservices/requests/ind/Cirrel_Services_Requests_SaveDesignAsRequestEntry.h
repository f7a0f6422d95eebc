#pragma once

#include "Cirrel_Services_Requests_DesignRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Copies designs into the session's container under new identities. Calling thread only.
class SaveDesignAsRequestEntry final : public DesignRequestEntry {
public:
    /// Each design must have a document: its source.
    explicit SaveDesignAsRequestEntry(Designs designs);

    bool Execute() override;

    /// Reads the back end's task once, registers the copies and stores their upload tickets. The result has one
    /// document for each design. It is null where no copy is known, which need not have left an error.
    Documents ParseTaskResults();

private:
    static JsonValue DescribeCopy(const DesignSaveObject* design);
    void BuildBody();
};

}  // namespace Quor::Cirrel::Services::Requests
