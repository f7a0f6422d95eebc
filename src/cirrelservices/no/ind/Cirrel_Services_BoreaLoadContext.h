#pragma once

#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "Cirrel_Services_Requests_GetChildDesignRequestEntry.h"
#include "Cirrel_Services_Requests_LoadDesignRequestEntry.h"
#include "platform/data_management/DocumentServices.h"

namespace Quor::Cirrel::Services {

/// Loads an assembly from the REST back end, on the host's request queue. Calling thread only, and never with the
/// stream provider's mutex held: `RequestChildParts` waits for listings, and the destructor for all that was queued.
class BoreaLoadContext final : public Cloud::ILoadContext {
public:
    /// Queues the listing of the top assembly's children. With `loadAll` the whole tree is listed and downloaded ahead.
    BoreaLoadContext(DocumentPtr topAssembly, bool loadAll);

    /// Gives the parent the children that its listing names, and queues a design load for each other child whose file
    /// is neither downloaded nor downloading. Only those children ever become ready.
    void RequestChildParts(const DocumentPtr& parent, const std::unordered_set<UString>& children) override;
    UString GetChildPartFilePath(const DocumentPtr& parent, const UString& child) override;
    bool IsChildPartReady(const DocumentPtr& parent, const UString& child) override;
    DocumentPtr GetChildPart(const DocumentPtr& parent, const UString& child) override;

private:
    using Listing = Requests::QueuedEntry<Requests::GetChildDesignRequestEntry>;

    /// Waits for the parent's listing, if it has one, and applies it if it is complete.
    void ConsumeChildDesignRequest(const DocumentPtr& parent);
    /// Null when the parent has no listing. It may wait for other listings.
    Listing* FindListing(const DocumentPtr& parent);
    void KeepListing(const UString& parentUrn, Listing listing);

    /// Needs the stream provider's mutex held.
    bool ShouldQueueChildLoad(const DocumentPtr& parent, const UString& child) const;

    const DocumentPtr m_topAsm;
    /// By child key, running or finished.
    std::unordered_map<UString, Requests::QueuedEntry<Requests::LoadDesignRequestEntry>> m_designLoads;
    /// By the parent's revision urn.
    std::unordered_map<UString, Listing> m_childDesignRequests;
    /// Those of the above that still own their sub-listings, the oldest first.
    std::deque<Listing*> m_unexploredListings;
};

}  // namespace Quor::Cirrel::Services
