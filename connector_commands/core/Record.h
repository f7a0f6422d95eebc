#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/framework/PropertyTree.h"
#include "platform/framework/XelString.h"

// The one writer and the one reader of the connector protocol.
//
// A record is a plain struct whose static `Fields(self, field)` calls `field(key, member)` for each member, in wire
// order. A member is a text, a 32-bit integer, an enum over one, a bool, an optional record, or a vector of values or
// records. An enum keeps numbers that have no name.

namespace Varnel::Pelk::Xel::SDK {

using Xel::Core::XelString;

namespace Core::CommandIO {

using Xel::Core::Serialization::PropertyNode;
using Xel::Core::Serialization::PropertyTree;

template <class T>
concept Record = std::is_class_v<T> && std::is_aggregate_v<T>;

/// Puts fields into a tree. An absent record is left out; an empty list is written.
class FieldWriter {
public:
    explicit FieldWriter(PropertyTree& tree) : m_tree(tree) {}

    template <class T>
    void operator()(std::string_view key, const T& value)
    {
        m_tree.PutValue(key, Write(value));
    }

    template <Record T>
    void operator()(std::string_view key, const std::optional<T>& record)
    {
        if (record) (*this)(key, *record);
    }

    template <class T>
    void operator()(std::string_view key, const std::vector<T>& list)
    {
        std::vector<PropertyTree> elements;
        elements.reserve(list.size());
        for (const T& element : list) {
            elements.push_back(Write(element));
        }
        m_tree.PutValues(key, std::move(elements));
    }

private:
    template <class T>
    static PropertyTree Write(const T& value)
    {
        if constexpr (Record<T>) {
            PropertyTree tree = PropertyTree::CreateEmpty();
            FieldWriter writer(tree);
            T::Fields(value, writer);
            return tree;
        } else if constexpr (std::is_enum_v<T>) {
            return PropertyTree(static_cast<std::int32_t>(value));
        } else {
            return PropertyTree(value);
        }
    }

    PropertyTree& m_tree;
};

/// Takes fields from a node. A member that is missing, null, of another type or out of range leaves its field alone.
/// Such an element of a list keeps its place with default values, so a malformed error record is still an error.
class FieldReader {
public:
    explicit FieldReader(PropertyNode node) : m_node(node) {}

    template <class T>
    void operator()(std::string_view key, T& value) const
    {
        Read(m_node.GetChild(key), value);
    }

private:
    template <class T>
    static void Read(PropertyNode node, T& value)
    {
        if constexpr (Record<T>) {
            const FieldReader reader(node);
            T::Fields(value, reader);
        } else if constexpr (std::is_enum_v<T>) {
            auto number = static_cast<std::int32_t>(value);
            node.GetValue(number);
            value = T{number};
        } else {
            node.GetValue(value);
        }
    }

    template <Record T>
    static void Read(PropertyNode node, std::optional<T>& record)
    {
        if (node.IsObject()) Read(node, record.emplace());
    }

    template <class T>
    static void Read(PropertyNode node, std::vector<T>& list)
    {
        if (!node.IsArray()) return;
        list.clear();
        for (const PropertyNode element : node.GetValues()) {
            Read(element, list.emplace_back());
        }
    }

    PropertyNode m_node;
};

}  // namespace Core::CommandIO
}  // namespace Varnel::Pelk::Xel::SDK
