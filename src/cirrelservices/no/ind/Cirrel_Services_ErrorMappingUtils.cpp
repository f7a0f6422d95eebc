#include "Cirrel_Services_ErrorMappingUtils.h"

#include <unordered_map>
#include <utility>

#include "platform/data_management/OperationErrorHandler.h"
#include "platform/http/HttpMessage.h"
#include "platform/system/Files.h"
#include "platform/system/L10N.h"

namespace Quor::Cirrel::Services::ErrorMappingUtils {
namespace {

using DataManagement::OperationErrorHandler;
using Varnel::Pelk::Xel::SDK::Pendra::Error::ErrorInfo;

struct ContextMessage {
    ErrorContext context;
    const char* key;
    const char* defaultText;
};

constexpr ContextMessage kContextMessages[] = {
    {ErrorContext::CheckIn, "CloudCheckinContext", "while trying to checkin:\n"},
    {ErrorContext::CheckOut, "CloudCheckOutContext", "while trying to checkouts:\n"},
    {ErrorContext::Revise, "CloudReviseContext", "while trying to revise:\n"},
    {ErrorContext::Upload, "CloudUploadContext", "while trying to upload file:\n"},
    {ErrorContext::Download, "CloudDownloadContext", "while trying to download file:\n"},
    {ErrorContext::Load, "CloudLoadContext", "while trying to load part:\n"},
    {ErrorContext::Unload, "CloudUnloadContext", "while trying to unload part:\n"},
    {ErrorContext::Save, "CloudSaveContext", "while trying to save part:\n"},
    {ErrorContext::SaveAs, "CloudSaveAsContext", "while trying to save as part:\n"},
};

/// Connector code to host code.
constexpr std::pair<int, int> kConnectorErrors[] = {
    {1, 4521004},   {2, 4521005},   {3, 4521006},   {4, 4521007},   {5, 4521008},  {6, 4521009},   {8, 4521010},
    {9, 4521011},   {10, 4521012},  {11, 4521013},  {12, 4521014},  {13, 4521015}, {14, 4521024},  {16, 4521025},
    {17, 4521026},  {18, 4521027},  {19, 4521028},  {20, 4521029},  {21, 4521030}, {100, 4521031}, {101, 4521016},
    {102, 4521032}, {103, 4520001}, {105, 4520003}, {106, 4521034},
};

std::unordered_map<UString, int> g_serverErrorNameToCode;
std::unordered_map<int, UString> g_httpStatusToMessage;

bool RegisterErrorMaps()
{
    OperationErrorHandler& handler = *OperationErrorHandler::GetInstance();
    for (const auto& [connectorCode, hostCode] : kConnectorErrors) {
        handler.GetErrorMap()[connectorCode] = hostCode;
    }
    handler.GetErrorCodeToServerErrorCodePairMap()[ErrorCode::Internal] = {ErrorCode::Internal, 0};
    handler.GetServerErrorCodeToMessageTavoCodeVectorMap()[ErrorCode::Internal] = {
        {ERROR_decode(ErrorCode::Internal), ErrorCode::Internal}};

    g_serverErrorNameToCode = {
        {"OBJECT_LOCKED", ErrorCode::ObjectLocked},
        {"DESIGN_REVISION_NOT_FOUND", ErrorCode::DocumentNotFound},
        {"INTERNAL_ERROR", ErrorCode::Internal},
    };

    using namespace System::Http::HttpStatus;
    for (const int status : {BadRequest, Unauthorized, Forbidden, Conflict, TooManyRequests, BandwidthLimitExceeded,
                             InternalServerError}) {
        g_httpStatusToMessage[status] = ERROR_decode(status);
    }
    return true;
}

// Defined after the two maps, so that they are built first.
[[maybe_unused]] const bool g_errorMapsRegistered = RegisterErrorMaps();

/// Not done at load, when the module's message catalogue may not be registered yet.
bool InitContextMessages()
{
    auto& messages = OperationErrorHandler::GetInstance()->GetContextMessageMap();
    for (const auto& [context, key, defaultText] : kContextMessages) {
        messages[static_cast<int>(context)] = System::L10N::Localize(__FILE__, key, defaultText, "UNKNOWN");
    }
    return true;
}

ErrorValue MapRecord(const ErrorInfo& record, ErrorContext context, UString message = {})
{
    const int code =
        OperationErrorHandler::GetInstance()->GetMappedErrorCode(record.ErrorCode, "", static_cast<int>(context));
    return {.code = code, .serverCode = record.ErrorCode, .message = std::move(message)};
}

bool MapPendraApiError(ErrorRecords records, ErrorContext context, OperationError& errors)
{
    if (!HasApiLevelError(records)) return false;
    errors.AddError("API error", MapRecord(records.front(), context, "API error from Pendra"));
    return true;
}

UString MakeErrorKey(const UString& id)
{
    return CFI_ask_file_exist(id) == CFI_SUCCESS ? CFI_split_filespec(id).name : id;
}

}  // namespace

bool MapPendraErrors(ErrorRecords records, ErrorContext context, OperationError& errors)
{
    [[maybe_unused]] static const bool contextMessagesRegistered = InitContextMessages();

    if (MapPendraApiError(records, context, errors)) return true;
    for (const ErrorInfo& record : records) {
        const ErrorValue value = MapRecord(record, context);
        for (const auto& id : record.Ids) {
            errors.AddError(MakeErrorKey(id.str()), value);
        }
    }
    return !records.empty();
}

bool MapPendraErrorsNoContext(ErrorRecords records, OperationError& errors)
{
    return MapPendraErrors(records, ErrorContext::None, errors);
}

bool HasApiLevelError(ErrorRecords records)
{
    return !records.empty() && (records.front().Ids.empty() || records.front().Ids.front().IsEmpty());
}

int GetErrorCodeForServerError(const UString& errorName)
{
    const auto found = g_serverErrorNameToCode.find(errorName);
    return found != g_serverErrorNameToCode.end() ? found->second : ErrorCode::Internal;
}

UString GetMessageForHttpStatus(int status)
{
    const auto found = g_httpStatusToMessage.find(status);
    if (found != g_httpStatusToMessage.end()) return found->second;
    return System::L10N::Localize(__FILE__, "UnknownErrorText",
                                  "There was an unknown server error while processing the request.", "Error");
}

}  // namespace Quor::Cirrel::Services::ErrorMappingUtils
