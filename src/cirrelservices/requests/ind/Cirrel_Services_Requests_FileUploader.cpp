/*
 * Sends content of up to `kChunkSize` in one request; longer content first goes up in parts from a
 * thread pool, between a start and an end call, and then through that same request. The order is
 * fixed because each step feeds later ones: the start fills `m_init`, the parts fill
 * `m_uploadedKeys` and the end call yields `m_fileTag`. A failed step goes through `Abort`, which
 * keeps the first failure, signals the workers through `m_aborted` and returns false, so that the
 * `&&` chains stop.
 */
#include "Cirrel_Services_Requests_FileUploader.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "Cirrel_Services_Requests_UploadStep.h"
#include "platform/system/Digest.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

using ContentInfo = FileUploader::ContentInfo;

/// The size of a part, and of the largest content that goes without parts.
constexpr std::int64_t kChunkSize = 5 * 1024 * 1024;
constexpr int kMaxParallelParts = 10;
// Counts the first try as well.
constexpr int kTriesPerPart = 3;

constexpr UploadStep kStart{.operation = "startMultipartUploadWithTicket"};
constexpr UploadStep kPart{.operation = "multipartUploadWithTicket", .argumentsLabel = "QueryString: ?json="};
constexpr UploadStep kEnd{.operation = "endMultipartUploadWithTicket"};
constexpr UploadStep kUpload{.operation = "uploadFileByTicket", .argumentsLabel = "Body:\n", .answersWithBody = false};

/// The bytes of a part: a view of content in memory, or of `buffer`, into which it reads them from the file. Nothing
/// when the file does not yield them all.
std::optional<std::span<const std::byte>> ReadPart(const ContentInfo& content, int partIndex,
                                                   std::vector<std::byte>& buffer)
{
    // Parts count from 1. For 12582912 bytes, part 3 starts at 10485760 and its size is the
    // remaining 2097152.
    const std::int64_t offset = (partIndex - 1) * kChunkSize;
    const std::int64_t size = std::min(kChunkSize, content.length - offset);
    if (content.filePath.empty()) return content.data.subspan(offset, size);

    buffer.resize(size);
    // Each call opens the file anew, so workers never share a read position. A file that has
    // become shorter fails the read.
    std::ifstream file(content.filePath.to_locale(), std::ios::binary);
    if (!file.seekg(offset).read(reinterpret_cast<char*>(buffer.data()), size)) return std::nullopt;
    return buffer;
}

UploadPayload MakeWholePayload(const ContentInfo& contentInfo)
{
    UploadPayload payload{.contentType = contentInfo.contentType};
    if (!contentInfo.filePath.empty()) {
        // A file goes by path and length, so it is not loaded into memory here.
        payload.body = System::Http::FileBody{contentInfo.filePath, contentInfo.length};
    } else if (QUOR_ALWAYS(contentInfo.GetData() != nullptr)) {
        payload.body = kUpload.MakeBody(contentInfo.data);
    }
    return payload;
}

}  // namespace

FileUploader::FileUploader(UString ticket, ContentInfo content)
    : m_ticket(std::move(ticket)), m_content(std::move(content))
{}

bool FileUploader::Upload()
{
    // Content of exactly 5242880 bytes skips the parts; one byte more takes them.
    return (m_content.length <= kChunkSize || MultipartUpload()) && UploadFileByTicket();
}

bool FileUploader::MultipartUpload()
{
    return StartMultipartUpload() && UploadParts() && EndMultipartUpload();
}

bool FileUploader::StartMultipartUpload()
{
    const JsonValue arguments = JsonValue::Object({
        {"contentType", m_content.contentType},
        {"filename", m_content.fileName},
        {"fileLength", m_content.length},
        {"fileMd5", m_content.md5},
    });
    const JsonResponse response = kStart.Send(m_ticket, arguments);
    // Filled before the workers start and only read by them, so it needs no lock.
    m_init = {response.body["uploadId"].AsString(), response.body["fileKey"].AsString()};
    return kStart.Succeeded(response) || Abort(response);
}

bool FileUploader::UploadParts()
{
    // No more workers than parts: 3 parts get 3 threads, 40 parts get 10.
    std::vector<std::future<void>> tasks(std::min(GetTotalParts(), kMaxParallelParts));
    System::Threading::ThreadPool pool(tasks.size());
    for (std::future<void>& task : tasks) {
        task = pool.Submit([this] { UploadPartTask(); });
    }
    for (std::future<void>& task : tasks) {
        // Waits for the worker and rethrows what it threw. After this loop `m_uploadedKeys` and
        // `m_failure` can be read without a lock.
        task.get();
    }
    return !m_aborted;
}

bool FileUploader::EndMultipartUpload()
{
    const JsonValue arguments = JsonValue::Object({
        {"uploadId", m_init.uploadId},
        {"fileKey", m_init.fileKey},
        {"fileLength", m_content.length},
        {"fileMd5", m_content.md5},
        {"uploadedKeys", m_uploadedKeys},
    });
    const JsonResponse response = kEnd.Send(m_ticket, arguments);
    m_fileTag = response.body["cloudKey"].AsString();
    return kEnd.Succeeded(response) || Abort(response);
}

bool FileUploader::UploadFileByTicket()
{
    JsonValue arguments = JsonValue::Object({
        {"filename", m_content.fileName},
        {"length", m_content.length},
        {"md5", m_content.md5},
        {"contentType", m_content.contentType},
    });
    // Both keys stay empty for content that went without parts, and are then left out.
    if (!m_init.fileKey.empty()) arguments.Set("fileKey", m_init.fileKey);
    if (!m_fileTag.empty()) arguments.Set("fileTag", m_fileTag);

    // The service expects the whole content here even when it already has the parts. A 200 is not the answer that the
    // protocol calls for, and the step logs it, but without error records it means that the content was taken.
    const JsonResponse response = kUpload.Send(m_ticket, arguments, MakeWholePayload(m_content));
    return kUpload.Succeeded(response) || kUpload.AnsweredWith(HttpStatus::Ok, response) || Abort(response);
}

void FileUploader::UploadPartTask()
{
    // Reused for all parts of this worker, so a file upload holds at most one part per worker in
    // memory.
    std::vector<std::byte> buffer;
    // The shared counter gives each index to one worker, which needs an atomic increment. It runs
    // past the total, and that ends each loop.
    for (int partIndex = m_nextPartIndex++; partIndex <= GetTotalParts() && !m_aborted; partIndex = m_nextPartIndex++) {
        if (const auto bytes = ReadPart(m_content, partIndex, buffer)) {
            UploadPartWithRetry(partIndex, *bytes);
        } else {
            Abort({.status = HttpStatus::BrokenTransfer});
        }
    }
}

void FileUploader::UploadPartWithRetry(int partIndex, std::span<const std::byte> bytes)
{
    // The part's MD5 is computed once and serves all tries.
    const JsonValue arguments = DescribePart(partIndex, bytes);
    const UploadPayload payload{m_content.contentType,
                                kPart.MakeBody(bytes, System::Format("           partIndex: %d\n", partIndex))};
    JsonResponse response;
    for (int tries = 0; tries < kTriesPerPart && !m_aborted; ++tries) {
        response = kPart.Send(m_ticket, arguments, payload);
        if (kPart.Succeeded(response)) return AddUploadedKey(partIndex, response.body["uploadedKey"]);
    }
    // If another worker aborted before the first try, `response` is still empty, but `Abort` then
    // keeps the earlier failure.
    Abort(std::move(response));
}

JsonValue FileUploader::DescribePart(int partIndex, std::span<const std::byte> bytes) const
{
    return JsonValue::Object({
        {"uploadId", m_init.uploadId},
        {"fileKey", m_init.fileKey},
        {"chunkSize", kChunkSize},
        {"partIndex", partIndex},
        {"partSize", static_cast<std::int64_t>(bytes.size())},
        {"partMd5", System::Base64Encode(System::Md5(bytes))},
        {"isLastPart", partIndex == GetTotalParts()},
        {"totalParts", GetTotalParts()},
    });
}

void FileUploader::AddUploadedKey(int partIndex, JsonValueRef uploadedKey)
{
    const std::lock_guard lock(m_mutex);
    // Parts finish in any order, so each key carries its index. An answer without a key object
    // gets the index that was sent.
    m_uploadedKeys.Append(JsonValue::Object({
        {"partIndex", uploadedKey.IsObject() ? uploadedKey["partIndex"].AsInteger() : partIndex},
        {"partKey", uploadedKey["partKey"].AsString()},
    }));
}

bool FileUploader::Abort(JsonResponse failure)
{
    // Only the first caller sees false from `exchange`, so one thread alone writes `m_failure`.
    // The flag is up before the write, so read the failure only after the workers have ended.
    if (!m_aborted.exchange(true)) m_failure = std::move(failure);
    return false;
}

int FileUploader::GetTotalParts() const
{
    // Rounds up: 5242880 bytes make 1 part and 5242881 make 2.
    return static_cast<int>((m_content.length + kChunkSize - 1) / kChunkSize);
}

}  // namespace Quor::Cirrel::Services::Requests
