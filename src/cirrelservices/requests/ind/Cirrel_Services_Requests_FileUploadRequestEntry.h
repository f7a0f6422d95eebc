#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "Cirrel_Services_Requests_FileUploader.h"
#include "Cirrel_Services_Requests_ReportingRequestEntry.h"
#include "platform/data_management/SaveFileInfo.h"
#include "platform/system/Time.h"

namespace Quor::Cirrel::Services {
class DesignSaveObject;
}

namespace Quor::Cirrel::Services::Requests {

/// Uploads one file, or one buffer, to the file service.
///
/// When the content was not stored as it stands, there is at least one error in `GetOperationError`. For a file that
/// cannot be read, `Execute` also raises `ErrorCode::FileUnreadable`.
class FileUploadRequestEntry final : public ReportingRequestEntry {
public:
    /// Uploads a part's file with the ticket that its design request obtained.
    explicit FileUploadRequestEntry(const SharedPtr<DesignSaveObject>& designSaveObject);
    /// Replaces a document's file. When it needs a new ticket it asks for one, and writes it into `uploadFileInfo`.
    FileUploadRequestEntry(DocumentPtr documentId, SharedPtr<SaveFileInfo> uploadFileInfo);
    /// Uploads with the ticket that `uploadFileInfo` carries.
    explicit FileUploadRequestEntry(SharedPtr<SaveFileInfo> uploadFileInfo);

    bool Execute() override;

private:
    bool Validate() const;

    void UploadFile(const UString& path);
    void UploadBase64(const UString& text);
    void UploadBytes(std::span<const std::byte> bytes);
    /// Sends the content under the description's file name and content type.
    void Upload(FileUploader::ContentInfo content, const System::Time::Timer& timer);

    std::int64_t GetFileSize(const UString& path);
    [[noreturn]] void RaiseUnreadable(const UString& path, const UString& reason);

    // These file an error when they return false.
    bool AcceptLength(std::int64_t length);
    bool ObtainTicket(std::int64_t length);

    void ProcessResponseErrors(const JsonResponse& failure);
    OperationError ProcessUploadErrors(JsonValueRef errors) const;

    DocumentPtr m_documentId;  ///< May be null.
    SharedPtr<SaveFileInfo> m_uploadFileInfo;
};

}  // namespace Quor::Cirrel::Services::Requests
