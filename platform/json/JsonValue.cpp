#include <algorithm>

#include "platform/json/Json.h"
#include "platform/system/Immortal.h"

namespace Quor::JSON {
namespace {

using ElementList = std::vector<JsonValue>;
using MemberList = std::vector<JsonMember>;

JsonValueRef Null()
{
    return Immortal<JsonValue>();
}

/// The value of the last member of that name, or null.
template <class Member>
auto* Find(std::span<Member> members, std::string_view name)
{
    const auto found =
        std::find_if(members.rbegin(), members.rend(), [name](Member& each) { return each.name.str() == name; });
    return found != members.rend() ? &found->value : nullptr;
}

template <class Result, class Held = Result>
Result HeldOrEmpty(const auto& variant)
{
    const Held* const held = std::get_if<Held>(&variant);
    return held != nullptr ? Result(*held) : Result();
}

template <class Held>
Held& Become(auto& variant)
{
    if (!std::holds_alternative<Held>(variant)) variant = Held();
    return std::get<Held>(variant);
}

}  // namespace

JsonValue JsonValue::Object(std::initializer_list<JsonMember> members)
{
    JsonValue object;
    Become<MemberList>(object.m_value).reserve(members.size());
    for (const JsonMember& member : members) {
        object.Set(member.name, member.value);
    }
    return object;
}

JsonValue JsonValue::Array(std::initializer_list<JsonValue> elements)
{
    JsonValue array;
    array.m_value = ElementList(elements);
    return array;
}

JsonValue& JsonValue::Set(UString name, JsonValue value)
{
    auto& members = Become<MemberList>(m_value);
    if (JsonValue* const existing = Find(std::span(members), name.str())) {
        *existing = std::move(value);
    } else {
        members.push_back({std::move(name), std::move(value)});
    }
    return *this;
}

JsonValue& JsonValue::Append(JsonValue element)
{
    Become<ElementList>(m_value).push_back(std::move(element));
    return *this;
}

bool JsonValue::HasMember(std::string_view name) const
{
    return Find(Members(), name) != nullptr;
}

JsonValueRef JsonValue::operator[](std::string_view name) const
{
    const JsonValue* const member = Find(Members(), name);
    return member != nullptr ? *member : Null();
}

std::span<const JsonMember> JsonValue::Members() const
{
    return HeldOrEmpty<std::span<const JsonMember>, MemberList>(m_value);
}

JsonValueRef JsonValue::GetElement(std::size_t index) const
{
    return index < GetArrayLength() ? Elements()[index] : Null();
}

std::span<const JsonValue> JsonValue::Elements() const
{
    return HeldOrEmpty<std::span<const JsonValue>, ElementList>(m_value);
}

UString JsonValue::AsString() const
{
    return HeldOrEmpty<UString>(m_value);
}

std::int64_t JsonValue::AsInteger() const
{
    return HeldOrEmpty<std::int64_t>(m_value);
}

double JsonValue::AsReal() const
{
    return HeldOrEmpty<double>(m_value);
}

bool JsonValue::AsBool() const
{
    return HeldOrEmpty<bool>(m_value);
}

}  // namespace Quor::JSON
