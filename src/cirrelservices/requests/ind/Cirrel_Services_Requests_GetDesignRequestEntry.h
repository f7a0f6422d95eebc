#pragma once

#include <vector>

#include "Cirrel_Services_Requests_DesignLookup.h"
#include "Cirrel_Services_Requests_HttpRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Finds the designs of files that carry a uid, in the first file's container or else the session's.
class GetDesignRequestEntry final : public HttpRequestEntry {
public:
    GetDesignRequestEntry(std::vector<FilePtr> files, const std::vector<UString>& attachmentTypes,
                          bool fetchDownloadTicket);

    bool Execute() override;

    /// Builds a document for every attachment that the response holds, and gives each file's master, in the files'
    /// order; null where there is none. Building may give a known document another path.
    Documents ParseResults() const;

private:
    std::vector<FilePtr> m_fileIdentifiers;
};

}  // namespace Quor::Cirrel::Services::Requests
