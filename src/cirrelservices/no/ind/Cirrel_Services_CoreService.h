#pragma once

#include <unordered_map>
#include <vector>

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/DocumentServices.h"

namespace Quor::Cirrel::Services {

/// Leads from local files to cloud documents and back.
class CoreService final : public Cloud::ICoreService {
public:
    static CoreService* GetInstance();

    bool IsManagedFile(const UString& path) override;
    bool GetAccessPermission(const UString& path, FileType fileType, bool& hasAccess) override;
    bool IsPathMonitored(const UString& path) override;
    DocumentPtr GetDocumentIdentifier(const FilePtr& file) override;
    DocumentPtr FindOrResolveDocumentIdentifier(const FilePtr& file, bool refresh) override;
    void ResolveDocumentIdentifiers(const std::vector<FilePtr>& files, Cloud::ResolutionMap& resolved,
                                    OperationError& errors) override;
    void DownloadFiles(bool saveToDisk, const Documents& documents) override;
    void PrefetchFiles(const std::vector<FilePtr>& files) override;
    void OnDocumentClosed(const DocumentPtr& document) override;
    UString GetFilePathByUid(const FilePtr& file) override;
    ContainerPtr GetContainerForPath(const UString& path) override;
    void RefreshDocumentProperties(const DocumentPtr& document) override;
    bool GetAttachedDocuments(const DocumentPtr& document, DocumentSet& attached) override;
    void RemoveDocumentIdentifier(const FilePtr& file) override;
    bool IsFileFreeOfSaveLock(const FilePtr& file, bool discardPending) override;

    /// `ResolveDocumentIdentifiers` for one file: its first document, or null.
    DocumentPtr ResolveDocument(const FilePtr& file, OperationError& errors);
    /// The same, for a caller that has nobody to tell why.
    DocumentPtr ResolveDocument(const FilePtr& file);

    /// Reads a connector task's status once, and replaces all three outputs. An empty id leaves them alone.
    void GetTaskStatus(const UString& taskId, bool& isComplete, UString& additionalInformation, OperationError& errors);

private:
    CoreService() = default;

    /// The file's container as the connector knows it; null on failure.
    static ContextPtr GetFileContextInformation(const FilePtr& file);

    /// Registers the document of a file that has none yet, and gives the file its context. Null when there is no such
    /// document, which is no error for a file outside the monitored folders.
    DocumentPtr LookUpThroughConnector(const FilePtr& file, OperationError& errors);

    void ResolveThroughConnector(const std::vector<FilePtr>& files, Cloud::ResolutionMap& resolved,
                                 OperationError& errors);
    void ResolveThroughRest(const std::vector<FilePtr>& files, Cloud::ResolutionMap& resolved, OperationError& errors);

    /// The connector's answers by directory, kept for the rest of the process.
    std::unordered_map<UString, bool> m_isMonitored;
};

}  // namespace Quor::Cirrel::Services
