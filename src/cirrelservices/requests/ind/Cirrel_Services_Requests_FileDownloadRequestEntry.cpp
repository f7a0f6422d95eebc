/*
 * Each entry registers a write stream for its local path in the shared `StreamProvider` when it is
 * constructed, and `Execute` later fills that stream. `Download` finds a ticket, sends the GET and
 * has a `DownloadCheck` pass an Ok body on to `m_stream`; then come the check's verdict, the
 * modified time and the optional save. `m_stream` also marks a download as open: success and
 * failure both take it out of the member, so later calls find null and do nothing. `m_status`
 * carries the HTTP code from the header callback to the body callback, and on to the failure log.
 */
#include "Cirrel_Services_Requests_FileDownloadRequestEntry.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "Cirrel_Services_Requests_Redaction.h"
#include "Cirrel_Services_Requests_Tickets.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/system/Files.h"
#include "platform/utilities/StreamProvider.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

using System::StreamProvider;
using System::CFI::DownloadState;
using System::Http::HttpResponse;

constexpr const char* kServiceName = "FileDownloadRequestEntry";

// The date is shifted to local time first. The seconds then widen to milliseconds on return, so 2
// s gives a count of 2000, the unit that `Download` hands to `SetModifiedTime`.
std::chrono::milliseconds GetModifiedTime(const IDocumentIdentifier& document)
{
    return std::chrono::seconds(CLOCK_date_to_time64(System::Time::UTCToLocal(document.GetDateModified())));
}

// Nothing when the header is missing, does not start with a number or overflows 64 bits. Text
// after the number is ignored.
std::optional<std::int64_t> GetContentLength(const HttpResponse& response)
{
    const std::string text = response.GetHeader("Content-Length").value_or("").str();
    std::int64_t length = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), length).ec != std::errc()) return std::nullopt;
    return length;
}

JsonResponse PostForDownloadTicket(const ContextPtr& context, JsonValueRef body)
{
    if (QUOR_NEVER(context.isNull())) return {};

    const UString host = GetApiHost();
    const RequestPath path = RequestPath::ForDesigns(*context, "getDownloadTickets");
    // Without a context or with an obstacle, nothing is sent and the caller gets a default
    // response, in which it looks for a ticket as in any other.
    if (!FindObstacle(host, path).empty()) return {};

    const bool tracing = IsDebugFlagSet(DebugFlag::kService);
    if (tracing) {
        ERROR_lprintf(
            "[PDM::CloudService] GetDownloadTicket request:\n"
            "           collabSpace/containerType/containerId: %s/%s/%s\n           Body: \n%s\n",
            context->GetCollaborationSpaceId().utf8_str(), context->GetContainerType().utf8_str(),
            context->GetContainerId().utf8_str(), ForLog(body).utf8_str());
    }
    JsonResponse response = Send({.method = HttpMethod::Post,
                                  .host = host,
                                  .path = path.GetText(),
                                  .headers = {JsonContentTypeHeader(), DateHeader()},
                                  .body = body.ToJsonString()},
                                 SignatureStrategy::JsonBody);
    if (tracing) {
        // The body of a good answer holds the new ticket, so it is logged through `ForLog` and not
        // as it came.
        ERROR_lprintf("[PDM::CloudService] GetDownloadTicket response:\n           Code: %d\n           Body: \n%s\n",
                      response.status, ForLog(response.body).utf8_str());
    }
    return response;
}

bool SaveToDisk(const UString& path)
{
    const UString directory = CFI_split_filespec(path).directory;
    // The local directory may not exist yet, so it is made before the provider writes the file.
    // The result is that of `SaveStream` alone.
    if (CFI_ask_directory_exist(directory) != CFI_SUCCESS) CFI_create_directory_path(directory);
    return StreamProvider::GetInstance()->SaveStream(path);
}

}  // namespace

bool NeedsDownload(const UString& path)
{
    // In this order, since a download may end between the two questions: streams end without the mutex.
    const StreamProvider& streams = *StreamProvider::GetInstance();
    // Asked the other way round, a download that completes between the questions would answer no
    // twice: not yet downloaded, then no longer downloading. The path would be fetched again.
    return !streams.Downloading(path) && !streams.Downloaded(path);
}

FileDownloadRequestEntry::FileDownloadRequestEntry(const FileIdentifier& file)
    : RequestEntry(kServiceName), m_ticket(file.GetDownloadTicket())
{
    InitRequest(file.GetFilePath());
}

FileDownloadRequestEntry::FileDownloadRequestEntry(DocumentPtr document)
    : RequestEntry(kServiceName), m_documentIdentifier(std::move(document))
{
    // The parameter has been moved from by now, so the path must come from the member.
    InitRequest(m_documentIdentifier->GetFilePath());
}

FileDownloadRequestEntry::~FileDownloadRequestEntry()
{
    // A stream left behind by an entry that never ran would keep its path downloading for good,
    // and its waiters waiting.
    FailDownload();
}

void FileDownloadRequestEntry::SetDocumentIdentifier(DocumentPtr document)
{
    if (!QUOR_ALWAYS(m_documentIdentifier == nullptr)) return;

    m_documentIdentifier = std::move(document);
    // The stream has existed since construction, when a ticket-only entry had no document to give
    // it a size.
    if (m_stream) m_stream->SetTotalSize(m_documentIdentifier->GetFileSize());
}

// True means that the entry ran, not that the file arrived. The outcome is in the stream's state.
bool FileDownloadRequestEntry::Execute()
{
    if (!m_stream) return true;

    try {
        if (Download()) {
            CompleteDownload();
        } else {
            ReportFailure();
        }
    } catch (...) {
        // The entry's owner may be among those who wait for the stream, so the destructor would come too late.
        FailDownload();
        throw;
    }
    return true;
}

void FileDownloadRequestEntry::OnFinished()
{
    m_documentIdentifier = nullptr;
    RequestEntry::OnFinished();
}

void FileDownloadRequestEntry::FailDownload()
{
    // The member is null before the stream hears of the error, so a second call, from the
    // destructor for example, cannot fail the stream again.
    if (const auto stream = std::exchange(m_stream, nullptr)) stream->SetDownloadError(ErrorCode::FileNotFound);
}

void FileDownloadRequestEntry::InitRequest(const UString& path)
{
    if (IsDebugFlagSet(DebugFlag::kService)) {
        ERROR_lprintf("[PDM::CloudService]FileDownloadRequestEntry::InitRequest ==> %s\n", path.utf8_str());
    }
    m_downloadKey = path;
    if (QUOR_NEVER(m_downloadKey.empty())) return;

    StreamProvider* const streamProvider = StreamProvider::GetInstance();
    // The lock spans both the question and `AddStream`, so two entries for one path cannot both
    // register a stream.
    const std::lock_guard lock(streamProvider->GetMutex());
    if (QUOR_ALWAYS(!streamProvider->Downloaded(m_downloadKey) && !streamProvider->Downloading(m_downloadKey))) {
        m_stream = MakeShared<System::CFI::LockBytesWriteStream>(path);
        streamProvider->AddStream(m_downloadKey, m_stream);
    }
}

bool FileDownloadRequestEntry::Download()
{
    const UString ticket = FindTicket();
    if (ticket.empty()) {
        // No request for the file was made, so this code stands in for its status in the failure
        // log.
        m_status = HttpStatus::InternalServerError;
        return false;
    }

    const ExpectedContent expected = ExpectedContent::Of(m_documentIdentifier);
    if (expected.length) m_stream->SetTotalSize(*expected.length);
    DownloadCheck check(*m_stream, expected);
    m_status = Fetch(ticket, check);
    // The check breaks the transfer of a body that is too long; any other broken transfer is failure enough.
    if (m_status != HttpStatus::Ok && !check.StoppedTheTransfer()) return false;
    // A body stopped as too long comes this far so that the log can say why. If 100 bytes are
    // expected and 101 have come, the status is not Ok, but `StoppedTheTransfer` is true and the
    // check names the mismatch.
    if (!IsAsDescribed(check) || !m_stream->VerifySuccess()) return false;

    // The time is set before the save, so the stream already has it when its file is written.
    if (m_documentIdentifier) m_stream->SetModifiedTime(GetModifiedTime(*m_documentIdentifier).count());
    return !m_saveToDisk || SaveToDisk(m_downloadKey);
}

bool FileDownloadRequestEntry::IsAsDescribed(DownloadCheck& check) const
{
    const UString mismatch = check.FindMismatch();
    if (!mismatch.empty()) {
        ERROR_lprintf("FileDownloadRequestEntry: %s is not the file that the cloud described: %s\n",
                      m_downloadKey.utf8_str(), mismatch.utf8_str());
    }
    return mismatch.empty();
}

void FileDownloadRequestEntry::CompleteDownload()
{
    // This comes after the save, so whoever sees `Complete` also finds the local file, if one was
    // wanted.
    std::exchange(m_stream, nullptr)->SetDownloadState(DownloadState::Complete);
    if (IsDebugFlagSet(DebugFlag::kService)) {
        ERROR_lprintf("[PDM::CloudService] %s: Download succeeded\n", m_downloadKey.utf8_str());
    }
}

void FileDownloadRequestEntry::ReportFailure()
{
    FailDownload();
    // A code of Ok here means that the transfer itself went through, and that the check,
    // `VerifySuccess` or the save failed.
    ERROR_lprintf("FileDownloadRequestEntry failed for %s. Code: %d\n", m_downloadKey.utf8_str(), m_status);
}

UString FileDownloadRequestEntry::FindTicket() const
{
    // Without a document there is no other source, so an empty ticket is returned as it is and
    // `Download` gives up.
    if (!m_ticket.empty() || !m_documentIdentifier) return m_ticket;

    const UString held = Model::DocumentIdentifier::From(m_documentIdentifier).GetDownloadTicket();
    return held.empty() ? GetDownloadTicket() : held;
}

// Needs a document; `FindTicket` returns earlier when there is none.
UString FileDownloadRequestEntry::GetDownloadTicket() const
{
    const JsonResponse response =
        PostForDownloadTicket(OrSessionContext(m_documentIdentifier->GetContextInfo()),
                              JsonValue::Object({{"DownloadTicketInfo", MakeTicketInfos(m_documentIdentifier)}}));
    UString ticket = ReadTicket(response, "downloadTicket");
    if (ticket.empty()) {
        ERROR_lprintf("GetDownloadTicket failed for %s. Code: %d\n", m_documentIdentifier->GetName().utf8_str(),
                      response.status);
    }
    return ticket;
}

int FileDownloadRequestEntry::Fetch(const UString& ticket, DownloadCheck& check)
{
    const UString host = GetFileServiceHost();
    const RequestPath path = RequestPath::ForTicket("downloadFileByTicket", ticket);
    if (!FindObstacle(host, path).empty()) return HttpStatus::NotSent;

    const bool tracing = IsDebugFlagSet(DebugFlag::kService);
    if (tracing) {
        ERROR_lprintf(
            "[PDM::CloudService] FileDownloadRequestEntry request:\n           ticket: %s ==> File Path: %s\n",
            kMaskedTicket, m_downloadKey.utf8_str());
    }
    // `GetResponseStreambuf` relies on the status that `OnResponseHeaders` stores, so the headers
    // must be handled first. `std::bind_front` copies its arguments, and a stream buffer cannot be
    // copied, hence the reference wrappers. The check must outlive `Send`.
    const HttpRequest request{
        .method = HttpMethod::Get,
        .host = host,
        .path = path.GetText(),
        .headers = {DateHeader()},
        .onResponseHeaders = std::bind_front(&FileDownloadRequestEntry::OnResponseHeaders, this, std::cref(check)),
        .getResponseStreambuf =
            std::bind_front(&FileDownloadRequestEntry::GetResponseStreambuf, this, std::ref(check))};
    // This status can differ from the one in the headers: a transfer that breaks after an Ok
    // header does not end as Ok. `Download` overwrites `m_status` with it.
    const int status = Send(request, SignatureStrategy::NoBody).status;
    if (tracing) ERROR_lprintf("[PDM::CloudService] FileDownloadRequestEntry response:\n           Code: %d\n", status);
    return status;
}

void FileDownloadRequestEntry::OnResponseHeaders(const DownloadCheck& check, const HttpResponse& response)
{
    m_status = response.code;
    if (m_status == HttpStatus::NotFound) {
        m_stream->SetDownloadError(ErrorCode::FileNotFound);
    } else if (m_status != HttpStatus::Ok) {
        ERROR_lprintf("HTTP response code %d\n", m_status);
        m_stream->SetDownloadError(ErrorCode::TransferFailed);
    } else {
        m_stream->SetDownloadState(DownloadState::Receiving);
        // A length that the document gives outranks the service's.
        const auto length = check.ExpectsLength() ? std::nullopt : GetContentLength(response);
        // With a document length of 2048 and a header of 1000, `length` is empty and the total
        // stays 2048. Without a document length, it becomes 1000.
        if (length) m_stream->SetTotalSize(*length);
    }
}

std::streambuf* FileDownloadRequestEntry::GetResponseStreambuf(DownloadCheck& check) const
{
    return m_status == HttpStatus::Ok ? &check : nullptr;
}

}  // namespace Quor::Cirrel::Services::Requests
