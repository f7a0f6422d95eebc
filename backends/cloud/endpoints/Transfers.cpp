#include "backends/cloud/Digest.h"
#include "backends/cloud/Text.h"
#include "backends/cloud/endpoints/Endpoint.h"
#include "backends/cloud/state/Blob.h"

namespace LocalCloud {

namespace {

/// The file that an element of a ticket request names, if its stamp is current.
const File& GetCurrentFile(const Call& call, const Json& info)
{
    const File& file = call.state.store.GetFile(info.at("urn"));
    RequireStamp(file.urn, file.stamp, info.at("consistencyStamp"));
    return file;
}

constexpr auto kDownloadTicketsShape = R"({"DownloadTicketInfo": [{"urn": "name", "consistencyStamp": "string"}]})";

Answer GetDownloadTickets(const Call& call, const Json& input)
{
    return call.ForEach(input.at("DownloadTicketInfo"), [&](const Json& info) -> Json {
        call.GetDesign(call.state.store.GetOwner(info.at("urn")).urn);
        return {{"downloadTicket", call.state.tickets.IssueDownload(GetCurrentFile(call, info))}};
    });
}

constexpr auto kUploadTicketsShape = R"({
    "uploadTicketInfos": [{"urn": "name", "consistencyStamp": "string"}], "maxBytes?": "count"})";

Answer GetUploadTickets(const Call& call, const Json& input)
{
    const auto maxBytes = input.value<std::int64_t>("maxBytes", 0);
    return call.ForEach(input.at("uploadTicketInfos"), [&](const Json& info) -> Json {
        call.GetWritableDesign(call.state.store.GetOwner(info.at("urn")).urn);
        return {{"uploadTicket", call.state.tickets.IssueUpload(GetCurrentFile(call, info), maxBytes)}};
    });
}

Answer DownloadFile(const Call& call, const Json&)
{
    const DownloadTicket& ticket = call.state.tickets.GetDownload(call.parameters.at("ticket"));
    const File& file = call.state.store.GetFile(ticket.fileUrn);
    const std::shared_ptr<const Blob> content = ticket.version.value_or(file.blob);
    Require(content != nullptr, kNotFound,
            ticket.version ? "The document had not been uploaded when the ticket was issued"
                           : "The document has never been uploaded");
    return {.file = content};
}

/// The path's ticket, if the caller may write `length` bytes with it.
UploadTicket& GetTicket(const Call& call, std::int64_t length)
{
    UploadTicket& ticket = call.state.tickets.GetUpload(call.parameters.at("ticket"));
    RequireNoForeignLock(call.state.store.GetOwner(ticket.fileUrn), call.user);
    Require(ticket.maxBytes == 0 || length <= ticket.maxBytes, kTooLarge, "The content exceeds the ticket's maxBytes");
    return ticket;
}

/// The multipart upload that `input` names, if it has not ended.
Multipart& GetOpenMultipart(const Call& call, const Json& input)
{
    std::optional<Multipart>& upload = GetTicket(call, 0).multipart;
    Require(upload && input.at("uploadId") == upload->uploadId && input.at("fileKey") == upload->fileKey, kNotFound,
            "The ticket has no upload with this uploadId and fileKey");
    Require(upload->fileTag.empty(), kInvalidRequest, "The multipart upload has ended");
    return *upload;
}

void RequireAsStarted(const Multipart& upload, const Json& length, const Json& md5)
{
    Require(length == upload.length && md5 == upload.md5, kContentMismatch,
            "Length or MD5 differ from those at the start of the multipart upload");
}

void RequireBodyAsAnnounced(const Call& call, const Json& length, const Json& contentType)
{
    Require(length == call.body.Remaining(), kContentMismatch, "The body does not have the announced length");
    Require(contentType == call.request.Header("Content-Type"), kInvalidRequest,
            "The body does not have the announced content type");
}

std::int64_t PartCount(std::int64_t length, std::int64_t chunkSize)
{
    return (length - 1) / chunkSize + 1;
}

constexpr auto kStartShape = R"({"contentType": "name", "filename": "name", "fileLength": "count", "fileMd5": "name"})";

Answer StartMultipart(const Call& call, const Json& input)
{
    const Multipart upload{NewId(), NewId(), input.at("contentType"), input.at("fileLength"), input.at("fileMd5")};
    Require(upload.length > 0, kInvalidRequest, "Empty content has no parts");
    GetTicket(call, upload.length).multipart = upload;
    return {{{"uploadId", upload.uploadId}, {"fileKey", upload.fileKey}, {"contentType", upload.contentType}}};
}

void RequirePartFits(const Multipart& upload, const Json& part)
{
    const std::int64_t chunkSize = part.at("chunkSize");
    Require(chunkSize > 0 && (upload.chunkSize == 0 || upload.chunkSize == chunkSize), kInvalidRequest,
            "chunkSize must be positive and the same in all parts");
    const std::int64_t index = part.at("partIndex");
    const std::int64_t count = PartCount(upload.length, chunkSize);
    Require(index >= 1 && index <= count && part.at("totalParts") == count && part.at("isLastPart") == (index == count),
            kInvalidRequest, "partIndex, totalParts and isLastPart do not fit the file's length");
    Require(part.at("partSize") == std::min(chunkSize, upload.length - (index - 1) * chunkSize), kContentMismatch,
            "partSize does not fit the part's place in the file");
}

constexpr auto kPartShape = R"({
    "uploadId": "name", "fileKey": "name", "chunkSize": "count", "partIndex": "count", "partSize": "count",
    "partMd5": "name", "isLastPart": "boolean", "totalParts": "count"})";

Answer UploadPart(const Call& call, const Json& input)
{
    std::unique_lock lock(call.state.mutex);
    RequireBodyAsAnnounced(call, input.at("partSize"), GetOpenMultipart(call, input).contentType);
    lock.unlock();

    Md5 md5;
    call.body.Read([&](std::string_view piece) { md5.Add(piece); });
    Require(input.at("partMd5") == md5.Finish(), kContentMismatch, "The part does not have the announced MD5");

    lock.lock();
    Multipart& upload = GetOpenMultipart(call, input);
    RequirePartFits(upload, input);
    upload.chunkSize = input.at("chunkSize");
    const std::string& key = upload.partKeys[input.at("partIndex")] = NewId();
    return {{{"uploadedKey", {{"partIndex", input.at("partIndex")}, {"partKey", key}}}}};
}

constexpr auto kEndShape = R"({
    "uploadId": "name", "fileKey": "name", "fileLength": "count", "fileMd5": "name",
    "uploadedKeys": [{"partIndex": "count", "partKey": "name"}]})";

Answer EndMultipart(const Call& call, const Json& input)
{
    Multipart& upload = GetOpenMultipart(call, input);
    RequireAsStarted(upload, input.at("fileLength"), input.at("fileMd5"));
    Require(upload.chunkSize > 0 && std::ssize(upload.partKeys) == PartCount(upload.length, upload.chunkSize),
            kContentMismatch, "Not every part has been uploaded");

    std::map<std::int64_t, std::string> listed;
    for (const Json& key : input.at("uploadedKeys")) {
        listed[key.at("partIndex")] = key.at("partKey");
    }
    Require(listed == upload.partKeys && listed.size() == input.at("uploadedKeys").size(), kContentMismatch,
            "uploadedKeys must list every part once, with its key");
    upload.fileTag = NewId();
    return {{{"cloudKey", upload.fileTag}}};
}

/// The file that a final upload may replace. Under the state's lock.
File& GetUploadTarget(const Call& call, const Json& input)
{
    const UploadTicket& ticket = GetTicket(call, input.at("length"));
    if (const auto& upload = ticket.multipart; upload || input.contains("fileKey") || input.contains("fileTag")) {
        Require(
            upload && Optional(input, "fileKey") == upload->fileKey && Optional(input, "fileTag") == upload->fileTag,
            kInvalidRequest, "fileKey and fileTag must be those of the ticket's ended multipart upload");
        RequireAsStarted(*upload, input.at("length"), input.at("md5"));
    }
    return call.state.store.GetFile(ticket.fileUrn);
}

constexpr auto kUploadShape = R"({
    "filename": "name", "length": "count", "md5": "name", "contentType": "name", "fileKey?": "name", "fileTag?": "name"})";

Answer UploadFile(const Call& call, const Json& input)
{
    RequireBodyAsAnnounced(call, input.at("length"), input.at("contentType"));
    std::unique_lock lock(call.state.mutex);
    GetUploadTarget(call, input);
    lock.unlock();

    auto blob = Blob::Write(call.state.dataFolder, [&](const Sink& sink) { call.body.Read(sink); });
    Require(input.at("md5") == blob->Checksum(), kContentMismatch, "The content does not have the announced MD5");

    // Checked again: the ticket may have been spent, or the design locked, while the content arrived.
    const std::scoped_lock commit(call.state.mutex);
    blob = SetContent(GetUploadTarget(call, input), blob, call.user);
    call.state.tickets.SpendUpload(call.parameters.at("ticket"));
    return {.status = kNoContent};
}

}  // namespace

std::vector<Endpoint> TransferEndpoints()
{
    return {
        {"/design/{type}/{space}/{container}/getDownloadTickets", GetDownloadTickets, kDownloadTicketsShape},
        {.path = "/design/{type}/{space}/{container}/getUploadTickets",
         .handler = GetUploadTickets,
         .shape = kUploadTicketsShape,
         .needsDate = false},
        {"/dss/ticket/downloadFileByTicket/{ticket}", DownloadFile, nullptr, Strategy::NoBody, "GET"},
        {"/dss/ticket/startMultipartUploadWithTicket/{ticket}", StartMultipart, kStartShape},
        {"/dss/ticket/multipartUploadWithTicket/{ticket}", UploadPart, kPartShape, Strategy::Streamed},
        {"/dss/ticket/endMultipartUploadWithTicket/{ticket}", EndMultipart, kEndShape},
        {"/dss/ticket/uploadFileByTicket/{ticket}", UploadFile, kUploadShape, Strategy::Streamed},
    };
}

}  // namespace LocalCloud
