#pragma once

#include <memory>

#include "Cirrel_Services_Requests_FileDownloadRequestEntry.h"
#include "Cirrel_Services_Requests_GetDesignRequestEntry.h"
#include "Cirrel_Services_Requests_QueryDesignRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// The file that a parent's child is loaded into. It lies in the cache of the parent's container, whatever folder the
/// name carries: that folder may hold the user's working copy. `parent` must not be null.
FileIdentifier GetChildFile(const DocumentPtr& parent, const UString& child);

/// Finds the design of one child, by its id when its document is known and else by its name, and downloads it into
/// `GetChildFile`. That path is downloading from the entry's construction, and no longer once the entry has run.
class LoadDesignRequestEntry final : public RequestEntry {
public:
    /// Calling thread only.
    LoadDesignRequestEntry(const DocumentPtr& parent, const UString& child);

    bool Execute() override;

    /// Null when no design was found. Whether its file has arrived is for the stream provider to tell.
    const DocumentPtr& GetDocument() const { return m_document; }

private:
    DocumentPtr FindDesign();

    DocumentPtr m_document;
    std::unique_ptr<GetDesignRequestEntry> m_getRequest;
    std::unique_ptr<QueryDesignRequestEntry> m_queryRequest;
    std::unique_ptr<FileDownloadRequestEntry> m_downloadRequest;
};

}  // namespace Quor::Cirrel::Services::Requests
