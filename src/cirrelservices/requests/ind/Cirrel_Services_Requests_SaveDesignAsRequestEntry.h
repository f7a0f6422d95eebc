#pragma once

#include <vector>

#include "Cirrel_Services_DesignSaveObject.h"
#include "Cirrel_Services_Requests_HttpRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Copies designs into the session's container under new identities. Calling thread only.
class SaveDesignAsRequestEntry final : public HttpRequestEntry {
public:
    using Designs = std::vector<DesignSaveObject*>;

    /// There must be a design. Each must outlive the entry and have a document: its source.
    explicit SaveDesignAsRequestEntry(Designs designs);

    bool Execute() override;

    /// Reads the back end's task once, registers the copies and stores their upload tickets. The result has one
    /// document for each design. It is null where no copy is known, which need not have left an error.
    Documents ParseTaskResults();

private:
    void BuildBody();

    const Designs m_designs;
};

}  // namespace Quor::Cirrel::Services::Requests
