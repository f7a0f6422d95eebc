#pragma once

#include <vector>

#include "Cirrel_Services_Requests_HttpRequestEntry.h"
#include "platform/data_management/DocumentServices.h"

namespace Quor::Cirrel::Services::Requests {

/// Finds designs by the names of their master files, in the first file's container or else the session's.
class QueryDesignRequestEntry final : public HttpRequestEntry {
public:
    /// Clears the download ticket of each file's document, where one is known. No file may be null.
    explicit QueryDesignRequestEntry(std::vector<FilePtr> files);

    bool Execute() override;

    /// Builds the documents of the response that can be downloaded. A file has an entry only when at least one was
    /// built for it, and no entry holds a null.
    Cloud::ResolutionMap ParseResults() const;

private:
    std::vector<FilePtr> m_fileIdentifiers;
};

}  // namespace Quor::Cirrel::Services::Requests
