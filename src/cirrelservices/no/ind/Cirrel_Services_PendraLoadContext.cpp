/*
 * Finds an assembly's child parts by name, first among the children that the parent document knows
 * and then by asking the connector for local files of that name. RequestChildParts does so for a
 * set of names and adds what it finds to the parent, while GetChildPart does so for one name and
 * returns the document without adding it. GetChildPartFilePath builds on the latter.
 */
#include "Cirrel_Services_PendraLoadContext.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "Cirrel_Services_BasicPartService.h"
#include "Cirrel_Services_CoreService.h"
#include "Cirrel_Services_OperationService.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/utilities/StreamProvider.h"

namespace Quor::Cirrel::Services {
namespace {

using Model::DocumentIdentifier;

// Without a gateway connection the document silently stays as it is, so callers must cope with
// children that are not loaded.
void EnsureChildrenLoaded(const DocumentPtr& document)
{
    if (!DocumentIdentifier::From(document).AreChildrenLoaded() && Utils::IsConnectedWithCloudGateway()) {
        BasicPartService::GetInstance()->GetChildComponents(document);
    }
}

/// The documents of the parent's container whose files have these names.
Documents ResolveChildNames(const DocumentPtr& parent, const std::vector<UString>& names)
{
    std::vector<UString> fileNames;
    // A name may come with directories. Its leaf is what the connector is asked for, and also the
    // key for reading the reply below.
    std::ranges::transform(names, std::back_inserter(fileNames), CFI_ask_os_leaf);

    // Nobody reads these errors. A name that could not be resolved has no paths, and the callers
    // treat the child as not found.
    OperationError unread;
    auto localPaths = OperationService::GetLocalFilePaths(fileNames, /*flag=*/false, unread);

    Documents documents;
    for (const UString& fileName : fileNames) {
        // One name can give several documents or none, so the result does not line up with `names`
        // by index.
        for (const UString& path : localPaths[fileName]) {
            const DocumentPtr found = CoreService::GetInstance()->ResolveDocument(MakeShared<FileIdentifier>(path));
            if (found != nullptr && found->GetContextInfo() == parent->GetContextInfo()) documents.push_back(found);
        }
    }
    return documents;
}

void FinishDownloadIfOnDisk(const DocumentPtr& document)
{
    const UString path = document->GetFilePath();
    if (CFI_ask_file_exist(path) == CFI_SUCCESS) System::StreamProvider::GetInstance()->FinishDownload(path);
}

}  // namespace

PendraLoadContext::PendraLoadContext(DocumentPtr topAssembly) : m_topAsm(std::move(topAssembly))
{
    QUOR_NEVER(m_topAsm == nullptr || !m_topAsm->IsValid());
}

void PendraLoadContext::RequestChildParts(const DocumentPtr& parent, const std::unordered_set<UString>& children)
{
    if (QUOR_NEVER(parent.isNull())) return;
    // The children must be loaded before FindChild is asked, or names that the parent could know
    // would go through the connector search.
    EnsureChildrenLoaded(parent);

    std::vector<UString> unknownNames;
    for (const UString& name : children) {
        if (const DocumentPtr child = parent->FindChild(name)) {
            FinishDownloadIfOnDisk(child);
        } else {
            unknownNames.push_back(name);
        }
    }
    if (unknownNames.empty() || !Utils::IsConnectedWithCloudGateway()) return;

    for (const DocumentPtr& child : ResolveChildNames(parent, unknownNames)) {
        FinishDownloadIfOnDisk(child);
        DocumentIdentifier::From(parent).AddChild(child);
    }
}

UString PendraLoadContext::GetChildPartFilePath(const DocumentPtr& parent, const UString& child)
{
    // In this state the path is empty even for a child that the parent already knows.
    if (Utils::IsFileCollaborationEnabled() && !Utils::IsConnectedWithCloudGateway()) return {};

    const DocumentPtr document = GetChildPart(parent, child);
    return document != nullptr ? document->GetFilePath() : UString();
}

bool PendraLoadContext::IsChildPartReady(const DocumentPtr& /*parent*/, const UString& /*child*/)
{
    return true;
}

DocumentPtr PendraLoadContext::GetChildPart(const DocumentPtr& parent, const UString& child)
{
    if (QUOR_NEVER(parent.isNull())) return nullptr;
    if (DocumentPtr known = parent->FindChild(child)) return known;

    const Documents found = ResolveChildNames(parent, {child});
    // If several files match, the first one counts. Its own children are then loaded, a step that
    // a child already known to the parent skips.
    if (found.empty()) return nullptr;

    EnsureChildrenLoaded(found.front());
    return found.front();
}

}  // namespace Quor::Cirrel::Services
