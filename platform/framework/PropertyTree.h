#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/framework/XelString.h"

namespace Quor::JSON {
class JsonValue;
}

namespace Varnel::Pelk::Xel::Core::Serialization {

/// A read-only place in a `PropertyTree`. It copies nothing, and is valid until that tree changes or ends.
class PropertyNode {
public:
    /// False for a null and for a child that does not exist.
    bool HasData() const;
    bool IsObject() const;
    bool IsArray() const;

    /// A node without data when there is no such member.
    PropertyNode GetChild(std::string_view key) const;
    /// The elements of an array; none for anything else.
    std::vector<PropertyNode> GetValues() const;

    /// Each leaves `value` alone unless the node holds a value of that type and range.
    void GetValue(XelString& value) const;
    void GetValue(std::int32_t& value) const;
    void GetValue(bool& value) const;

private:
    friend class PropertyTree;
    explicit PropertyNode(const Quor::JSON::JsonValue& value) : m_value(&value) {}

    const Quor::JSON::JsonValue* m_value;
};

/// The framework's tree of values, read from and written to JSON with its keys in order. One thread at a time.
class PropertyTree {
public:
    /// An object without members.
    static PropertyTree CreateEmpty();
    /// A tree whose root has no data when the text is malformed.
    static PropertyTree ReadJson(const XelString& text);

    /// Trees of a single value.
    explicit PropertyTree(const XelString& value);
    explicit PropertyTree(std::int32_t value);
    explicit PropertyTree(bool value);

    PropertyTree(PropertyTree&&) noexcept;
    ~PropertyTree();

    PropertyNode GetRoot() const;

    void PutValue(std::string_view key, PropertyTree value);
    /// Puts an array, also when there are no values.
    void PutValues(std::string_view key, std::vector<PropertyTree> values);

    /// Nothing when a text in the tree is not UTF-8: JSON could only carry it altered, and a path would then name
    /// another file.
    std::optional<XelString> ToJson() const;

private:
    explicit PropertyTree(Quor::JSON::JsonValue root);

    std::unique_ptr<Quor::JSON::JsonValue> m_root;
};

}  // namespace Varnel::Pelk::Xel::Core::Serialization
