#include "Cirrel_Services_BoreaLoadContext.h"

#include <mutex>
#include <utility>

#include "platform/model/DocumentIdentifier.h"
#include "platform/utilities/StreamProvider.h"

namespace Quor::Cirrel::Services {
namespace {

using Requests::GetChildFile;

/// The child's path in the cache, which tells containers apart and ignores the case of the name.
UString MakeChildKey(const DocumentPtr& parent, const UString& child)
{
    return GetChildFile(parent, child).GetFilePath();
}

}  // namespace

BoreaLoadContext::BoreaLoadContext(DocumentPtr topAssembly, bool loadAll) : m_topAsm(std::move(topAssembly))
{
    if (!QUOR_ALWAYS(m_topAsm != nullptr && m_topAsm->IsValid()) || Requests::IsPart(m_topAsm)) return;

    KeepListing(m_topAsm->GetRevisionUrn(),
                Requests::Queue<Requests::GetChildDesignRequestEntry>(m_topAsm, /*fetchDownloadTicket=*/loadAll,
                                                                      /*recursive=*/loadAll));
}

void BoreaLoadContext::RequestChildParts(const DocumentPtr& parent, const std::unordered_set<UString>& children)
{
    if (parent != nullptr) ConsumeChildDesignRequest(parent);
    if (!QUOR_ALWAYS(parent != nullptr && parent->IsValid() && !children.empty())) return;

    for (const UString& child : children) {
        if (parent->FindChild(child) != nullptr) continue;

        const std::scoped_lock lock(System::StreamProvider::GetInstance()->GetMutex());
        if (ShouldQueueChildLoad(parent, child)) {
            m_designLoads.emplace(MakeChildKey(parent, child),
                                  Requests::Queue<Requests::LoadDesignRequestEntry>(parent, child));
        }
    }
}

UString BoreaLoadContext::GetChildPartFilePath(const DocumentPtr& parent, const UString& child)
{
    // For its check of the arguments: the path does not depend on the answer.
    IsChildPartReady(parent, child);
    return parent != nullptr ? GetChildFile(parent, child).GetFilePath() : UString();
}

bool BoreaLoadContext::IsChildPartReady(const DocumentPtr& parent, const UString& child)
{
    if (!QUOR_ALWAYS(parent != nullptr && parent->IsValid() && !child.empty())) return false;

    const auto load = m_designLoads.find(MakeChildKey(parent, child));
    return load != m_designLoads.end() && load->second.IsFinished();
}

DocumentPtr BoreaLoadContext::GetChildPart(const DocumentPtr& parent, const UString& child)
{
    if (!QUOR_ALWAYS(IsChildPartReady(parent, child))) return nullptr;
    return m_designLoads.at(MakeChildKey(parent, child)).Wait().GetDocument();
}

void BoreaLoadContext::ConsumeChildDesignRequest(const DocumentPtr& parent)
{
    Listing* const queued = FindListing(parent);
    if (queued == nullptr) return;

    const Requests::GetChildDesignRequestEntry& listing = queued->Wait();
    if (!listing.IsComplete()) return;

    auto& assembly = Model::DocumentIdentifier::From(parent);
    assembly.SetChildComponents(listing.GetChildren());
    assembly.SetChildren(listing.GetChildDocuments());
}

BoreaLoadContext::Listing* BoreaLoadContext::FindListing(const DocumentPtr& parent)
{
    // A shared sub-assembly's listing belongs to the first of its parents to be listed, which need not be one that the
    // host has asked about.
    const UString urn = parent->GetRevisionUrn();
    while (!m_childDesignRequests.contains(urn)) {
        if (m_unexploredListings.empty()) return nullptr;

        Listing& oldest = *m_unexploredListings.front();
        m_unexploredListings.pop_front();
        for (auto& [subAssemblyUrn, subListing] : oldest.Wait().GetSubRequests()) {
            KeepListing(subAssemblyUrn, std::move(subListing));
        }
    }
    return &m_childDesignRequests.at(urn);
}

void BoreaLoadContext::KeepListing(const UString& parentUrn, Listing listing)
{
    m_unexploredListings.push_back(&m_childDesignRequests.emplace(parentUrn, std::move(listing)).first->second);
}

bool BoreaLoadContext::ShouldQueueChildLoad(const DocumentPtr& parent, const UString& child) const
{
    return Requests::NeedsDownload(GetChildFile(parent, child).GetFilePath()) &&
           !m_designLoads.contains(MakeChildKey(parent, child));
}

}  // namespace Quor::Cirrel::Services
