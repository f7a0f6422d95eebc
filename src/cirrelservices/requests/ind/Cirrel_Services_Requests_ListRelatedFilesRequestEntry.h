#pragma once

#include <vector>

#include "Cirrel_Services_Requests_HttpRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Lists a design's related files. An answer that cannot be read leaves an error. Build it on the host's thread.
class ListRelatedFilesRequestEntry final : public HttpRequestEntry {
public:
    /// Asks the container of `context` for the files of one alias, or for all when `alias` is empty.
    ListRelatedFilesRequestEntry(DocumentPtr design, ContextPtr context, const UString& alias);

    bool Execute() override;

    /// A document, with its current stamp, for the first listed file of that name in any case; null when there is none.
    /// The document manager does not know it.
    DocumentPtr FindFile(const UString& fileName) const;

private:
    struct RelatedFileInfo {
        UString filename;
        UString urn;
        UString consistencyStamp;
    };

    /// The files that the response describes in full.
    std::vector<RelatedFileInfo> GetRelatedFiles() const;

    DocumentPtr m_design;
    ContextPtr m_context;
};

}  // namespace Quor::Cirrel::Services::Requests
