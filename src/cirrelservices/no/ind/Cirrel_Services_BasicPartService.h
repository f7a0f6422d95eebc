#pragma once

#include <vector>

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/DocumentServices.h"

namespace Quor::Cirrel::Services {

/// Answers the host's questions about one part file and its document, and fetches files.
class BasicPartService final : public Cloud::IBasicPartService {
public:
    static BasicPartService* GetInstance();

    FileLocationKind GetFileLocationKind(const FileIdentifier& file) override;
    Documents ListAssociatedDocuments(const DocumentPtr& design) override;
    int DownloadAssociatedDocuments(const DocumentPtr& parentDocument, const Documents& documentVector) override;
    void GetProperties(const FileIdentifier& file, Cloud::PropertyResult& result) override;
    bool IsRevisionConsistencyStampChanged(const DocumentPtr& document) override;
    bool IsDocumentConsistencyStampChanged(const DocumentPtr& document) override;
    bool EnsureFileDownloaded(const FileIdentifier& file, std::vector<FilePtr>& localFiles) override;
    Attr::IDescriptionDepository* GetAttributeDescriptionDepository() override;
    ContainerPtr FindContainerForPath(const UString* path) override;
    SharedPtr<Cloud::ILoadContext> CreateLoadContext(const DocumentPtr& topAssembly, bool loadAll) override;
    void AddContainerReference(const ContainerReference& reference, OperationError& errors) override;
    UString GetFilePathForIdentifier(const char* identifier) override;
    void DownloadLatestVersions(const DocumentSet& documents, OperationError& errors) override;

    /// Connector only: replaces the parent's children with those that the connector lists. On failure the parent stays
    /// as it was.
    void GetChildComponents(const DocumentPtr& parent);

private:
    BasicPartService() = default;
};

}  // namespace Quor::Cirrel::Services
