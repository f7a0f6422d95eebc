// The HTTP client against a well-behaved server.

#include <latch>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "platform/http/CurlSession.h"
#include "tests/platform/HttpFixture.h"

namespace Quor::System::Http {
namespace {

using namespace std::string_literals;

/// A new self-signed certificate for "localhost".
struct Identity {
    // The key and the certificate exist before this body runs, as their initialisers come first.
    // Signing has to be the last step, because the signature covers every field set before it.
    Identity()
    {
        X509* const x509 = certificate.get();
        // A start one minute in the past makes the certificate valid at once.
        X509_gmtime_adj(X509_getm_notBefore(x509), -60);
        X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
        X509_NAME_add_entry_by_txt(X509_get_subject_name(x509), "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        // Issuer and subject are the same, so the certificate can serve as its own authority in
        // the client's certificate file.
        X509_set_issuer_name(x509, X509_get_subject_name(x509));
        X509_set_pubkey(x509, key.get());
        // Ed25519 hashes as part of signing, so OpenSSL requires the digest to be null.
        X509_sign(x509, key.get(), nullptr);
    }

    std::string ToPem() const
    {
        const std::unique_ptr<BIO, decltype(&BIO_free)> text(BIO_new(BIO_s_mem()), BIO_free);
        PEM_write_bio_X509(text.get(), certificate.get());
        char* data = nullptr;
        // The pointer leads into the buffer of the BIO, so the text is copied into the string
        // before the BIO is freed.
        const long size = BIO_ctrl(text.get(), BIO_CTRL_INFO, 0, &data);
        return {data, data + size};
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"),
                                                            EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> certificate{X509_new(), X509_free};
};

/// Ends the connections that a server on this port has accepted. A stopped server would wait for each to time out.
void HangUpOn(const UString& port)
{
    for (int descriptor = 0; descriptor < FD_SETSIZE; ++descriptor) {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        // For a descriptor that is no IPv4 socket, the family is not AF_INET and the descriptor is
        // skipped. The server's own port is the local one only on the server's side, so the
        // client's sockets do not match.
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
        if (address.sin_family == AF_INET && port == std::to_string(ntohs(address.sin_port))) {
            // The server still owns the descriptor, so the connection is shut down but not closed.
            shutdown(descriptor, SHUT_RDWR);
        }
    }
}

/// Its server records every request and answers with the request's body.
class HttpClientTest : public HttpFixture {
protected:
    void Start(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
    {
        // Runs on the server's threads. A test has to set m_onRequest before Start, since it is
        // read here without a lock, and it runs last so that it can replace the echoed body.
        const auto echo = [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.body = request.body;
            if (m_onRequest) m_onRequest(response);
        };
        m_server = std::move(server);
        // Registered before the pattern that matches everything, so this request is neither
        // recorded nor passed to m_onRequest, and the tests count only their own.
        m_server->Post("/warm-up", [](const httplib::Request&, httplib::Response& response) { response.body = "ok"; });
        m_server->Get(".*", echo).Post(".*", echo).Delete(".*", echo);
        // The high limit keeps the server from closing a connection that the tests expect to be
        // used again.
        m_server->set_tcp_nodelay(true).set_keep_alive_max_count(1000);
        // The system picks a free port, and binding here makes it known before the listening
        // thread starts.
        m_port = std::to_string(m_server->bind_to_any_port("127.0.0.1"));
        m_host = "http://127.0.0.1:" + m_port;
        m_listener = std::thread([this] { m_server->listen_after_bind(); });
        while (!m_server->is_running()) {
            std::this_thread::yield();
        }
        // The server library builds its statics at the first request. It is not instrumented, so ThreadSanitizer
        // cannot see their guards and needs that request to come before all others.
        httplib::Client(m_host.str()).Post("/warm-up", "text", "text/plain");
    }

    // The server has to stop first, so that it accepts nothing new, and its connections have to
    // end before the join. Each test must have called Start, since there is no server before that.
    ~HttpClientTest() override
    {
        m_server->stop();
        HangUpOn(m_port);
        m_listener.join();
    }

    // Returns a copy made under the lock, so a test can look through it while the server goes on
    // recording.
    std::vector<httplib::Request> Received()
    {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }

    // Connections open at the same time from one address have different source ports, so the
    // number of ports tells how many connections carried recorded requests.
    std::size_t CountConnections()
    {
        std::set<int> ports;
        for (const auto& request : Received()) {
            ports.insert(request.remote_port);
        }
        return ports.size();
    }

    std::function<void(httplib::Response&)> m_onRequest;
    UString m_port;
    UString m_host;

private:
    void Record(const httplib::Request& request)
    {
        const std::lock_guard lock(m_mutex);
        m_received.push_back(request);
    }

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_listener;
    std::mutex m_mutex;
    std::vector<httplib::Request> m_received;
};

// The signatures were computed independently from docs/signing.md.
TEST_F(HttpClientTest, SignsWhatGoesOverTheWire)
{
    Start();
    const HttpResponse response =
        Send({.method = HttpMethod::Post,
              .host = m_host,
              .path = "/dss/a%2Fb%c3%a4",
              .query = {{"md5", "a+b/c=="}, {"n", "1 &2"}},
              .headers = {{"Content-Type", "application/json"}, {"Date", "Sat, 26 Dec 2026 16:00:00 GMT"}},
              .body = UString("{}")},
             SignatureStrategy::JsonBody);
    Send({.method = HttpMethod::Delete, .host = m_host, .path = "/x"}, SignatureStrategy::NoBody);

    EXPECT_EQ(response.code, HttpStatus::Ok);
    EXPECT_EQ(response.body, "{}");
    const auto received = Received();
    ASSERT_EQ(received.size(), 2U);
    // Escapes in the path go out as given, even in small letters, while query values are escaped
    // here: the space in "1 &2" becomes %20 and the "&" becomes %26.
    EXPECT_EQ(received[0].target, "/dss/a%2Fb%c3%a4?md5=a%2Bb%2Fc%3D%3D&n=1%20%262");
    EXPECT_EQ(received[0].get_header_value("X-Varnel-Signature-Strategy"), "2");
    EXPECT_EQ(received[0].get_header_value("Authorization"),
              "VARNEL-HMAC-SHA256 access-key:TL7fzIpI4d5ynI4cdjoeDbQ9eGvXJ1VRkYnTwL35AvE=");
    EXPECT_EQ(received[1].method, "DELETE");
    EXPECT_EQ(received[1].get_header_value("Authorization"),
              "VARNEL-HMAC-SHA256 access-key:jrqixaOQlDaMeIhjJIV7LBqTI8mdZikNhFH7eYut5VB=");
}

TEST_F(HttpClientTest, StreamsEveryKindOfBodyWithItsLength)
{
    Start();
    std::string content;
    // The numbers make each stretch of the content different, so a lost or repeated piece shows.
    // The NUL bytes catch code that treats the body as a C string.
    for (int i = 0; content.size() < 1'500'000; ++i) {
        content += std::to_string(i) + '\0';
    }
    // Gives at most 9999 bytes even if more are asked for, so the client has to ask again from the
    // position it has reached.
    const auto readInSmallPieces = [&](char* buffer, std::size_t size, std::size_t count, std::int64_t position) {
        return content.copy(buffer, std::min<std::size_t>(size * count, 9999), position);
    };
    // The file named "grown" is longer than the length announced for it, and only the announced
    // part may be sent.
    const std::pair<decltype(HttpRequest::body), std::string> cases[] = {
        {{}, ""},
        {UString(content), content},
        {FileBody{m_folder.Write("empty", ""), 0}, ""},
        {FileBody{m_folder.Write("grown", content + "more"), std::ssize(content)}, content},
        {CallbackBody{std::ssize(content), readInSmallPieces}, content},
    };

    for (const auto& [body, expected] : cases) {
        const HttpResponse response = Send({.method = HttpMethod::Post, .host = m_host, .path = "/", .body = body});

        ASSERT_EQ(response.code, HttpStatus::Ok);
        EXPECT_TRUE(response.body == expected);
        const httplib::Request request = Received().back();
        // The length is sent for an empty body too, as "0".
        EXPECT_EQ(request.get_header_value("Content-Length"), std::to_string(expected.size()));
        // libcurl would add this header to a large upload and then wait for the server's consent
        // before sending the body.
        EXPECT_FALSE(request.has_header("Expect"));
        // libcurl labels a POST body as form data by default, so this shows that no type is sent
        // unless the caller gives one.
        EXPECT_FALSE(request.has_header("Content-Type"));
    }
}

TEST_F(HttpClientTest, GivesTheHeadersFirstAndThenStreamsTheBodyOfAnyStatus)
{
    m_onRequest = [](httplib::Response& response) {
        response.set_redirect("/elsewhere");
        response.body = "moved";
    };
    Start();
    std::stringbuf stream;
    // Headers and body go into the same stream, so the order of its text proves that the headers
    // were reported before the first byte of the body.
    const auto noteHeaders = [&](const HttpResponse& head) {
        std::ostream(&stream) << head.code << ' ' << head.GetHeader("location").value_or("") << ' ';
    };

    const HttpResponse response =
        Send({.host = m_host, .path = "/", .onResponseHeaders = noteHeaders, .getResponseStreambuf = [&] {
                  return &stream;
              }});

    EXPECT_EQ(stream.str(), "302 /elsewhere moved");
    EXPECT_EQ(response.code, 302);
    // A body that went into a stream buffer is not kept in the response as well.
    EXPECT_EQ(response.body, "");
    // The single request shows that the redirect was handed to the caller and not followed.
    EXPECT_EQ(Received().size(), 1U);
}

TEST_F(HttpClientTest, ReusesConnectionsAcrossClientsAndThreads)
{
    constexpr int kThreads = 4;
    std::latch allConnected(kThreads);
    // The first four requests wait for one another, which forces four connections to be open at
    // once. Without this, one fast connection could serve several threads and the count would
    // vary. Later requests find the latch open and pass.
    m_onRequest = [&](httplib::Response&) {
        if (!allConnected.try_wait()) allConnected.arrive_and_wait();
    };
    Start();

    for (int round = 0; round < 5; ++round) {
        // The threads are joined at the end of each round, so the next round can reuse connections
        // only if they outlive the thread that opened them.
        std::vector<std::jthread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&, text = UString(std::to_string(i))] {
                EXPECT_EQ(Send({.method = HttpMethod::Post, .host = m_host, .path = "/", .body = text}).body, text);
            });
        }
    }

    // Twenty requests in five rounds share the four connections of the first round.
    EXPECT_EQ(CountConnections(), std::size_t{kThreads});
}

TEST_F(HttpClientTest, TrustsOnlyTheGivenCertificateAndOnlyForItsName)
{
    const Identity identity;
    Start(std::make_unique<httplib::SSLServer>(identity.certificate.get(), identity.key.get()));
    // The host has no scheme, and the client reaches a TLS server with it, so https is the
    // default.
    const HttpRequest request{.host = "localhost:" + m_port, .path = "/"};

    m_certificateFile = m_folder.Write("server.pem", identity.ToPem());
    EXPECT_EQ(Send(request).code, HttpStatus::Ok);
    EXPECT_EQ(Send(request).code, HttpStatus::Ok);
    // The second request used the connection of the first, so an open one is at hand for the
    // checks that follow.
    EXPECT_EQ(CountConnections(), 1U);

    // The connection that is open by now must not serve a client that would not have trusted it.
    m_certificateFile.clear();
    EXPECT_EQ(Send(request).code, HttpStatus::NoConnection);
    // This certificate has the same name but another key, so a matching name is not enough.
    m_certificateFile = m_folder.Write("other.pem", Identity().ToPem());
    EXPECT_EQ(Send(request).code, HttpStatus::NoConnection);
    m_certificateFile = m_folder.Path("server.pem");
    // The certificate is the right one again, but it was issued for "localhost" and not for this
    // address.
    EXPECT_EQ(Send({.host = "https://127.0.0.1:" + m_port, .path = "/"}).code, HttpStatus::NoConnection);
    // Only the two accepted requests arrived: the others failed before anything was sent to the
    // server.
    EXPECT_EQ(Received().size(), 2U);
}

TEST_F(HttpClientTest, FollowsTheSessionsRoutes)
{
    Start();
    // The ending ".invalid" is reserved and never resolves, so an answer can come only by way of
    // the route.
    CurlSession::GetInstance()->RouteHost("routed.invalid", m_host);

    // The dots here are parts of longer names and not whole segments, so the path is accepted.
    EXPECT_EQ(Send({.host = "routed.invalid", .path = "/a..b/..."}).code, HttpStatus::Ok);
}

TEST_F(HttpClientTest, SendsNothingThatCouldMeanAnotherRequest)
{
    Start();
    std::vector<HttpRequest> requests;
    // Dot segments are refused in escaped form too. "?" and "#" would end the path, a line break
    // would end the request line, and "@x/" would turn the real host into a user name.
    for (const char* path : {"/a/../b", "/a/.", "/%2E%2e/b", "/a/.%2e", "/a?b", "/a#b", "/a b", "/a\r\n", "@x/", ""}) {
        requests.push_back({.host = m_host, .path = path});
    }
    // A line break in a name or value could start a header of its own, and the s suffix keeps the
    // text behind the NUL.
    for (const NameValue& header : {NameValue{"A", "b\r\nC: d"}, {"A", "b\n"}, {"A", "b\0c"s}, {"A: b\r\nC", "d"}}) {
        requests.push_back({.host = m_host, .path = "/", .headers = {header}});
    }
    // A host may carry neither another scheme, nor a user, nor a path.
    for (const UString& host : {UString(), UString("file:///etc"), "http://user@127.0.0.1:" + m_port, m_host + "/a"}) {
        requests.push_back({.host = host, .path = "/"});
    }

    for (const HttpRequest& request : requests) {
        EXPECT_EQ(Send(request).code, HttpStatus::BadRequest) << request.host << request.path;
    }
    EXPECT_EQ(HttpClient(nullptr).Send({.host = m_host, .path = "/"}, SignatureStrategy::NoBody).code,
              HttpStatus::BadRequest);
    // Nothing was recorded, so each request was turned down before it reached the server.
    EXPECT_EQ(Received().size(), 0U);
}

TEST_F(HttpClientTest, AFailureOnTheClientsSideBreaksTheTransfer)
{
    // The last three requests fail only while an answer comes in, so the server has to send one
    // with a body.
    m_onRequest = [](httplib::Response& response) { response.body = "answer"; };
    Start();
    // Opened for reading only, so every attempt to write the response into it fails.
    std::stringbuf readOnly(std::ios::in);
    // Takes any arguments and returns a size, so it fits both the body callback and the header
    // callback.
    const auto throwError = [](auto&&...) -> std::size_t { throw std::runtime_error("disk on fire"); };
    // Each request breaks at another point: a file that is absent, one with 4 of the 5 announced
    // bytes, a throwing body or header callback, a throw that is no std::exception, and a stream
    // that takes no data. Exceptions must not pass through libcurl's C code, so the client has to
    // catch them and report a broken transfer.
    HttpRequest requests[] = {
        {.body = FileBody{m_folder.Path("missing"), 0}},
        {.body = FileBody{m_folder.Write("shrunk", "1234"), 5}},
        {.body = CallbackBody{5, throwError}},
        {.onResponseHeaders = throwError},
        {.getResponseStreambuf = []() -> std::streambuf* { throw 1; }},
        {.getResponseStreambuf = [&] { return &readOnly; }},
    };

    for (HttpRequest& request : requests) {
        request.method = HttpMethod::Post;
        request.host = m_host;
        request.path = "/ticket-text";
        EXPECT_EQ(Send(request).code, HttpStatus::BrokenTransfer) << &request - requests;
    }
    // After six broken transfers the next request has to work as usual.
    EXPECT_EQ(Send({.host = m_host, .path = "/"}).body, "answer");
    EXPECT_THAT(m_log.Text(), testing::HasSubstr("disk on fire"));
    // The path may carry a ticket, so it must stay out of the log even when the failure itself is
    // logged.
    EXPECT_THAT(m_log.Text(), testing::Not(testing::HasSubstr("ticket-text")));
}

}  // namespace
}  // namespace Quor::System::Http
