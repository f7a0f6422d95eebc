#pragma once

#include <map>
#include <mutex>
#include <utility>

#include "platform/data_management/CloudModel.h"
#include "platform/json/Json.h"
#include "platform/model/DocumentIndex.h"
#include "platform/system/Immortal.h"

namespace Quor::Cirrel::Session {

using namespace DataManagement::Model::Cloud;

/// Owns and indexes the documents: one object per revision and attachment, and one context per container. Adding or
/// building a known document again updates that object and gives it the new file; it is still found under the paths
/// that it had before. Of two masters with one path, the one built last is found there. An attachment never displaces a
/// master. Any thread may call.
class DocumentManager : public INonTransferable {
public:
    static DocumentManager* GetInstance();

    /// The container's one context.
    ContextPtr AddDocumentContext(const UString& collaborationSpaceId, const UString& containerId,
                                  const UString& containerType);

    /// The master document of a revision, whose document urn is the file's uid. Null when either urn is empty.
    DocumentPtr AddDocumentIdentifier(const UString& revisionUrn, const FileIdentifier& file);

    /// The document for a revision and one of its attachments as the REST back end describes them. Its file is the
    /// attachment's "filename" in `context`. Null, and logged, when an urn is missing or that name is not a plain one.
    /// An attachment whose name another document has gets a cache folder of its own.
    DocumentPtr ConstructDocumentIdentifier(const ContextPtr& context, JSON::JsonValueRef revision,
                                            JSON::JsonValueRef attachment);

    /// The document for an attachment as the connector describes it, with "AttachmentType" and "DatasetType" among its
    /// properties. Null when the revision urn or the file's uid is empty.
    DocumentPtr ConstructDocIdForAssocDocument(const UString& revisionUrn, const FileIdentifier& file,
                                               const PropertyMap& properties);

    /// Finds by uid, else by local path (absolute, or a name in the file's context), else by a revision urn that stands
    /// as the uid or the text. Null when the file is not known.
    DocumentPtr GetDocumentIdentifier(const FileIdentifier& file) const;
    /// The revision urn of the file's document; the file's uid when it is not known.
    UString GetRevisionUrn(const FileIdentifier& file) const;

    /// The known attachments of the document's revision, without its master. An empty filter means any; case is
    /// ignored.
    DocumentSet GetAttachedDocuments(const DocumentPtr& document, const UString& attachmentType,
                                     const UString& typeName, const UString& fileName) const;

    /// Forgets the file's document, and returns whether there was one.
    bool RemoveDocumentIdentifier(const FileIdentifier& file);

private:
    friend DocumentManager& Immortal<DocumentManager>();

    DocumentManager() = default;

    // These need the mutex held.
    ContextPtr ShareContext(const ContextPtr& context);
    DocumentPtr FindOrMake(const UString& revisionUrn, const FileIdentifier& file) const;
    /// Gives the document its file and makes it findable.
    void Place(const DocumentPtr& document, FileIdentifier file);

    mutable std::mutex m_mutex;
    std::map<std::pair<UString, UString>, ContextPtr> m_contexts;  ///< By collaboration space id and container id.
    DocumentIndex m_index;
};

}  // namespace Quor::Cirrel::Session
