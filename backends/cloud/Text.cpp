/*
 * Makes ids, secrets and timestamps, and transforms text for comparing names and reading paths.
 * Ids and secrets are both built from random hexadecimal digits, but an id takes them only for its
 * prefix and ends in a counter shared by all threads.
 */
#include "backends/cloud/Text.h"

#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>

#include <utf8proc.h>

namespace LocalCloud {

namespace {

constexpr int kHexBase = 16;

/// The lowest `digits` hexadecimal digits of a value.
std::string Hex(std::uint64_t value, std::size_t digits)
{
    // Filled from the right, so short values are padded with zeros and excess high digits are
    // dropped: 255 in 4 digits is "00ff".
    std::string text(digits, '0');
    for (auto digit = text.rbegin(); digit != text.rend(); ++digit, value /= kHexBase) {
        *digit = "0123456789abcdef"[value % kHexBase];
    }
    return text;
}

std::string RandomHex(std::size_t digits)
{
    // One device per thread, so that no two threads draw from the same one at once.
    thread_local std::random_device device;
    return Hex(std::uniform_int_distribution<std::uint64_t>()(device), digits);
}

}  // namespace

std::string NewId()
{
    // Drawn once per process. As the prefix stays the same and the counter has a fixed width, text
    // order is counting order; the first id ends in "000000000001".
    static const std::string prefix = RandomHex(8) + '-' + RandomHex(4) + '-' + RandomHex(4) + '-' + RandomHex(4) + '-';
    static std::atomic<std::uint64_t> count;
    return prefix + Hex(++count, 12);
}

std::string NewUrn(std::string_view kind)
{
    return "urn:cirrel:" + std::string(kind) + ':' + NewId();
}

std::string NewSecret()
{
    // One draw yields 64 bits, which is 16 digits, so 32 digits take two draws.
    return RandomHex(16) + RandomHex(16);
}

std::string Now()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    std::array<char, sizeof "2026-12-26T16:00:00."> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S.", &utc);
    const auto fraction = duration_cast<milliseconds>(now.time_since_epoch() % 1s);
    // Adding a second keeps the leading zeros: 7 ms becomes 1007, and without its first digit
    // "007".
    return text.data() + std::to_string((1s + fraction).count()).substr(1) + 'Z';
}

std::string FoldCase(const std::string& text)
{
    utf8proc_uint8_t* folded = nullptr;
    const auto length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &folded,
                                     UTF8PROC_CASEFOLD);
    // The library allocates the result with malloc, so it is released with free; on failure the
    // pointer is null, which free ignores.
    const std::unique_ptr<void, decltype(&std::free)> owner(folded, &std::free);
    return length < 0 ? text : std::string(folded, folded + length);
}

std::vector<std::string> Split(std::string_view text, char delimiter)
{
    std::vector<std::string> pieces;
    for (;;) {
        const std::size_t end = text.find(delimiter);
        // The piece before a leading delimiter is empty: "/a/b" gives "", "a" and "b". An empty
        // text gives one empty piece.
        pieces.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::string PercentDecode(std::string_view text)
{
    constexpr std::size_t kEscapeLength = 3;
    std::string decoded;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both digits must be consumed: "%41" becomes "A", while "%4G" stops after the 4 and is
        // kept as it stands. The size test comes first, so nothing is read past the end.
        const bool escape =
            text.front() == '%' && text.size() >= kEscapeLength &&
            std::from_chars(&text[1], text.data() + kEscapeLength, byte, kHexBase).ptr == text.data() + kEscapeLength;
        decoded += escape ? static_cast<char>(byte) : text.front();
        text.remove_prefix(escape ? kEscapeLength : 1);
    }
    return decoded;
}

}  // namespace LocalCloud
