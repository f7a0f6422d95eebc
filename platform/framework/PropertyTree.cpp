#include "platform/framework/PropertyTree.h"

#include <algorithm>
#include <utility>

#include <utf8proc.h>

#include "platform/json/Json.h"

namespace Varnel::Pelk::Xel::Core::Serialization {

using Quor::UString;
using Quor::JSON::JsonMember;
using Quor::JSON::JsonValue;

namespace {

bool IsUtf8(std::string_view text)
{
    while (!text.empty()) {
        utf8proc_int32_t codePoint = 0;
        const auto length =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &codePoint);
        if (length < 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

bool HoldsOnlyUtf8(const JsonValue& value)
{
    return IsUtf8(value.AsString().str()) && std::ranges::all_of(value.Elements(), HoldsOnlyUtf8) &&
           std::ranges::all_of(value.Members(), HoldsOnlyUtf8, &JsonMember::value);
}

}  // namespace

bool PropertyNode::HasData() const
{
    return !m_value->IsNull();
}

bool PropertyNode::IsObject() const
{
    return m_value->IsObject();
}

bool PropertyNode::IsArray() const
{
    return m_value->IsArray();
}

PropertyNode PropertyNode::GetChild(std::string_view key) const
{
    return PropertyNode((*m_value)[key]);
}

std::vector<PropertyNode> PropertyNode::GetValues() const
{
    std::vector<PropertyNode> nodes;
    nodes.reserve(m_value->GetArrayLength());
    for (const JsonValue& element : m_value->Elements()) {
        nodes.push_back(PropertyNode(element));
    }
    return nodes;
}

void PropertyNode::GetValue(XelString& value) const
{
    if (m_value->IsString()) value = m_value->AsString().str();
}

void PropertyNode::GetValue(std::int32_t& value) const
{
    if (m_value->GetType() == Quor::JSON::INTEGER_TYPE && std::in_range<std::int32_t>(m_value->AsInteger())) {
        value = static_cast<std::int32_t>(m_value->AsInteger());
    }
}

void PropertyNode::GetValue(bool& value) const
{
    if (m_value->GetType() == Quor::JSON::BOOL_TYPE) value = m_value->AsBool();
}

PropertyTree PropertyTree::CreateEmpty()
{
    return PropertyTree(JsonValue::Object());
}

PropertyTree PropertyTree::ReadJson(const XelString& text)
{
    return PropertyTree(Quor::JSON::JsonDocument::Parse(text.str()));
}

PropertyTree::PropertyTree(JsonValue root) : m_root(std::make_unique<JsonValue>(std::move(root))) {}
PropertyTree::PropertyTree(const XelString& value) : PropertyTree(JsonValue(UString(value.str()))) {}
PropertyTree::PropertyTree(std::int32_t value) : PropertyTree(JsonValue(value)) {}
PropertyTree::PropertyTree(bool value) : PropertyTree(JsonValue(value)) {}
PropertyTree::PropertyTree(PropertyTree&&) noexcept = default;
PropertyTree::~PropertyTree() = default;

PropertyNode PropertyTree::GetRoot() const
{
    return PropertyNode(*m_root);
}

void PropertyTree::PutValue(std::string_view key, PropertyTree value)
{
    m_root->Set(UString(key), std::move(*value.m_root));
}

void PropertyTree::PutValues(std::string_view key, std::vector<PropertyTree> values)
{
    JsonValue array = JsonValue::Array();
    for (PropertyTree& value : values) {
        array.Append(std::move(*value.m_root));
    }
    m_root->Set(UString(key), std::move(array));
}

std::optional<XelString> PropertyTree::ToJson() const
{
    if (!HoldsOnlyUtf8(*m_root)) return std::nullopt;
    return m_root->ToJsonString().str();
}

}  // namespace Varnel::Pelk::Xel::Core::Serialization
