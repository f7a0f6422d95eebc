#include "platform/http/detail/ResponseWriter.h"

#include <utility>

#include "platform/http/detail/RequestFailure.h"

namespace Quor::System::Http {
namespace {

constexpr const char* kStreamRefused = "The response cannot be stored";
/// Far beyond any answer that is not a file, which goes to a stream. A body without end must not take all memory.
constexpr std::size_t kMostHeldBytes = std::size_t{64} << 20;

UString Trim(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return UString(text.substr(first, text.find_last_not_of(kBlanks) + 1 - first));
}

}  // namespace

void ResponseWriter::AddHeadLine(int status, std::string_view line)
{
    const bool isInterim = status < HttpStatus::Ok;
    const bool isTrailer = HasHead();
    if (isInterim || isTrailer || line.starts_with("HTTP/")) return;

    if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        m_response.headers.push_back({Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
    } else if (line == "\r\n" || line == "\n") {
        EndHead(status);
    }
}

void ResponseWriter::EndHead(int status)
{
    m_response.code = status;
    if (m_request.onResponseHeaders) m_request.onResponseHeaders(m_response);
    if (m_request.getResponseStreambuf) m_stream = m_request.getResponseStreambuf();
}

void ResponseWriter::AddBody(std::span<const char> bytes)
{
    if (m_stream == nullptr) {
        if (m_body.size() + bytes.size() > kMostHeldBytes) {
            throw RequestFailure(HttpStatus::BrokenTransfer, "The response is too long to be held");
        }
        m_body.append(bytes.data(), bytes.size());
    } else if (m_stream->sputn(bytes.data(), std::ssize(bytes)) != std::ssize(bytes)) {
        throw RequestFailure(HttpStatus::BrokenTransfer, kStreamRefused);
    }
}

HttpResponse ResponseWriter::Finish()
{
    // libcurl takes a connection that closes amid the headers for a complete answer.
    if (!HasHead()) throw RequestFailure(HttpStatus::BrokenTransfer, "The response ends within its headers");
    if (m_stream != nullptr && m_stream->pubsync() != 0) {
        throw RequestFailure(HttpStatus::BrokenTransfer, kStreamRefused);
    }
    m_response.body = std::move(m_body);
    return std::move(m_response);
}

}  // namespace Quor::System::Http
