#include "platform/http/detail/Channel.h"

#include <algorithm>

namespace Quor::System::Http {
namespace {

using namespace std::chrono_literals;

/// Not the host's clock: whoever drives that one does not drive the network.
using NetworkClock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kLongestPoll = 1s;

}  // namespace

Channel::Channel()
{
    if (!m_multi || !m_easy) throw RequestFailure(HttpStatus::NoConnection, curl_easy_strerror(CURLE_FAILED_INIT));
}

CURLcode Channel::Perform(std::chrono::milliseconds timeout)
{
    if (curl_multi_add_handle(m_multi.get(), m_easy.get()) != CURLM_OK) return CURLE_FAILED_INIT;
    const CURLcode result = Drive(timeout);
    curl_multi_remove_handle(m_multi.get(), m_easy.get());
    return result;
}

CURLcode Channel::Drive(std::chrono::milliseconds timeout)
{
    curl_off_t bytesMoved = 0;
    auto deadline = NetworkClock::now() + timeout;
    for (int count = 0; curl_multi_perform(m_multi.get(), &count) == CURLM_OK;) {
        if (const CURLMsg* const end = curl_multi_info_read(m_multi.get(), &count)) return end->data.result;

        const auto now = NetworkClock::now();
        if (const curl_off_t moved = GetBytesMoved(); moved != bytesMoved) {
            bytesMoved = moved;
            deadline = now + timeout;
        }
        if (now >= deadline) return CURLE_OPERATION_TIMEDOUT;

        const auto wait = std::min(std::chrono::ceil<std::chrono::milliseconds>(deadline - now), kLongestPoll);
        if (curl_multi_poll(m_multi.get(), nullptr, 0, static_cast<int>(wait.count()), nullptr) != CURLM_OK) break;
    }
    return CURLE_UNRECOVERABLE_POLL;
}

curl_off_t Channel::GetBytesMoved() const
{
    return Get<long>(CURLINFO_REQUEST_SIZE) + GetBytesSent() + Get<long>(CURLINFO_HEADER_SIZE) +
           Get<curl_off_t>(CURLINFO_SIZE_DOWNLOAD_T);
}

}  // namespace Quor::System::Http
