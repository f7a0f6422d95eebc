#pragma once

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/data_management/CloudModel.h"
#include "platform/data_management/OperationError.h"
#include "platform/system/Files.h"
#include "platform/utilities/Attributes.h"

// The services that find, load and reserve documents. The host calls them on its calling thread only.

namespace Quor::DataManagement::Services::Cloud {

using namespace Model::Cloud;

using PropertyResult = std::unordered_map<ObjectType, PropertyMap>;
/// Its keys are the caller's own pointers, compared by identity.
using ResolutionMap = std::unordered_map<FilePtr, Documents>;

/// Finds the children of an assembly while the host opens it. Releasing it waits for what it has started.
class ILoadContext : public INonTransferable {
public:
    /// Starts loading the children of these file names.
    virtual void RequestChildParts(const DocumentPtr& parent, const std::unordered_set<UString>& children) = 0;
    virtual UString GetChildPartFilePath(const DocumentPtr& parent, const UString& child) = 0;
    /// Never blocks. In REST mode only a child that had to be looked up ever becomes ready; see docs/hosting.md.
    virtual bool IsChildPartReady(const DocumentPtr& parent, const UString& child) = 0;
    /// Null when the child is not ready or was not found.
    virtual DocumentPtr GetChildPart(const DocumentPtr& parent, const UString& child) = 0;
};

class IBasicPartService : public INonTransferable {
public:
    enum class FileLocationKind { NoPath = 0, Unmonitored = 1, Monitored = 2, Private = 3 };

    struct ContainerReference {
        UString sourceContainerId;
        UString destinationContainerId;
        UString destinationFolderPath;
        UString identifier;
    };

    virtual FileLocationKind GetFileLocationKind(const FileIdentifier& file) = 0;
    /// The documents attached to a design revision, without its master; none on failure.
    virtual Documents ListAssociatedDocuments(const DocumentPtr& design) = 0;
    /// Returns 0 when the connector was asked, whatever it answers, and -1 when the arguments are refused.
    virtual int DownloadAssociatedDocuments(const DocumentPtr& parentDocument, const Documents& documentVector) = 0;
    /// Adds the object types that `result` does not hold yet; nothing on failure.
    virtual void GetProperties(const FileIdentifier& file, PropertyResult& result) = 0;
    virtual bool IsRevisionConsistencyStampChanged(const DocumentPtr& document) = 0;
    virtual bool IsDocumentConsistencyStampChanged(const DocumentPtr& document) = 0;
    /// Returns whether the file is available, and appends where it lies. It does not wait for a download that is
    /// already replacing an existing file.
    virtual bool EnsureFileDownloaded(const FileIdentifier& file, std::vector<FilePtr>& localFiles) = 0;
    /// The cloud's part attributes. The host's attribute system owns the depository.
    virtual Attr::IDescriptionDepository* GetAttributeDescriptionDepository() = 0;
    /// The container whose monitored folder holds the file; null when there is none or `path` is null.
    virtual ContainerPtr FindContainerForPath(const UString* path) = 0;
    /// With `loadAll`, a REST context lists and downloads the whole assembly ahead.
    virtual Memory::SharedPtr<ILoadContext> CreateLoadContext(const DocumentPtr& topAssembly, bool loadAll) = 0;
    virtual void AddContainerReference(const ContainerReference& reference, OperationError& errors) = 0;
    /// REST only: where the file of that name lies in the cache of the session's container.
    virtual UString GetFilePathForIdentifier(const char* identifier) = 0;
    /// Has the connector fetch the latest files, and waits for it.
    virtual void DownloadLatestVersions(const DocumentSet& documents, OperationError& errors) = 0;
};

class ICoreService : public INonTransferable {
public:
    /// Whether the path is monitored and exists.
    virtual bool IsManagedFile(const UString& path) = 0;
    /// Returns whether write access could be determined. When it could not, `hasAccess` is true.
    virtual bool GetAccessPermission(const UString& path, FileType fileType, bool& hasAccess) = 0;
    virtual bool IsPathMonitored(const UString& path) = 0;
    /// The document that is already known for the file, or null. Any thread may call this one.
    virtual DocumentPtr GetDocumentIdentifier(const FilePtr& file) = 0;
    /// As above, but asks the connector about an unknown file under the cloud root, and with `refresh` about any.
    virtual DocumentPtr FindOrResolveDocumentIdentifier(const FilePtr& file, bool refresh) = 0;
    /// Asks the back end for the files' documents, refreshes those already known, and adds them to `resolved`.
    /// Over REST, a uid that is not found gets one null document.
    virtual void ResolveDocumentIdentifiers(const std::vector<FilePtr>& files, ResolutionMap& resolved,
                                            OperationError& errors) = 0;
    /// REST: starts the downloads. The stream provider tells how each ends.
    virtual void DownloadFiles(bool saveToDisk, const Documents& documents) = 0;
    /// REST: starts the downloads of files that carry a download ticket and are not on disk.
    virtual void PrefetchFiles(const std::vector<FilePtr>& files) = 0;
    virtual void OnDocumentClosed(const DocumentPtr& document) = 0;
    /// Connector only. Empty when the file is not found.
    virtual UString GetFilePathByUid(const FilePtr& file) = 0;
    /// Null when no container's monitored folder holds the path.
    virtual ContainerPtr GetContainerForPath(const UString& path) = 0;
    virtual void RefreshDocumentProperties(const DocumentPtr& document) = 0;
    /// Replaces `attached` with the known attachments, and returns whether there is one.
    virtual bool GetAttachedDocuments(const DocumentPtr& document, DocumentSet& attached) = 0;
    virtual void RemoveDocumentIdentifier(const FilePtr& file) = 0;
    /// Whether no earlier save of the file waits for the connector. `discardPending` drops such a save where it can.
    virtual bool IsFileFreeOfSaveLock(const FilePtr& file, bool discardPending) = 0;
};

class IExternalChangesService : public INonTransferable {
public:
    struct ExternalChangesInformation {
        UString lastModifiedBy;
        date_s lastModifiedDate;
        UString checksum;  ///< Empty when the back end has none.
    };

    /// Asks the back end who last changed the documents' files.
    virtual void RefreshExternalChanges(const DocumentSet& documents, OperationError& errors) = 0;
    /// What the last refresh found. Without a record, `information` stays as it was and `changed` is false.
    virtual void GetExternalChanges(const DocumentPtr& document,
                                    Memory::SharedPtr<ExternalChangesInformation>& information, bool& changed) = 0;
};

class IRelationService : public INonTransferable {
public:
    struct Query {
        DocumentPtr document;
        std::vector<Model::PlmRelationType::Relation> relationTypes;
    };
    using RelationMap = std::unordered_map<DocumentPtr, std::vector<Memory::SharedPtr<IRelation>>>;

    /// Asks the connector for each document's primary or secondary objects. Documents in `relations` keep their entry.
    virtual void QueryRelations(const std::vector<Query>& queries, bool primary, RelationMap& relations,
                                OperationError& errors) = 0;
};

/// A check-out or check-in is manual when the user asked for it, and automatic when the host acts on its own.
class IReservationService : public INonTransferable {
public:
    /// Clears `errors` first.
    virtual void CheckOut(const Documents& documents, bool manual, OperationError& errors) = 0;
    /// Clears `errors` first. An automatic check-in takes only what was checked out automatically.
    virtual void CheckIn(const Documents& documents, bool manual, OperationError& errors) = 0;
    /// Afterwards no document counts as checked out automatically, even one whose check-in failed.
    virtual void CheckInAutomaticallyCheckedOut(OperationError& errors) = 0;
    /// Appends one entry per document, without asking a back end.
    virtual void GetReservationInformation(
        const Documents& documents,
        std::vector<Memory::SharedPtr<Model::Core::IReservationInformation>>& information) = 0;
    virtual std::unordered_set<UString> GetAutomaticallyCheckedOutNames() = 0;
    /// Clears `errors` first. Appends each document with whether its file was changed by someone else.
    virtual void GetExternalChangeStatus(const Documents& documents, bool refresh,
                                         std::vector<std::pair<DocumentPtr, bool>>& status, OperationError& errors) = 0;
    virtual bool IsAutomaticallyCheckedOut(const DocumentPtr& document) = 0;
    /// Connector only: keeps it from replacing the documents' files while they are loaded.
    virtual void LockObjectsToCurrentVersion(const Documents& documents, OperationError& errors) = 0;
    virtual void ClearObjectsVersionLocks(const Documents& documents, OperationError& errors) = 0;
};

}  // namespace Quor::DataManagement::Services::Cloud
