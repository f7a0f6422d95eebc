#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <span>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/system/UString.h"

namespace Quor::JSON {

enum JsonType { NULL_TYPE, BOOL_TYPE, INTEGER_TYPE, REAL_TYPE, STRING_TYPE, ARRAY_TYPE, OBJECT_TYPE };

class JsonValue;
struct JsonMember;

/// A value that lives in another one, or in its owner.
using JsonValueRef = const JsonValue&;

/// A JSON value whose objects keep their members in order.
///
/// Reading never fails: a missing member, a bad index and a value of another type read as null, empty or zero, so
/// accesses can be chained.
class JsonValue {
public:
    JsonValue() = default;
    template <std::same_as<bool> Bool>  // A template, so that pointers do not convert.
    JsonValue(Bool value) : m_value(value)
    {}
    JsonValue(std::int32_t value);
    JsonValue(std::int64_t value);
    JsonValue(double value);
    JsonValue(const char* text);
    JsonValue(UString text);

    static JsonValue Object(std::initializer_list<JsonMember> members = {});
    static JsonValue Array(std::initializer_list<JsonValue> elements = {});

    /// An array with one element for each item, made by `toValue`.
    template <std::ranges::input_range Items, class ToValue = std::identity>
    static JsonValue ArrayOf(const Items& items, ToValue toValue = {});

    /// Replaces the member of that name or adds it at the end. A value that is no object becomes one first.
    JsonValue& Set(UString name, JsonValue value);
    /// A value that is no array becomes one first.
    JsonValue& Append(JsonValue element);

    JsonType GetType() const { return static_cast<JsonType>(m_value.index()); }
    bool IsNull() const { return GetType() == NULL_TYPE; }
    bool IsString() const { return GetType() == STRING_TYPE; }
    bool IsArray() const { return GetType() == ARRAY_TYPE; }
    bool IsObject() const { return GetType() == OBJECT_TYPE; }

    bool HasMember(std::string_view name) const;
    JsonValueRef operator[](std::string_view name) const;
    std::span<const JsonMember> Members() const;

    std::size_t GetArrayLength() const { return Elements().size(); }
    JsonValueRef GetElement(std::size_t index) const;
    std::span<const JsonValue> Elements() const;

    UString AsString() const;
    std::int64_t AsInteger() const;
    double AsReal() const;
    bool AsBool() const;

    /// The JSON text: one line, or laid out when `indentation` is positive. Bytes that are not UTF-8 become U+FFFD.
    UString ToJsonString(int indentation = 0) const;

private:
    friend class JsonBuilder;

    // In the order of JsonType.
    std::variant<std::monostate, bool, std::int64_t, double, UString, std::vector<JsonValue>, std::vector<JsonMember>>
        m_value;
};

struct JsonMember {
    UString name;
    JsonValue value;
};

// These need the complete JsonMember.
inline JsonValue::JsonValue(std::int32_t value) : m_value(std::int64_t{value}) {}
inline JsonValue::JsonValue(std::int64_t value) : m_value(value) {}
inline JsonValue::JsonValue(double value) : m_value(value) {}
inline JsonValue::JsonValue(const char* text) : m_value(UString(text)) {}
inline JsonValue::JsonValue(UString text) : m_value(std::move(text)) {}

template <std::ranges::input_range Items, class ToValue>
JsonValue JsonValue::ArrayOf(const Items& items, ToValue toValue)
{
    JsonValue array = Array();
    for (const auto& item : items) {
        array.Append(std::invoke(toValue, item));
    }
    return array;
}

namespace JsonDocument {

/// The value of a JSON text; null when the text is malformed, not UTF-8 or absurdly deep. Linear in the text's size.
/// Members with the same name are all kept, and a look-up finds the last. An integer beyond 64 bits becomes a real.
JsonValue Parse(const UString& text);

}  // namespace JsonDocument
}  // namespace Quor::JSON
