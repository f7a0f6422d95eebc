#pragma once

#include <string>
#include <utility>

namespace Varnel::Pelk::Xel::Core {

/// The framework's text, in UTF-8.
class XelString {
public:
    XelString() = default;
    XelString(const char* text) : m_text(text) {}
    XelString(std::string text) : m_text(std::move(text)) {}

    const std::string& str() const { return m_text; }
    bool IsEmpty() const { return m_text.empty(); }

    friend bool operator==(const XelString&, const XelString&) = default;

private:
    std::string m_text;
};

}  // namespace Varnel::Pelk::Xel::Core
