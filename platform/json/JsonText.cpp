// JSON values from and to text.

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/json/Json.h"

namespace Quor::JSON {

using LibraryJson = nlohmann::ordered_json;

/// Builds a value from the parser's events. Each gives false to stop the parser.
class JsonBuilder final : public nlohmann::json_sax<LibraryJson> {
public:
    JsonValue TakeResult() { return std::move(m_result); }

    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(std::int64_t value) override { return Add(value); }
    bool number_unsigned(std::uint64_t value) override
    {
        return std::in_range<std::int64_t>(value) ? Add(static_cast<std::int64_t>(value))
                                                  : Add(static_cast<double>(value));
    }
    bool number_float(double value, const std::string& /*text*/) override { return Add(value); }
    bool string(std::string& text) override { return Add(UString(std::move(text))); }
    bool binary(binary_t& /*bytes*/) override { return false; }

    bool start_object(std::size_t /*size*/) override { return Open(JsonValue::Object()); }
    bool key(std::string& name) override
    {
        // Not through Set, whose search would make a large object quadratic.
        OpenMembers().push_back({.name = std::move(name)});
        return true;
    }
    bool end_object() override { return Close(); }

    bool start_array(std::size_t /*size*/) override { return Open(JsonValue::Array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const LibraryJson::exception& /*error*/) override
    {
        return false;
    }

private:
    /// Copying, writing and destroying a value recurse, so its depth must fit any thread's stack.
    static constexpr std::size_t kMaxDepth = 256;

    std::vector<JsonMember>& OpenMembers() { return std::get<std::vector<JsonMember>>(m_open.back().m_value); }

    bool Add(JsonValue value)
    {
        if (m_open.empty()) {
            m_result = std::move(value);
        } else if (m_open.back().IsArray()) {
            m_open.back().Append(std::move(value));
        } else {
            OpenMembers().back().value = std::move(value);
        }
        return true;
    }

    bool Open(JsonValue container)
    {
        m_open.push_back(std::move(container));
        return m_open.size() <= kMaxDepth;
    }

    bool Close()
    {
        JsonValue container = std::move(m_open.back());
        m_open.pop_back();
        return Add(std::move(container));
    }

    std::vector<JsonValue> m_open;  ///< The unfinished arrays and objects, outermost first.
    JsonValue m_result;
};

namespace {

LibraryJson ToLibraryJson(JsonValueRef value);

LibraryJson::array_t ToLibraryArray(JsonValueRef value)
{
    LibraryJson::array_t array;
    array.reserve(value.GetArrayLength());
    for (JsonValueRef element : value.Elements()) {
        array.push_back(ToLibraryJson(element));
    }
    return array;
}

LibraryJson::object_t ToLibraryObject(JsonValueRef value)
{
    LibraryJson::object_t object;
    object.reserve(value.Members().size());
    for (const JsonMember& member : value.Members()) {
        object.emplace_back(member.name.str(), ToLibraryJson(member.value));
    }
    return object;
}

LibraryJson ToLibraryJson(JsonValueRef value)
{
    switch (value.GetType()) {
    case NULL_TYPE: break;
    case BOOL_TYPE: return value.AsBool();
    case INTEGER_TYPE: return value.AsInteger();
    case REAL_TYPE: return value.AsReal();
    case STRING_TYPE: return value.AsString().str();
    case ARRAY_TYPE: return ToLibraryArray(value);
    case OBJECT_TYPE: return ToLibraryObject(value);
    }
    return nullptr;
}

}  // namespace

UString JsonValue::ToJsonString(int indentation) const
{
    constexpr int kOneLine = -1;
    return ToLibraryJson(*this).dump(indentation > 0 ? indentation : kOneLine, ' ', /*ensure_ascii=*/false,
                                     LibraryJson::error_handler_t::replace);
}

JsonValue JsonDocument::Parse(const UString& text)
{
    // The parser takes a NUL for the end of the text, and would overlook what follows.
    if (text.str().find('\0') != std::string::npos) return {};

    JsonBuilder builder;
    return LibraryJson::sax_parse(text.str(), &builder) ? builder.TakeResult() : JsonValue();
}

}  // namespace Quor::JSON
