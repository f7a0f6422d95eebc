#pragma once

#include <span>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/http/HttpMessage.h"

namespace Quor::System::Http {

/// Gathers a response as it arrives and serves the request's response callbacks, whose exceptions it lets through. Its
/// own failures are thrown as `RequestFailure`.
class ResponseWriter {
public:
    /// `request` must outlive the writer.
    explicit ResponseWriter(const HttpRequest& request) : m_request(request) {}

    /// Takes one line of the head of a response with that status: the status line, a header or the final blank line.
    void AddHeadLine(int status, std::string_view line);
    void AddBody(std::span<const char> bytes);

    /// The response, once the server has ended it.
    HttpResponse Finish();

private:
    void EndHead(int status);
    bool HasHead() const { return m_response.code != HttpStatus::NotSent; }

    const HttpRequest& m_request;
    HttpResponse m_response;
    std::streambuf* m_stream = nullptr;
    std::string m_body;  ///< Takes the body when there is no stream, up to 64 MiB.
};

}  // namespace Quor::System::Http
