#include "examples/host/Assembly.h"

#include <utility>

#include "platform/model/DocumentIdentifier.h"
#include "platform/utilities/StreamProvider.h"
#include "platform/utilities/Utils.h"

namespace ExampleHost {
namespace {

using namespace Quor::DataManagement::Services::Cloud;
using Quor::Cirrel::Model::DocumentIdentifier;
using Quor::Memory::MakeShared;
using LoadContextPtr = Quor::Memory::SharedPtr<ILoadContext>;

/// An opened part whose children are to be opened next.
struct Parent {
    DocumentPtr document;
    ChildNames childNames;
    LoadContextPtr context;
};

/// Waits for the file's download, if one is under way, and returns whether the file is there.
bool WaitForFile(const UString& path)
{
    // The connector keeps its files on disk by itself.
    if (!Utils::IsRunningInBoreaMode()) return Quor::CFI_is_file(path);

    int reason = 0;
    return Quor::System::StreamProvider::GetInstance()->WaitForDownload(path, reason);
}

bool IsListed(const DocumentPtr& assembly)
{
    return DocumentIdentifier::From(assembly).AreChildrenLoaded();
}

/// One call of `OpenAssembly`.
class Opener {
public:
    Opener(IServiceFactory& factory, bool loadAll, const ChildNameReader& readChildNames)
        : m_core(*factory.GetCoreService()),
          m_partService(*factory.GetBasicPartService()),
          m_loadAll(loadAll),
          m_readChildNames(readChildNames)
    {}

    Assembly Open(const FileIdentifier& top) &&
    {
        OpenTop(top);
        while (!m_nextLevel.empty()) {
            OpenChildren(std::exchange(m_nextLevel, {}));
        }
        return std::move(m_assembly);
    }

private:
    void OpenTop(const FileIdentifier& top)
    {
        const DocumentPtr document = ResolveTop(top);
        if (document == nullptr) return Add(top.GetIdentifier(), {});

        // The context comes first, so that it lists the children while the top's own file is on its way.
        m_topContext = m_partService.CreateLoadContext(document, m_loadAll);
        m_core.DownloadFiles(/*saveToDisk=*/true, {document});
        Add(top.GetIdentifier(), WaitFor(document));
    }

    DocumentPtr ResolveTop(const FileIdentifier& top)
    {
        // By its path, the REST back end would find a part that was saved from there, and replace that working copy.
        const FileIdentifier byName(top.GetContextInfo(), Quor::CFI_ask_os_leaf(top.GetIdentifier()));
        const auto file = MakeShared<FileIdentifier>(Utils::IsRunningInBoreaMode() ? byName : top);

        ResolutionMap resolved;
        m_core.ResolveDocumentIdentifiers({file}, resolved, m_assembly.errors);
        return resolved[file].empty() ? nullptr : resolved[file].front();
    }

    /// Without `loadAll` a context lists the children of its own top only.
    LoadContextPtr GetContextFor(const DocumentPtr& parent) const
    {
        if (m_loadAll || parent == m_assembly.parts.front().document) return m_topContext;
        return m_partService.CreateLoadContext(parent, /*loadAll=*/false);
    }

    /// Asks for the whole level before it waits for any of it, which keeps the workers busy.
    void OpenChildren(const std::vector<Parent>& parents)
    {
        for (const Parent& parent : parents) {
            RequestChildren(parent);
        }
        for (const Parent& parent : parents) {
            for (const UString& name : parent.childNames) {
                Add(name, WaitForChild(parent, name));
            }
        }
    }

    void RequestChildren(const Parent& parent)
    {
        parent.context->RequestChildParts(parent.document, parent.childNames);
        EnsureListed(parent);

        // The context loads only the children that the parent does not know. Asking for a file that is there, or on
        // its way, costs nothing.
        Documents known;
        for (const UString& name : parent.childNames) {
            if (DocumentPtr child = parent.document->FindChild(name)) known.push_back(std::move(child));
        }
        ResolveClosed(known);
        m_core.DownloadFiles(/*saveToDisk=*/true, known);
    }

    /// A parent that stayed open still knows its closed children, which cannot be downloaded without their stamps.
    void ResolveClosed(const Documents& documents) const
    {
        std::vector<FilePtr> closed;
        for (const DocumentPtr& document : documents) {
            if (DocumentIdentifier::From(document).GetDocumentConsistencyStamp().empty()) {
                closed.push_back(MakeShared<FileIdentifier>(document->GetFileIdentifier()));
            }
        }
        ResolutionMap resolved;
        OperationError unread;  // Such a child ends up missing.
        m_core.ResolveDocumentIdentifiers(closed, resolved, unread);
    }

    /// An assembly that was never listed opens all the same, but its next save takes all its children for new ones.
    /// Even `loadAll` passes over one whose file was there already, or that no listing names.
    void EnsureListed(const Parent& parent)
    {
        if (IsListed(parent.document)) return;

        const LoadContextPtr context = m_partService.CreateLoadContext(parent.document, /*loadAll=*/false);
        context->RequestChildParts(parent.document, parent.childNames);
        if (!IsListed(parent.document)) m_assembly.unlisted.insert(parent.document);
    }

    /// It waits for the file rather than for `IsChildPartReady`: a download always ends, whereas a child that somebody
    /// else was already fetching never becomes ready.
    OpenedPart WaitForChild(const Parent& parent, const UString& name) const
    {
        if (const DocumentPtr known = parent.document->FindChild(name)) return WaitFor(known);

        ILoadContext& context = *parent.context;
        const UString path = context.GetChildPartFilePath(parent.document, name);
        if (!WaitForFile(path)) return {};

        if (context.IsChildPartReady(parent.document, name)) return {context.GetChildPart(parent.document, name), path};
        return {m_core.GetDocumentIdentifier(MakeShared<FileIdentifier>(path)), path};
    }

    static OpenedPart WaitFor(const DocumentPtr& document)
    {
        const UString path = document->GetFilePath();
        return WaitForFile(path) ? OpenedPart{document, path} : OpenedPart{};
    }

    /// A part without a document is missing. Taking each part once ends a structure that contains itself.
    void Add(const UString& name, OpenedPart part)
    {
        if (part.document == nullptr) {
            m_assembly.missing.insert(name);
        } else if (m_opened.insert(part.document).second) {
            m_assembly.parts.push_back(std::move(part));
            ReadChildren(m_assembly.parts.back());
        }
    }

    /// Each file is read as it arrives, while the workers fetch the others.
    void ReadChildren(const OpenedPart& part)
    {
        ChildNames names = m_readChildNames(part.path);
        if (!names.empty()) m_nextLevel.push_back({part.document, std::move(names), GetContextFor(part.document)});
    }

    ICoreService& m_core;
    IBasicPartService& m_partService;
    const bool m_loadAll;
    const ChildNameReader& m_readChildNames;

    LoadContextPtr m_topContext;
    std::vector<Parent> m_nextLevel;
    DocumentSet m_opened;
    Assembly m_assembly;
};

}  // namespace

Assembly OpenAssembly(IServiceFactory& factory, const FileIdentifier& top, bool loadAll,
                      const ChildNameReader& readChildNames)
{
    return Opener(factory, loadAll, readChildNames).Open(top);
}

void CloseAssembly(IServiceFactory& factory, const Assembly& assembly)
{
    for (const OpenedPart& part : assembly.parts) {
        factory.GetCoreService()->OnDocumentClosed(part.document);
    }
}

}  // namespace ExampleHost
