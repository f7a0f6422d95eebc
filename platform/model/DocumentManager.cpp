#include "platform/model/DocumentManager.h"

#include "platform/data_management/CacheFolders.h"
#include "platform/model/DocumentDescriptions.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace Quor::Cirrel::Session {
namespace {

using Model::DocumentIdentifier;

DocumentPtr Resolve(const DocumentIndex& index, const FileIdentifier& file)
{
    if (auto document = index.FindByUid(file.GetUid())) return document;
    if (auto document = index.FindByPath(file.GetFilePath())) return document;
    if (auto document = index.FindMaster(file.GetUid())) return document;
    return index.FindMaster(file.GetIdentifier());
}

/// An attachment's file in a cache folder of its own. One with an absolute path stays: the connector has put it there.
FileIdentifier Aside(const FileIdentifier& file)
{
    const ContextPtr& context = file.GetContextInfo();
    if (context.isNull() || !CFI_is_plain_name(file.GetIdentifier())) return file;

    const UString folder = GetAttachmentCacheFolder(*context, file.GetUid());
    return {context, file.GetUid(), CFI_merge_filespec(folder, file.GetIdentifier())};
}

bool Matches(const UString& filter, const UString& value)
{
    return filter.empty() || filter.equal_i(value);
}

}  // namespace

DocumentManager* DocumentManager::GetInstance()
{
    return &Immortal<DocumentManager>();
}

ContextPtr DocumentManager::AddDocumentContext(const UString& collaborationSpaceId, const UString& containerId,
                                               const UString& containerType)
{
    const std::lock_guard lock(m_mutex);
    return ShareContext(Memory::MakeShared<ContextInfo>(collaborationSpaceId, containerId, containerType));
}

DocumentPtr DocumentManager::AddDocumentIdentifier(const UString& revisionUrn, const FileIdentifier& file)
{
    if (revisionUrn.empty() || file.GetUid().empty()) return nullptr;

    const std::lock_guard lock(m_mutex);
    DocumentPtr document = FindOrMake(revisionUrn, file);
    DocumentIdentifier::From(document).SetAttachmentType(Model::kMasterAttachmentType);
    Place(document, file);
    return document;
}

DocumentPtr DocumentManager::ConstructDocumentIdentifier(const ContextPtr& context, JSON::JsonValueRef revision,
                                                         JSON::JsonValueRef attachment)
{
    const UString revisionUrn = revision["urn"].AsString();
    const FileIdentifier file(context, attachment["urn"].AsString(), attachment["properties"]["filename"].AsString());
    if (revisionUrn.empty() || file.GetUid().empty() || !CFI_is_plain_name(file.GetIdentifier())) {
        ERROR_lprintf("Cannot make a document of revision \"%s\", attachment \"%s\" and file name \"%s\"\n",
                      revisionUrn.utf8_str(), file.GetUid().utf8_str(), file.GetIdentifier().utf8_str());
        return nullptr;
    }

    const std::lock_guard lock(m_mutex);
    DocumentPtr document = FindOrMake(revisionUrn, file);
    auto& described = DocumentIdentifier::From(document);
    // Only a description that says so may take the place of the revision's master.
    const DocumentPtr master = m_index.FindMaster(revisionUrn);
    if (master && master != document && described.IsMaster()) described.SetAttachmentType({});
    Model::DescribeRevision(described, revision);
    Model::DescribeAttachment(described, attachment);
    Place(document, file);
    return document;
}

DocumentPtr DocumentManager::ConstructDocIdForAssocDocument(const UString& revisionUrn, const FileIdentifier& file,
                                                            const PropertyMap& properties)
{
    if (revisionUrn.empty() || file.GetUid().empty()) return nullptr;

    const std::lock_guard lock(m_mutex);
    DocumentPtr document = FindOrMake(revisionUrn, file);
    if (document == m_index.FindMaster(revisionUrn)) return document;

    // A new document is a master until told otherwise, and the properties may name no type.
    auto& attachment = DocumentIdentifier::From(document);
    if (attachment.IsMaster()) attachment.SetAttachmentType({});
    Model::DescribeAssociatedDocument(attachment, properties);
    Place(document, file);
    return document;
}

DocumentPtr DocumentManager::GetDocumentIdentifier(const FileIdentifier& file) const
{
    const std::lock_guard lock(m_mutex);
    return Resolve(m_index, file);
}

UString DocumentManager::GetRevisionUrn(const FileIdentifier& file) const
{
    const DocumentPtr document = GetDocumentIdentifier(file);
    return document ? document->GetRevisionUrn() : file.GetUid();
}

DocumentSet DocumentManager::GetAttachedDocuments(const DocumentPtr& document, const UString& attachmentType,
                                                  const UString& typeName, const UString& fileName) const
{
    if (document.isNull()) return {};

    DocumentSet attached;
    const std::lock_guard lock(m_mutex);
    for (const DocumentPtr& each : m_index.GetDocumentsOf(document->GetRevisionUrn())) {
        const auto& candidate = DocumentIdentifier::From(each);
        if (!candidate.IsMaster() && Matches(attachmentType, candidate.GetAttachmentType()) &&
            Matches(typeName, candidate.GetTypeName()) && Matches(fileName, candidate.GetDisplayName())) {
            attached.insert(each);
        }
    }
    return attached;
}

bool DocumentManager::RemoveDocumentIdentifier(const FileIdentifier& file)
{
    const std::lock_guard lock(m_mutex);
    const DocumentPtr document = Resolve(m_index, file);
    if (document) m_index.Remove(document);
    return !document.isNull();
}

ContextPtr DocumentManager::ShareContext(const ContextPtr& context)
{
    if (context.isNull()) return nullptr;
    return m_contexts.try_emplace({context->GetCollaborationSpaceId(), context->GetContainerId()}, context)
        .first->second;
}

DocumentPtr DocumentManager::FindOrMake(const UString& revisionUrn, const FileIdentifier& file) const
{
    if (auto known = m_index.Find(revisionUrn, file.GetUid())) return known;
    return Memory::MakeShared<DocumentIdentifier>(file, revisionUrn);
}

void DocumentManager::Place(const DocumentPtr& document, FileIdentifier file)
{
    file.SetContextInfo(ShareContext(file.GetContextInfo() ? file.GetContextInfo() : document->GetContextInfo()));
    const DocumentPtr rival = m_index.FindByPath(file.GetFilePath());
    const bool contested = rival && rival != document;

    auto& placed = DocumentIdentifier::From(document);
    if (contested && !placed.IsMaster()) file = Aside(file);
    if (contested && placed.IsMaster() && !DocumentIdentifier::From(rival).IsMaster()) {
        DocumentIdentifier::From(rival).SetFile(Aside(rival->GetFileIdentifier()));
        m_index.Add(rival);
    }
    placed.SetFile(std::move(file));
    m_index.Add(document);
}

}  // namespace Quor::Cirrel::Session
