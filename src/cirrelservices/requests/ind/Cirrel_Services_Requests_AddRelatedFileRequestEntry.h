#pragma once

#include <memory>

#include "Cirrel_Services_Requests_AddFileRequestEntry.h"
#include "Cirrel_Services_Requests_ListRelatedFilesRequestEntry.h"
#include "Cirrel_Services_Requests_ServiceUtils.h"

namespace Quor::Cirrel::Services::Requests {

/// Puts a related file, such as an image or a JT file, on a design. Build it on the host's thread.
class AddRelatedFileRequestEntry final : public AddFileRequestEntry {
public:
    /// Stores a local file: as the new content of the related file of its alias and name, or else as a new one.
    /// `isNew` says that the design cannot have related files yet, which saves the request that asks for them.
    AddRelatedFileRequestEntry(DocumentPtr documentId, const ServiceUtils::AssociatedFile& file, bool isNew);
    /// Only creates the file; its content is the caller's to upload.
    AddRelatedFileRequestEntry(DocumentPtr documentId, SharedPtr<SaveFileInfo> relatedFileInfo);

    bool Execute() override;
    UString ParseUploadTicket() const override;

private:
    void BuildBody(const ServiceUtils::RelatedFileType& type);
    void Create();
    void ReplaceOrCreate();

    DocumentPtr m_documentId;
    SharedPtr<SaveFileInfo> m_relatedFileInfo;
    bool m_uploadAfterCreation = false;
    std::unique_ptr<ListRelatedFilesRequestEntry> m_listRequest;  ///< Null unless the file may exist already.
};

}  // namespace Quor::Cirrel::Services::Requests
