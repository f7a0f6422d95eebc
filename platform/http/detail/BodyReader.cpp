#include "platform/http/detail/BodyReader.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "platform/http/detail/RequestFailure.h"
#include "platform/system/Files.h"

namespace Quor::System::Http {
namespace {

CallbackBody AsCallbackBody(std::monostate /*none*/)
{
    return {};
}

CallbackBody AsCallbackBody(const CallbackBody& body)
{
    return body;
}

CallbackBody AsCallbackBody(const UString& text)
{
    return {std::ssize(text.str()), [&text](char* buffer, std::size_t size, std::size_t count, std::int64_t position) {
                return text.str().copy(buffer, size * count, position);
            }};
}

CallbackBody AsCallbackBody(const FileBody& body)
{
    const auto file = std::make_shared<std::ifstream>();
    if (CFI_is_file(body.path)) file->open(body.path.str(), std::ios::binary);
    if (!file->is_open()) throw RequestFailure(HttpStatus::BrokenTransfer, "The file to send cannot be opened");

    return {body.length, [file](char* buffer, std::size_t size, std::size_t count, std::int64_t position) {
                file->seekg(position).read(buffer, static_cast<std::streamsize>(size * count));
                return static_cast<std::size_t>(file->gcount());
            }};
}

}  // namespace

BodyReader::BodyReader(const HttpRequest& request)
    : m_body(std::visit([](const auto& body) { return AsCallbackBody(body); }, request.body))
{
    if (m_body.length < 0) throw RequestFailure(HttpStatus::BadRequest, "The body has a negative length");
}

std::size_t BodyReader::Read(std::span<char> buffer)
{
    if (m_position >= m_body.length) return 0;

    const std::size_t wanted = std::min<std::size_t>(buffer.size(), m_body.length - m_position);
    const std::size_t copied = m_body.read(buffer.data(), 1, wanted, m_position);
    if (copied == 0 || copied > wanted) {
        throw RequestFailure(HttpStatus::BrokenTransfer, "The body cannot be read to its announced length");
    }
    m_position += static_cast<std::int64_t>(copied);
    return copied;
}

}  // namespace Quor::System::Http
