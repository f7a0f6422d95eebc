#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Cirrel_Services_Requests_FileDownloadRequestEntry.h"
#include "Cirrel_Services_Requests_HttpRequestEntry.h"
#include "Cirrel_Services_Requests_QueuedEntry.h"
#include "platform/model/ChildComponent.h"

namespace Quor::Cirrel::Services::Requests {

/// Lists the children of an assembly, page by page, and builds their documents.
///
/// It may queue further entries from its worker. Its destructor waits for those that it still owns, so neither a worker
/// nor a holder of the stream provider's mutex may delete it.
class GetChildDesignRequestEntry final : public HttpRequestEntry {
public:
    /// Each with the revision urn of the assembly that it lists.
    using Listings = std::vector<std::pair<UString, QueuedEntry<GetChildDesignRequestEntry>>>;

    /// With `fetchDownloadTicket` it queues the download of every child's file, and with `recursive` a like listing of
    /// every child that is not a part. Both leave out a child whose file is downloaded or downloading. The listings
    /// that stem from this one list no revision twice, whatever the structure and however the downloads end.
    GetChildDesignRequestEntry(DocumentPtr parent, bool fetchDownloadTicket, bool recursive);

    bool Execute() override;

    /// Whether every page has arrived without an error. If not, the children are only some of the parent's.
    bool IsComplete() const { return m_isComplete; }
    /// One for each occurrence, in the back end's order.
    const Model::ChildComponents& GetChildren() const { return m_childComponents; }
    const DocumentSet& GetChildDocuments() const { return m_childDocuments; }

    /// Hands over the listings of the sub-assemblies, which may still be running.
    Listings GetSubRequests();

private:
    struct PageCount {
        std::size_t occurrences = 0;  ///< Usable or not.
        std::size_t newOccurrences = 0;
    };

    void ListAllPages();
    PageCount ParsePage(const ContextPtr& context);
    void AddChild(const ContextPtr& context, JsonValueRef occurrence);
    /// Ends the listing as a failure, since its pages have begun to repeat.
    void RefuseRepeatedPage(std::int32_t skip);

    void QueueSubListings();
    void QueueDownloads();

    const DocumentPtr m_parent;
    Model::ChildComponents m_childComponents;
    DocumentSet m_childDocuments;
    const bool m_fetchDownloadTicket;
    const bool m_recursive;
    bool m_isComplete = false;
    std::unordered_set<UString> m_occurrenceKeys;  ///< The relation and the child of each occurrence listed.
    /// The revisions that have a listing. All listings of one tree share it, under the stream provider's mutex.
    std::shared_ptr<std::unordered_set<UString>> m_listedUrns = std::make_shared<std::unordered_set<UString>>();
    std::vector<QueuedEntry<FileDownloadRequestEntry>> m_downloadRequests;
    Listings m_subRequests;
};

/// Whether the document is of the category that never has children.
bool IsPart(const DocumentPtr& document);

}  // namespace Quor::Cirrel::Services::Requests
