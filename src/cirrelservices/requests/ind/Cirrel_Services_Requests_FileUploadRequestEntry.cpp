/*
 * Uploads a file, Base64 text or raw bytes with a ticket, and files what goes wrong in `m_errors`.
 * `Execute` picks one source; its method works out the length and MD5, lets `AcceptLength` turn
 * down content that no ticket can cover, and hands over to `Upload`. There `ObtainTicket` must run
 * before the ticket is read, since it may write a new one into `m_uploadFileInfo`. `FileUploader`
 * then does the transfer, and `ProcessResponseErrors` turns its failure into errors. An unreadable
 * file also throws, once its error is filed.
 */
#include "Cirrel_Services_Requests_FileUploadRequestEntry.h"

#include <ctime>
#include <utility>
#include <vector>

#include "Cirrel_Services_DesignSaveObject.h"
#include "Cirrel_Services_ErrorMappingUtils.h"
#include "Cirrel_Services_Requests_Redaction.h"
#include "Cirrel_Services_Requests_ResponseErrors.h"
#include "Cirrel_Services_Requests_ServiceUtils.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/system/Files.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

using System::Time::Timer;

constexpr double kBytesPerMegabyte = 1024 * 1024;

/// Null when the part has no file: its upload would store an empty one.
SharedPtr<SaveFileInfo> DescribePartFile(const DesignSaveObject& part)
{
    const UString saveAsPath = part.GetSaveAsFilePath();
    auto info = MakeShared<SaveFileInfo>(part.GetDatasetName(), part.GetFileName(), DesignSaveObject::GetMimeType());
    // A save-as path wins over the part's own path.
    info->SetFilePath(saveAsPath.empty() ? part.GetFilePath() : saveAsPath);
    info->SetUploadTicket(part.GetUploadTicket());
    return info->GetFilePath().empty() ? nullptr : info;
}

/// The length and the modification time, by which a change to a file shows without reading it.
std::pair<std::int64_t, std::time_t> GetFileStamp(const UString& path)
{
    FileHeader header;
    // A file that has gone gives zeros, which differ from the stamp taken while it was there, so
    // its loss counts as a change.
    if (CFI_get_file_header(path, header) != CFI_SUCCESS) return {};
    return {header.length, CFI_ask_file_dates(path).value_or(FileDates()).modified};
}

}  // namespace

// A null object yields neither document nor description. `Validate` then fails, and `Execute`
// files an error instead of using a null pointer.
FileUploadRequestEntry::FileUploadRequestEntry(const SharedPtr<DesignSaveObject>& designSaveObject)
    : FileUploadRequestEntry(designSaveObject ? designSaveObject->GetDocumentIdentifier() : nullptr,
                             QUOR_ALWAYS(!designSaveObject.isNull()) ? DescribePartFile(*designSaveObject) : nullptr)
{}

FileUploadRequestEntry::FileUploadRequestEntry(DocumentPtr documentId, SharedPtr<SaveFileInfo> uploadFileInfo)
    : ReportingRequestEntry("FileUploadRequestEntry"),
      m_documentId(std::move(documentId)),
      m_uploadFileInfo(std::move(uploadFileInfo))
{
    // The result is dropped, since a constructor cannot refuse. `Execute` asks again before it
    // touches the description.
    Validate();
}

FileUploadRequestEntry::FileUploadRequestEntry(SharedPtr<SaveFileInfo> uploadFileInfo)
    : FileUploadRequestEntry(nullptr, std::move(uploadFileInfo))
{}

bool FileUploadRequestEntry::Execute()
{
    if (!Validate()) {
        AddError("Nothing was uploaded: there is no file, or no ticket for it.");
    } else if (!m_uploadFileInfo->GetFilePath().empty()) {
        // When the description has several sources, the file wins over Base64 text, and that over
        // raw data.
        UploadFile(m_uploadFileInfo->GetFilePath());
    } else if (!m_uploadFileInfo->GetBase64Content().empty()) {
        UploadBase64(m_uploadFileInfo->GetBase64Content());
    } else {
        UploadBytes(m_uploadFileInfo->GetData());
    }
    // Also true after a failure: callers must look at the filed errors.
    return true;
}

bool FileUploadRequestEntry::Validate() const
{
    // A ticket is enough for any source. Without one, there must be both a document, for which to
    // request a ticket, and a file path; bytes in memory with a document but no ticket are
    // refused.
    return QUOR_ALWAYS(!m_uploadFileInfo.isNull() &&
                       (!m_uploadFileInfo->GetUploadTicket().empty() ||
                        (!m_documentId.isNull() && !m_uploadFileInfo->GetFilePath().empty())));
}

void FileUploadRequestEntry::UploadFile(const UString& path)
{
    const Timer timer;
    // Taken before the length and the checksum are read, so that a change at any point from here
    // on shows in the comparison at the end. That comparison is made whether or not the upload
    // succeeded.
    const auto stamp = GetFileStamp(path);
    const std::int64_t length = GetFileSize(path);
    if (!AcceptLength(length)) return;

    // The checksum reads the whole file, so it waits until the length has been accepted.
    const auto digest = CFI_compute_checksum(path);
    if (!digest) RaiseUnreadable(path, "CFI_compute_checksum failed");
    Upload({.filePath = path, .length = length, .md5 = System::Base64Encode(*digest)}, timer);

    // The MD5 lets the service refuse changed bytes, but it cannot know of bytes that were added or had already gone.
    if (GetFileStamp(path) != stamp) AddError("The file changed while it was being uploaded: " + path);
}

void FileUploadRequestEntry::UploadBase64(const UString& text)
{
    if (const auto bytes = System::Base64Decode(text)) {
        // `UploadBytes` only views the decoded bytes; they live in `bytes` until the upload has
        // ended.
        UploadBytes(*bytes);
    } else {
        AddError("Nothing was uploaded: the content of " + m_uploadFileInfo->GetFileName() + " is not Base64.");
    }
}

void FileUploadRequestEntry::UploadBytes(std::span<const std::byte> bytes)
{
    const Timer timer;
    const std::int64_t length = std::ssize(bytes);
    const std::byte* const rawData = bytes.data();
    // Content in memory must have at least one byte. `UploadFile` sets no such rule for files.
    QUOR_CHECK(length > 0 && rawData != nullptr);
    if (!AcceptLength(length)) return;

    Upload({.length = length, .md5 = System::Base64Encode(System::Md5(bytes)), .data = bytes}, timer);
}

void FileUploadRequestEntry::Upload(FileUploader::ContentInfo content, const Timer& timer)
{
    if (!ObtainTicket(content.length)) return;

    const UString& ticket = m_uploadFileInfo->GetUploadTicket();
    if (const UString obstacle = FindObstacle(GetFileServiceHost(), {ticket}); !obstacle.empty()) {
        return AddError(obstacle);
    }

    // The sources supply only the bytes, length and MD5; name and type come from the description
    // for all of them.
    content.fileName = m_uploadFileInfo->GetFileName();
    content.contentType = m_uploadFileInfo->GetContentType();
    FileUploader uploader(ticket, content);
    if (!uploader.Upload()) {
        ProcessResponseErrors(uploader.GetResult());
    } else if (m_documentId) {
        // A download of the document in this process is judged by these, unless the cloud later says otherwise.
        Model::DocumentIdentifier& document = Model::DocumentIdentifier::From(m_documentId);
        document.SetFileSize(content.length);
        document.SetFileCheckSum(content.md5);
    }

    // Logged for a failed transfer too, but not when the upload stopped before it. The time
    // includes the hashing, since the callers start the timer first. A length of 5242880 shows as
    // 5.000MB.
    ERROR_lprintf("Cloud Integration: Upload %s[size: %.3fMB] took %g seconds.\n", content.fileName.utf8_str(),
                  static_cast<double>(content.length) / kBytesPerMegabyte, timer.Elapsed().count());
}

std::int64_t FileUploadRequestEntry::GetFileSize(const UString& path)
{
    FileHeader header;
    const int code = CFI_get_file_header(path, header);
    if (code != CFI_SUCCESS) RaiseUnreadable(path, System::Format("CFI_get_file_header returned code %d", code));
    return header.length;
}

void FileUploadRequestEntry::RaiseUnreadable(const UString& path, const UString& reason)
{
    // The error is filed before the throw, so it is there for whoever catches the exception. The
    // user's message names the path; the exception carries the technical reason.
    m_errors.AddError(GetServiceName(), {.code = ErrorCode::FileUnreadable,
                                         .message = "Nothing was uploaded: " + path + " cannot be read."});
    throw Error::Exception(ErrorCode::FileUnreadable, reason);
}

bool FileUploadRequestEntry::AcceptLength(std::int64_t length)
{
    // `DesignSaveObject::GetFileSize` is the length up to which a ticket in hand is used. Longer
    // content needs a new ticket, which only a document can get.
    if (QUOR_NEVER(length > DesignSaveObject::GetFileSize() && m_documentId.isNull())) {
        AddError("Nothing was uploaded: " + m_uploadFileInfo->GetFileName() + " is too large for its ticket.");
        return false;
    }
    return true;
}

bool FileUploadRequestEntry::ObtainTicket(std::int64_t length)
{
    // A ticket in hand is passed over when the content is too long for it, and one is requested
    // for the real length.
    if (!m_uploadFileInfo->GetUploadTicket().empty() && length <= DesignSaveObject::GetFileSize()) return true;

    const UString ticket = ServiceUtils::GetUploadTicket(m_documentId, length);
    if (ticket.empty()) {
        // There is no upload response to read here, so a bare status stands in for it and still
        // ends in an error.
        ProcessResponseErrors({.status = HttpStatus::InternalServerError});
        return false;
    }
    m_uploadFileInfo->SetUploadTicket(ticket);
    return true;
}

// Leaves at least one error behind in every case, which matters because `Execute` returns true
// even then. For a 202 the walk may file nothing, and the fallback below files an error with code
// 202.
void FileUploadRequestEntry::ProcessResponseErrors(const JsonResponse& failure)
{
    // The host shows error values to its user, and the ticket of a failed upload may still be good.
    const auto read = [this](const std::vector<int>& /*errorIndices*/, JsonValueRef errors) {
        return ProcessUploadErrors(Redact(errors, m_uploadFileInfo->GetUploadTicket()));
    };
    m_errors.MergeIn(WalkResponseErrors(GetServiceName(), failure.status, failure.body, read));

    // Each step has one success status. The others, such as 202, mean success to the walk but have ended the upload.
    if (!m_errors.HasAnyErrors(Severity::Error)) {
        m_errors.AddError(GetServiceName(), {.code = failure.status,
                                             .message = ErrorMappingUtils::GetMessageForHttpStatus(failure.status)});
    }
}

// Returns the errors rather than filing them: the walk passes them back, and
// `ProcessResponseErrors` merges the result into `m_errors`.
OperationError FileUploadRequestEntry::ProcessUploadErrors(JsonValueRef errors) const
{
    ERROR_lprintf("Cloud Integration: Errors returned from FileUploadRequestEntry\n");

    OperationError filed;
    ForEachErrorData(errors, [&](int code, JsonValueRef data) {
        filed.AddError(GetServiceName(), {.code = code, .message = data["message"].AsString()});
    });
    return filed;
}

}  // namespace Quor::Cirrel::Services::Requests
