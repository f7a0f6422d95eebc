#include "platform/http/detail/Transfer.h"

#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "platform/http/detail/BodyReader.h"
#include "platform/http/detail/RequestFailure.h"
#include "platform/http/detail/ResponseWriter.h"

namespace Quor::System::Http {
namespace {

using Cirrel::Session::HttpClientConfiguration;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

constexpr long kBufferSize = 512 * 1024;
constexpr int kFirstStatusAfterSuccess = 300;

HeaderList MakeHeaderList(const std::vector<std::string>& lines)
{
    HeaderList list(nullptr, curl_slist_free_all);
    for (const std::string& line : lines) {
        curl_slist* const first = curl_slist_append(list.get(), line.c_str());
        if (first == nullptr) throw std::bad_alloc();
        if (!list) list.reset(first);
    }
    return list;
}

void SetTransportOptions(Channel& channel, const HttpClientConfiguration& configuration)
{
    channel.Set(CURLOPT_PROTOCOLS_STR, "http,https");
    // Parallel transfers have connections of their own, so HTTP/2 would only add its flow control.
    channel.Set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    channel.Set(CURLOPT_NOSIGNAL, 1L);
    channel.Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    channel.Set(CURLOPT_BUFFERSIZE, kBufferSize);
    channel.Set(CURLOPT_UPLOAD_BUFFERSIZE, kBufferSize);
    channel.Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(configuration.GetTimeout().count()));
    if (!configuration.GetCertificateFile().empty()) {
        channel.Set(CURLOPT_CAINFO, configuration.GetCertificateFile().to_locale());
        channel.Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
}

/// One request's side of the conversation with libcurl.
class Transfer : public INonTransferable {
public:
    Transfer(Channel& channel, const RequestHead& head, const HttpRequest& request)
        : m_channel(channel), m_headers(MakeHeaderList(head.headerLines)), m_body(request), m_response(request)
    {
        channel.Set(CURLOPT_URL, head.url.c_str());
        channel.Set(CURLOPT_CUSTOMREQUEST, NameOf(request.method));
        channel.Set(CURLOPT_HTTPHEADER, m_headers.get());
        if (request.method == HttpMethod::Post || m_body.GetLength() > 0) {
            channel.Set(CURLOPT_POST, 1L);
            channel.Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{m_body.GetLength()});
        }
        SetCallback(CURLOPT_PREREQFUNCTION, CURLOPT_PREREQDATA, OnConnected);
        SetCallback(CURLOPT_READFUNCTION, CURLOPT_READDATA, OnRead);
        SetCallback(CURLOPT_SEEKFUNCTION, CURLOPT_SEEKDATA, OnSeek);
        SetCallback(CURLOPT_HEADERFUNCTION, CURLOPT_HEADERDATA, OnHeadLine);
        SetCallback(CURLOPT_WRITEFUNCTION, CURLOPT_WRITEDATA, OnBody);
    }

    ~Transfer() override { m_channel.Reset(); }

    HttpResponse Run(std::chrono::milliseconds timeout)
    {
        const CURLcode result = m_channel.Perform(timeout);
        HttpResponse response;
        if (result == CURLE_OK) Guarded([&] { response = m_response.Finish(); });

        if (m_failure) throw RequestFailure(HttpStatus::BrokenTransfer, *m_failure);
        if (result != CURLE_OK) {
            throw RequestFailure(m_connected ? HttpStatus::BrokenTransfer : HttpStatus::NoConnection,
                                 curl_easy_strerror(result));
        }
        if (response.code < kFirstStatusAfterSuccess && m_channel.GetBytesSent() < m_body.GetLength()) {
            throw RequestFailure(HttpStatus::BrokenTransfer, "The server reported success before it had the body");
        }
        return response;
    }

private:
    template <class Function>
    void SetCallback(CURLoption functionOption, CURLoption dataOption, Function* function)
    {
        m_channel.Set(functionOption, function);
        m_channel.Set(dataOption, static_cast<void*>(this));
    }

    /// Whether `step` ran through. What it throws is kept for later, because it must not cross libcurl's frames.
    bool Guarded(const auto& step) noexcept
    {
        try {
            step();
        } catch (const std::exception& exception) {
            m_failure = exception.what();
        } catch (...) {
            m_failure = "A callback threw";
        }
        return !m_failure;
    }

    static Transfer& From(void* data) { return *static_cast<Transfer*>(data); }

    static int OnConnected(void* data, char* /*peer*/, char* /*local*/, int /*peerPort*/, int /*localPort*/)
    {
        From(data).m_connected = true;
        return CURL_PREREQFUNC_OK;
    }

    static std::size_t OnRead(char* buffer, std::size_t size, std::size_t count, void* data)
    {
        Transfer& self = From(data);
        std::size_t copied = 0;
        return self.Guarded([&] { copied = self.m_body.Read({buffer, size * count}); }) ? copied : CURL_READFUNC_ABORT;
    }

    /// libcurl rewinds, always from the start, when it repeats a request whose kept connection has died.
    static int OnSeek(void* data, curl_off_t offset, int /*origin*/)
    {
        From(data).m_body.Seek(offset);
        return CURL_SEEKFUNC_OK;
    }

    static std::size_t OnHeadLine(char* bytes, std::size_t size, std::size_t count, void* data)
    {
        Transfer& self = From(data);
        const std::string_view line(bytes, size * count);
        const bool taken = self.Guarded([&] { self.m_response.AddHeadLine(self.m_channel.GetStatus(), line); });
        return taken ? line.size() : CURL_WRITEFUNC_ERROR;
    }

    static std::size_t OnBody(char* bytes, std::size_t size, std::size_t count, void* data)
    {
        Transfer& self = From(data);
        const std::span<const char> piece(bytes, size * count);
        return self.Guarded([&] { self.m_response.AddBody(piece); }) ? piece.size() : CURL_WRITEFUNC_ERROR;
    }

    Channel& m_channel;
    HeaderList m_headers;
    BodyReader m_body;
    ResponseWriter m_response;
    bool m_connected = false;  ///< From then on the server may have seen the request.
    std::optional<std::string> m_failure;
};

}  // namespace

HttpResponse Exchange(Channel& channel, const RequestHead& head, const HttpRequest& request,
                      const HttpClientConfiguration& configuration)
{
    SetTransportOptions(channel, configuration);
    return Transfer(channel, head, request).Run(configuration.GetTimeout());
}

}  // namespace Quor::System::Http
