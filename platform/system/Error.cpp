/*
 * Turns error numbers into text for the user and standard exceptions into host errors. Convert
 * takes its code from CodeOf, and a handler can then ask ShouldRethrow whether to pass the error
 * on or finish it with Handle.
 */
#include "platform/system/Error.h"

#include <new>

#include "platform/system/Log.h"

namespace Quor {
namespace {

constexpr int kOutOfMemory = 12;

// The host keeps this range for what the sync connector reports.
constexpr int kFirstConnectorCode = 4520001;
// Both ends belong to the range. It serves only codes without a text of their own.
constexpr int kLastConnectorCode = 4521999;

struct ErrorText {
    int code;
    const char* text;
};

// Host codes and HTTP statuses share this table and the first match wins, so no number may stand
// for both.
constexpr ErrorText kErrorTexts[] = {
    {ErrorCode::None, "No error."},
    {kOutOfMemory, "There is not enough memory."},
    {ErrorCode::TransferFailed, "The file could not be transferred."},
    {ErrorCode::FileNotFound, "The file was not found."},
    {ErrorCode::FileUnreadable, "The file could not be read."},
    {ErrorCode::ObjectLocked, "The object is checked out."},
    {ErrorCode::DocumentNotFound, "The document was not found."},
    {ErrorCode::SavePending, "An earlier save of the part has not been synchronised yet."},
    {ErrorCode::LoginFailed, "Signing in failed."},
    {ErrorCode::ConnectorNotRunning, "The sync connector is not running."},
    {ErrorCode::Internal, "An internal error occurred in the cloud service."},

    // HTTP statuses.
    {400, "The server could not understand the request."},
    {401, "The server did not accept the credentials."},
    {403, "You do not have permission for this operation."},
    {409, "The request conflicts with a change on the server."},
    {429, "The server has received too many requests. Try again later."},
    {500, "The server failed while processing the request."},
    {509, "The server's bandwidth limit has been exceeded."},
};

int CodeOf(const std::exception& exception)
{
    // Tested first, so that a host error keeps its code. Of the others, only std::bad_alloc has a
    // code of its own.
    if (const auto* hostError = dynamic_cast<const Error::Exception*>(&exception)) return hostError->GetCode();
    return dynamic_cast<const std::bad_alloc*>(&exception) != nullptr ? kOutOfMemory : ErrorCode::Internal;
}

}  // namespace

UString ERROR_decode(int code)
{
    // Exact texts go before the connector's range: 4520002 gives "The object is checked out.",
    // 4520003 the connector's text, and 404, which has no row, the general one.
    for (const ErrorText& known : kErrorTexts) {
        if (known.code == code) return known.text;
    }
    if (code >= kFirstConnectorCode && code <= kLastConnectorCode) {
        return System::Format("The sync connector could not complete the operation (error %d).", code);
    }
    return System::Format("The operation failed (error %d).", code);
}

namespace Error {

Exception::Exception(int code, const UString& message, std::source_location where)
    : std::runtime_error(message.str()), m_code(code), m_where(where)
{}

Exception::~Exception() = default;

bool Exception::ShouldRethrow() const
{
    return m_code == kOutOfMemory;
}

void Exception::Rethrow() const
{
    // Throws a copy, so it also works outside a catch block, where a bare `throw` would end the
    // process.
    throw Exception(*this);
}

void Exception::Handle() const
{
    ERROR_lprintf("%s:%u: Error %d: %s\n", m_where.file_name(), m_where.line(), m_code, what());
}

Exception Severe::Convert(const std::exception& exception, std::source_location where)
{
    // Keeps only the code and the message. A host error's earlier source position gives way to
    // `where`.
    return {CodeOf(exception), exception.what(), where};
}

}  // namespace Error
}  // namespace Quor
