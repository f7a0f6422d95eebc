#pragma once

#include <chrono>
#include <memory>

#include <curl/curl.h>

#include "platform/http/HttpMessage.h"
#include "platform/http/detail/RequestFailure.h"
#include "platform/system/Memory.h"

namespace Quor::System::Http {

/// A libcurl handle and the connections that it keeps open between transfers. One thread at a time may use it.
class Channel : public INonTransferable {
public:
    /// Throws `RequestFailure` when libcurl cannot start.
    Channel();

    /// Sets an option for the next transfer. Throws `RequestFailure` when libcurl refuses it.
    template <class Value>
    void Set(CURLoption option, Value value)
    {
        const CURLcode result = curl_easy_setopt(m_easy.get(), option, value);
        if (result != CURLE_OK) throw RequestFailure(HttpStatus::NoConnection, curl_easy_strerror(result));
    }

    /// Forgets the options and keeps the connections.
    void Reset() { curl_easy_reset(m_easy.get()); }

    /// Runs the transfer until it ends, or until no byte has moved for `timeout`.
    CURLcode Perform(std::chrono::milliseconds timeout);

    /// The status of the latest response.
    int GetStatus() const { return static_cast<int>(Get<long>(CURLINFO_RESPONSE_CODE)); }
    /// How much of the request's body has gone out.
    curl_off_t GetBytesSent() const { return Get<curl_off_t>(CURLINFO_SIZE_UPLOAD_T); }

private:
    template <class Value>
    Value Get(CURLINFO info) const
    {
        Value value{};
        curl_easy_getinfo(m_easy.get(), info, &value);
        return value;
    }

    CURLcode Drive(std::chrono::milliseconds timeout);
    curl_off_t GetBytesMoved() const;

    /// Has the connections. libcurl's own loop would look for a stall only once a second.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> m_multi{curl_multi_init(), curl_multi_cleanup};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_easy{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace Quor::System::Http
