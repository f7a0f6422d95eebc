#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Cirrel_Services_Requests_Transport.h"
#include "platform/system/Threading.h"

namespace Quor::Cirrel::Services::Requests {

/// Moves one content to the file service under an upload ticket. It serves one upload.
///
/// Content beyond the size of one part first goes in parts, in parallel, on threads of the uploader's own. Each of them
/// has one part's buffer, so memory does not grow with the content.
class FileUploader {
public:
    struct ContentInfo {
        UString filePath;  ///< Empty when the content is `data`.
        UString fileName;
        UString contentType;
        std::int64_t length = 0;
        UString md5;                      ///< As Base64.
        std::span<const std::byte> data;  ///< Not owned.

        const std::byte* GetData() const { return data.data(); }
    };

    FileUploader(UString ticket, ContentInfo content);

    /// Blocks until the upload has ended, and returns whether the service has taken the content.
    [[nodiscard]] bool Upload();
    /// The answer that made `Upload` fail. Its status alone may look like a success.
    const JsonResponse& GetResult() const { return m_failure; }

private:
    struct InitUploadOutput {
        UString uploadId;
        UString fileKey;
    };

    bool MultipartUpload();
    bool StartMultipartUpload();
    bool UploadParts();
    bool EndMultipartUpload();
    bool UploadFileByTicket();

    // These run on the part threads.
    /// Takes the next part and uploads it, until there is none or the upload is aborted.
    void UploadPartTask();
    void UploadPartWithRetry(int partIndex, std::span<const std::byte> bytes);
    JsonValue DescribePart(int partIndex, std::span<const std::byte> bytes) const;
    void AddUploadedKey(int partIndex, JsonValueRef uploadedKey);

    /// Ends the upload with that answer, unless an earlier one has ended it. Returns false. Any thread may call.
    bool Abort(JsonResponse failure);

    int GetTotalParts() const;

    const UString m_ticket;
    const ContentInfo m_content;
    InitUploadOutput m_init;
    UString m_fileTag;

    std::atomic<int> m_nextPartIndex = 1;
    std::atomic<bool> m_aborted = false;
    JsonResponse m_failure;  ///< Written only by the thread that sets `m_aborted`.

    System::Threading::Mutex m_mutex;
    JsonValue m_uploadedKeys = JsonValue::Array();  ///< Guarded by `m_mutex` while the part threads run.
};

}  // namespace Quor::Cirrel::Services::Requests
