#include "backends/cloud/http/Connection.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <optional>

#include <httplib.h>
#include <poll.h>
#include <sys/sendfile.h>
#include <sys/socket.h>

#include "backends/cloud/Descriptor.h"
#include "backends/cloud/state/Blob.h"

// cpp-httplib parses and writes the heads; the bodies and the socket are handled here. Its own server loop moves
// bodies in 4 KiB pieces, cannot reset a connection, and sits out the keep-alive time of idle ones when it stops.
namespace LocalCloud {

namespace {

constexpr std::size_t kBufferSize = std::size_t{256} * 1024;
constexpr int kNoContent = 204;
constexpr int kLengthRequired = 411;
constexpr std::int64_t kAppendedJunk = 1000;
// An endless body must still end, for a client that reads without limit.
constexpr std::int64_t kMostEndlessJunk = std::int64_t{4} << 30;
constexpr std::chrono::seconds kMostJunkTime{60};
constexpr char kJunk = '#';

void Invert(std::string& bytes)
{
    std::ranges::transform(bytes, bytes.begin(), [](char byte) { return static_cast<char>(~byte); });
}

/// A blocking socket with a read buffer.
class Wire : public httplib::Stream {
public:
    explicit Wire(int socket) : m_socket(socket) {}

    /// Up to `limit` bytes, valid until the next call; none when the connection has ended.
    std::string_view Take(std::size_t limit)
    {
        if (m_unread.empty()) {
            const ssize_t count = TEMP_FAILURE_RETRY(::recv(m_socket, m_buffer.get(), kBufferSize, 0));
            m_unread = {m_buffer.get(), static_cast<std::size_t>(std::max<ssize_t>(count, 0))};
        }
        const std::string_view piece = m_unread.substr(0, limit);
        m_unread.remove_prefix(piece.size());
        return piece;
    }

    bool Send(std::string_view bytes) const
    {
        while (!m_reset && !bytes.empty()) {
            const ssize_t count = TEMP_FAILURE_RETRY(::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL));
            if (count < 0) return false;
            bytes.remove_prefix(count);
        }
        return !m_reset;
    }

    bool SendInverted(std::string bytes) const
    {
        Invert(bytes);
        return Send(bytes);
    }

    bool SendFile(const std::filesystem::path& path, off_t length, bool inverted) const
    {
        const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (inverted) return SendInvertedFile(file.Get(), length);
        for (off_t sent = 0; sent < length;) {
            if (TEMP_FAILURE_RETRY(::sendfile(m_socket, file.Get(), &sent, length - sent)) <= 0) return false;
        }
        return true;
    }

    /// False when the connection breaks, or the client has not taken them all within kMostJunkTime.
    bool SendJunk(std::int64_t count) const
    {
        static const std::string junk(kBufferSize, kJunk);
        const auto deadline = std::chrono::steady_clock::now() + kMostJunkTime;
        while (count > 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            // Waits here rather than in send, so that a client that stops reading cannot outlast the deadline.
            pollfd writable{.fd = m_socket, .events = POLLOUT};
            if (::poll(&writable, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
            const std::size_t size = std::min<std::int64_t>(count, kBufferSize);
            const ssize_t sent = ::send(m_socket, junk.data(), size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && errno != EAGAIN && errno != EINTR) return false;
            count -= std::max<ssize_t>(sent, 0);
        }
        return true;
    }

    /// Sends nothing more, and makes closing the socket a reset.
    void Reset()
    {
        // Without a first line, libcurl takes a reused connection for stale and silently sends the request again.
        Send("HTTP/1.1 200 OK\r\n");
        const linger abort{.l_onoff = 1, .l_linger = 0};
        ::setsockopt(m_socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        m_reset = true;
    }

    ssize_t read(char* bytes, std::size_t size) override { return static_cast<ssize_t>(Take(size).copy(bytes, size)); }
    ssize_t write(const char* bytes, std::size_t size) override
    {
        return Send({bytes, size}) ? static_cast<ssize_t>(size) : -1;
    }
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return m_socket; }

private:
    bool SendInvertedFile(int file, off_t length) const
    {
        std::string piece;
        for (off_t done = 0; done < length; done += std::ssize(piece)) {
            piece.resize(std::min<off_t>(kBufferSize, length - done));
            const ssize_t count = TEMP_FAILURE_RETRY(::pread(file, piece.data(), piece.size(), done));
            if (count <= 0) return false;
            piece.resize(count);
            Invert(piece);
            if (!Send(piece)) return false;
        }
        return true;
    }

    const int m_socket;
    const std::unique_ptr<char[]> m_buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
    std::string_view m_unread;
    bool m_reset = false;
};

class WireBody : public Body {
public:
    WireBody(Wire& wire, std::int64_t length) : m_wire(wire), m_remaining(length) {}

    std::int64_t Remaining() const override { return m_remaining; }

    void Read(const Sink& sink) override
    {
        while (m_remaining > 0) {
            const std::string_view piece = m_wire.Take(m_remaining);
            if (piece.empty()) throw std::runtime_error("The connection ended inside the body");
            m_remaining -= std::ssize(piece);
            sink(piece);
        }
    }

private:
    Wire& m_wire;
    std::int64_t m_remaining;
};

RequestHead HeadOf(const httplib::Request& request)
{
    RequestHead head{
        .method = request.method, .target = request.target, .jsonParameter = request.get_param_value("json")};
    for (const auto& header : request.headers) {
        const bool addedByHttplib = header.first.starts_with("REMOTE_") || header.first.starts_with("LOCAL_");
        if (!addedByHttplib) head.headers.emplace_back(header);
    }
    return head;
}

std::int64_t BodyLength(const Reply& reply)
{
    if (reply.status == kNoContent) return 0;
    return reply.file ? reply.file->Length() : std::ssize(reply.text);
}

/// How a body goes out: what its head announces, and what follows the head.
struct Framing {
    std::optional<std::int64_t> announced;  ///< The Content-Length; none when only the close ends the body.
    std::int64_t sent = 0;                  ///< Of the body's own bytes, from its start.
    bool inverted = false;
    std::int64_t junk = 0;  ///< Bytes that follow those.
    bool keepsAlive = true;
    /// The head says so, lest a client reuse the connection and take what is left of the body for the next reply.
    bool saysClose = false;
};

Framing FramingOf(const Reply& reply)
{
    const std::int64_t length = BodyLength(reply);
    if (reply.delivery == Reply::Delivery::HalfBody) {
        return {.announced = length, .sent = length / 2, .keepsAlive = false};
    }
    if (!reply.change) return {length, length};
    switch (*reply.change) {
    case BodyChange::Half: return {length / 2, length / 2};
    case BodyChange::Appended: return {.announced = length + kAppendedJunk, .sent = length, .junk = kAppendedJunk};
    case BodyChange::LengthBelow:
        return {.announced = length / 2, .sent = length, .keepsAlive = false, .saysClose = true};
    case BodyChange::OtherBytes: return {.announced = length, .sent = length, .inverted = true};
    case BodyChange::Endless: return {.sent = length, .junk = kMostEndlessJunk, .keepsAlive = false, .saysClose = true};
    }
    return {length, length};
}

class Connection : private httplib::Server {
public:
    Connection(int socket, const RequestHandler& handler) : m_wire(socket), m_handler(handler)
    {
        set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
            return HandlerResponse::Handled;
        });
        set_post_routing_handler([this](const auto&, httplib::Response& response) {
            response.headers.erase("Keep-Alive");
            if (!m_reply) return;
            // cpp-httplib gives a head without a length "Content-Length: 0".
            if (!m_framing.announced) response.headers.erase("Content-Length");
            if (m_framing.saysClose) {
                response.headers.erase("Connection");
                response.set_header("Connection", "close");
            }
        });
    }

    /// False when the connection cannot carry another request.
    bool ServeOne()
    {
        m_reply.reset();
        bool closed = false;
        return process_request(m_wire, false, closed, nullptr) && m_reply && SendBody(*m_reply, m_framing) && !closed;
    }

private:
    void Answer(const httplib::Request& request, httplib::Response& response)
    {
        if (request.has_header("Transfer-Encoding")) {
            response.status = kLengthRequired;
            return;
        }
        Reply reply = Handle(request);
        if (reply.delivery == Reply::Delivery::Reset ||
            (reply.delivery == Reply::Delivery::HalfBody && BodyLength(reply) == 0)) {
            m_wire.Reset();
            return;
        }
        m_framing = FramingOf(reply);
        response.status = reply.status;
        if (m_framing.announced) response.set_header("Content-Length", std::to_string(*m_framing.announced));
        if (!reply.contentType.empty()) response.set_header("Content-Type", reply.contentType);
        m_reply = std::move(reply);
    }

    Reply Handle(const httplib::Request& request)
    {
        try {
            WireBody body(m_wire, request.has_header("Content-Length")
                                      ? std::stoll(request.get_header_value("Content-Length"))
                                      : 0);
            Reply reply = m_handler(HeadOf(request), body);
            // A client that is still sending would miss an early answer.
            body.Read([](std::string_view) {});
            return reply;
        } catch (const std::exception&) {
            return {.delivery = Reply::Delivery::Reset};
        }
    }

    bool SendBody(const Reply& reply, const Framing& framing) const
    {
        const std::string_view text = std::string_view(reply.text).substr(0, framing.sent);
        const bool sent = reply.file         ? m_wire.SendFile(reply.file->Path(), framing.sent, framing.inverted)
                          : framing.inverted ? m_wire.SendInverted(std::string(text))
                                             : m_wire.Send(text);
        return sent && m_wire.SendJunk(framing.junk) && framing.keepsAlive;
    }

    Wire m_wire;
    const RequestHandler& m_handler;
    std::optional<Reply> m_reply;  ///< Its head has been written and its body is due.
    Framing m_framing;             ///< Of m_reply.
};

/// Has cpp-httplib build its function-local statics. ThreadSanitizer cannot see their guards inside the prebuilt
/// library, and would take two concurrent first requests for a race.
void ServeFirstRequest()
{
    std::array<int, 2> ends{};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) return;
    const Descriptor client(ends[0]);
    const Descriptor server(ends[1]);

    const RequestHandler handler = [](const RequestHead&, Body&) { return Reply{.status = kNoContent}; };
    if (Wire(client.Get()).Send("GET /?json=1 HTTP/1.1\r\n\r\n")) Connection(server.Get(), handler).ServeOne();
}

}  // namespace

void ServeConnection(int socket, const RequestHandler& handler)
{
    static std::once_flag first;
    std::call_once(first, ServeFirstRequest);

    Connection connection(socket, handler);
    while (connection.ServeOne()) {
    }
}

}  // namespace LocalCloud
