#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quor {

/// The host's text. It holds UTF-8, which is the locale form too; bytes that are not UTF-8 are carried unchanged.
class UString {
public:
    /// Orders texts byte by byte.
    using BytewiseComparator = std::less<UString>;

    UString() = default;
    UString(const char* text) : m_text(text != nullptr ? text : "") {}
    UString(std::string text) : m_text(std::move(text)) {}
    explicit UString(std::string_view text) : m_text(text) {}

    static UString from_locale(const char* text) { return text; }

    const char* utf8_str() const { return m_text.c_str(); }
    const char* to_locale() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }

    bool empty() const { return m_text.empty(); }
    /// The length in bytes.
    std::size_t size() const { return m_text.size(); }
    void clear() { m_text.clear(); }

    bool starts_with(const UString& prefix) const { return m_text.starts_with(prefix.m_text); }
    bool ends_with(const UString& suffix) const { return m_text.ends_with(suffix.m_text); }
    bool contains(const UString& part) const { return m_text.find(part.m_text) != std::string::npos; }

    /// The pieces between the delimiters, empty ones included.
    std::vector<UString> split(char delimiter) const;

    /// A lower-case copy, beyond ASCII too. Texts that differ only in case give the same copy.
    [[nodiscard]] UString to_lower() const;
    bool equal_i(const UString& other) const;
    /// The order for display, in which case only breaks ties: negative, zero or positive.
    int collate(const UString& other) const;

    UString& operator+=(const UString& other)
    {
        m_text += other.m_text;
        return *this;
    }

    friend UString operator+(UString left, const UString& right) { return std::move(left += right); }
    friend bool operator==(const UString&, const UString&) = default;
    friend std::strong_ordering operator<=>(const UString&, const UString&) = default;
    friend std::ostream& operator<<(std::ostream& stream, const UString& text);

private:
    std::string m_text;
};

}  // namespace Quor

template <>
struct std::hash<Quor::UString> {
    std::size_t operator()(const Quor::UString& text) const noexcept { return std::hash<std::string>{}(text.str()); }
};
