#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/data_management/CloudModel.h"

namespace Quor::Cirrel::Model {

using namespace DataManagement::Model::Cloud;

/// One occurrence of a child in an assembly. It never changes, and it does not keep its documents alive.
///
/// Equality and hash ignore the relation urn. Built from documents, a component compares its child and the property
/// "name", the only one that a listing returns; built from texts, it compares the texts and every property.
class ChildComponent : public INonTransferable {
public:
    ChildComponent(const DocumentPtr& parent, const DocumentPtr& child, UString relationUrn, TextMap properties);
    ChildComponent(UString childName, UString childPartSpec, UString relationUrn, TextMap properties);
    ~ChildComponent() override;

    /// Null when it was built from texts or without a child, or when the child is gone.
    DocumentPtr GetChildDocument() const { return m_child.lock(); }
    const UString& GetRelationUrn() const { return m_relationUrn; }
    const TextMap& GetProperties() const { return m_properties; }

    std::size_t GetHashValue() const;
    bool operator==(const ChildComponent& other) const;

private:
    const TextMap& ComparedProperties() const { return m_listedProperties ? *m_listedProperties : m_properties; }

    std::weak_ptr<IDocumentIdentifier> m_child;
    UString m_childKey;  // The child's revision urn, or its name.
    UString m_childPartSpec;
    UString m_relationUrn;
    TextMap m_properties;
    std::optional<TextMap> m_listedProperties;  // Only when it was built from documents.
};

using ChildComponentPtr = Memory::SharedPtr<ChildComponent>;
using ChildComponents = std::vector<ChildComponentPtr>;

struct ChildComponentHash {
    std::size_t operator()(const ChildComponentPtr& component) const { return component->GetHashValue(); }
};

struct ChildComponentEqual {
    bool operator()(const ChildComponentPtr& left, const ChildComponentPtr& right) const { return *left == *right; }
};

/// Equal components collapse.
using ChildComponentSet = std::unordered_set<ChildComponentPtr, ChildComponentHash, ChildComponentEqual>;

}  // namespace Quor::Cirrel::Model
