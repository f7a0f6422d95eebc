// The HTTP client against a peer that each test plays by hand, byte for byte.

#include <future>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/platform/HttpFixture.h"

namespace Quor::System::Http {
namespace {

using namespace std::chrono_literals;

// The blank line that ends a request's head. A peer that reads up to it leaves the body, if there
// is one, unread in the socket.
constexpr const char* kEndOfHead = "\r\n\r\n";
constexpr const char* kAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

/// More than the sockets can hold, so that an upload cannot end unless the peer reads it.
CallbackBody HugeBody()
{
    // The size is 2^30 = 1,073,741,824 bytes, which still fits an int. The callback fills whatever
    // buffer it is offered and ignores the position, so the body never exists as a whole.
    return {1 << 30, [](char* buffer, std::size_t size, std::size_t count, std::int64_t /*position*/) {
                std::fill_n(buffer, size * count, 'x');
                return size * count;
            }};
}

// Owns one descriptor and closes it when it goes. Accept returns a temporary, which C++17 builds
// in place, so the type needs neither copy nor move.
class Socket : public INonTransferable {
public:
    explicit Socket(int descriptor = socket(AF_INET, SOCK_STREAM, 0)) : m_descriptor(descriptor)
    {
        // Bounds accept as well as recv, so a client that never connects or never sends makes a
        // test fail after 20 seconds instead of hanging it.
        const timeval patience{.tv_sec = 20};
        setsockopt(m_descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    ~Socket() override { close(m_descriptor); }

    /// Takes a free loopback port and returns it with its address.
    std::string Bind() const
    {
        // The port stays zero, which lets the system choose one. getsockname then reads back the
        // choice, in network byte order.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&address), &size);
        return "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }

    void Listen() const { listen(m_descriptor, SOMAXCONN); }
    Socket Accept() const { return Socket(accept(m_descriptor, nullptr, nullptr)); }

    /// Whether `end` arrived.
    bool ReadUntil(const std::string& end) const
    {
        // Reads byte by byte so that nothing after `end` is taken from the socket. A closed
        // connection (0) or a timeout (-1) also ends the loop, and the result is then false.
        std::string text;
        for (char byte = 0; !text.ends_with(end) && recv(m_descriptor, &byte, 1, 0) == 1;) {
            text += byte;
        }
        return text.ends_with(end);
    }

    // Without MSG_NOSIGNAL, writing to a client that has already hung up would raise SIGPIPE and
    // kill the test process.
    void Write(const std::string& bytes) const { send(m_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // Ends one direction only: the client sees the end of the answer. A close with request bytes
    // still unread would reset the connection instead.
    void EndWriting() const { shutdown(m_descriptor, SHUT_WR); }
    int Descriptor() const { return m_descriptor; }

private:
    int m_descriptor;
};

class HttpFaultTest : public HttpFixture {
protected:
    HttpFaultTest() { m_listener.Listen(); }

    std::future<HttpResponse> Post(decltype(HttpRequest::body) body = {}) const
    {
        const HttpRequest request{
            .method = HttpMethod::Post, .host = "http://" + m_address, .path = "/", .body = std::move(body)};
        // The request is copied into the task because the local one is gone when Post returns. The
        // task also uses the fixture, which must outlive it; the destructor of a future from
        // std::async waits for that.
        return std::async(std::launch::async, [this, request] { return Send(request); });
    }

    /// What the client makes of these bytes, after which the peer has no more.
    HttpResponse ResponseTo(const std::string& answer, decltype(HttpRequest::body) body = {}) const
    {
        auto response = Post(std::move(body));
        const Socket peer = m_listener.Accept();
        EXPECT_TRUE(peer.ReadUntil(kEndOfHead));
        peer.Write(answer);
        peer.EndWriting();
        return response.get();
    }

    Socket m_listener;
    // Declared after the listener, which it binds. The constructor's body runs after both, so
    // listening starts on the bound port.
    std::string m_address = m_listener.Bind();
};

TEST_F(HttpFaultTest, ARefusedOrUnansweredConnectionIsNoConnection)
{
    m_timeout = 100ms;
    // Bound but not listening: the port is taken, so nobody else can answer there, and a
    // connection is refused.
    const Socket notListening;

    EXPECT_EQ(Send({.host = "http://" + notListening.Bind(), .path = "/"}).code, HttpStatus::NoConnection);
    // The system completes the TCP connection from the listener's backlog, but no one answers the
    // TLS handshake, so the timeout has to end it.
    EXPECT_EQ(Send({.host = "https://" + m_address, .path = "/"}).code, HttpStatus::NoConnection);
}

TEST_F(HttpFaultTest, AStallAtAnyStageIsABrokenTransfer)
{
    m_timeout = 250ms;
    auto inBody = Post();
    // Accepted before the other two posts start, so this peer surely belongs to `inBody`. The
    // later connections stay in the backlog, where nobody reads or answers.
    const Socket peer = m_listener.Accept();
    peer.Write("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf");
    auto beforeAnswer = Post();
    auto inUpload = Post(HugeBody());

    EXPECT_EQ(inBody.get().code, HttpStatus::BrokenTransfer);
    EXPECT_EQ(beforeAnswer.get().code, HttpStatus::BrokenTransfer);
    EXPECT_EQ(inUpload.get().code, HttpStatus::BrokenTransfer);
}

// The network's time cannot be driven, so this takes real time.
TEST_F(HttpFaultTest, ASlowTransferThatKeepsMovingOutlastsTheTimeout)
{
    m_timeout = 500ms;
    // Thirty bytes at 20 ms each take at least 600 ms in either direction, beyond the 500 ms
    // timeout, while the pause between bytes stays far below it.
    constexpr auto kPause = 20ms;
    const auto trickle = [&](char* buffer, std::size_t, std::size_t, std::int64_t position) -> std::size_t {
        std::this_thread::sleep_for(kPause);
        *buffer = position < 29 ? 'x' : '$';
        return 1;
    };
    auto response = Post(CallbackBody{30, trickle});
    const Socket peer = m_listener.Accept();
    EXPECT_TRUE(peer.ReadUntil("x$"));
    peer.Write("HTTP/1.1 200 OK\r\nContent-Length: 30\r\n\r\n");
    for (int i = 0; i < 30; ++i) {
        std::this_thread::sleep_for(kPause);
        peer.Write("y");
    }

    EXPECT_EQ(response.get().body, std::string(30, 'y'));
}

TEST_F(HttpFaultTest, AnAnswerThatIsCutShortIsABrokenTransfer)
{
    // Each answer stops at a later point: before the status line, inside the head, after 4 of 9
    // body bytes, or before the final zero chunk.
    for (const char* answer : {
             "",
             "not HTTP\r\n\r\n",
             "HTTP/1.1 100 Continue\r\n\r\n",
             "HTTP/1.1 200 OK\r\n",
             "HTTP/1.1 200 OK\r\nDate: today\r\nContent-Le",
             "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf",
             "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nhalf\r\n",
         }) {
        const HttpResponse response = ResponseTo(answer);
        EXPECT_EQ(response.code, HttpStatus::BrokenTransfer) << answer;
        // The bytes that did arrive, such as "half", must not be handed out as a body.
        EXPECT_EQ(response.body, "");
    }
}

TEST_F(HttpFaultTest, ABodyWithoutEndIsABrokenTransfer)
{
    auto response = Post();
    const Socket peer = m_listener.Accept();
    ASSERT_TRUE(peer.ReadUntil(kEndOfHead));
    // With neither a length nor chunks, only closing the connection ends this body, and the peer
    // keeps it open.
    peer.Write("HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\n\r\n");

    // Until the client gives up, and at the most four times what it may hold.
    const std::string junk(1 << 20, '#');
    int sent = 0;
    // Sends up to 256 pieces of 1 MiB. The loop ends sooner only when send fails because the
    // client has closed its side.
    while (sent < 256 && send(peer.Descriptor(), junk.data(), junk.size(), MSG_NOSIGNAL) > 0) {
        ++sent;
    }
    EXPECT_EQ(response.get().code, HttpStatus::BrokenTransfer);
    EXPECT_LT(sent, 256);
}

TEST_F(HttpFaultTest, AnEarlyAnswerToAnUploadCountsOnlyAsARefusal)
{
    const std::string rest = "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    m_timeout = 500ms;

    // The peer reads only the head, so the upload cannot finish. A 403 still counts, while a 200
    // cannot vouch for a body that was never received.
    EXPECT_EQ(ResponseTo("HTTP/1.1 403 Forbidden" + rest, HugeBody()).code, HttpStatus::Forbidden);
    EXPECT_EQ(ResponseTo("HTTP/1.1 200 OK" + rest, HugeBody()).code, HttpStatus::BrokenTransfer);
}

TEST_F(HttpFaultTest, InterimResponsesAndTrailersAreNotHeaders)
{
    // "Link" belongs to the interim answer and "Late" to the trailer, and the colon in "Fine:
    // really" is part of the status line. That leaves one header, whose value loses its
    // surrounding spaces.
    const HttpResponse response = ResponseTo(
        "HTTP/1.1 103 Early Hints\r\nLink: x\r\n\r\n"
        "HTTP/1.1 200 Fine: really\r\nTransfer-Encoding:  chunked \r\n\r\n2\r\nok\r\n0\r\nLate: y\r\n\r\n");

    EXPECT_EQ(response.body, "ok");
    EXPECT_EQ(response.headers.size(), 1U);
    EXPECT_EQ(response.GetHeader("transfer-encoding"), "chunked");
}

TEST_F(HttpFaultTest, AKeptConnectionThatDiesUnansweredHasTheWholeRequestSentAgain)
{
    auto first = Post();
    const Socket kept = m_listener.Accept();
    EXPECT_TRUE(kept.ReadUntil(kEndOfHead));
    kept.Write(kAnswer);
    ASSERT_EQ(first.get().code, HttpStatus::Ok);

    // Send makes a new client for each request, so the connection must outlive the client that
    // opened it for this to arrive on `kept`.
    auto second = Post(FileBody{m_folder.Write("part", "content"), 7});
    EXPECT_TRUE(kept.ReadUntil("\r\n\r\ncontent"));
    // Ends the reused connection without a byte of answer. The client must then repeat head and
    // body from the start on a new connection.
    kept.EndWriting();
    const Socket fresh = m_listener.Accept();
    EXPECT_TRUE(fresh.ReadUntil("\r\n\r\ncontent"));
    fresh.Write(kAnswer);

    EXPECT_EQ(second.get().body, "ok");
}

}  // namespace
}  // namespace Quor::System::Http
