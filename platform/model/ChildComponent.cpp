#include "platform/model/ChildComponent.h"

#include <functional>
#include <utility>

namespace Quor::Cirrel::Model {
namespace {

constexpr const char* kListedProperty = "name";

UString KeyOf(const DocumentPtr& child)
{
    if (child.isNull()) return {};
    const UString revisionUrn = child->GetRevisionUrn();
    return revisionUrn.empty() ? child->GetFilePath() : revisionUrn.to_lower();
}

/// What a listing would return of the properties. It leaves an empty name out.
TextMap AsListed(const TextMap& properties)
{
    const auto name = properties.find(kListedProperty);
    if (name == properties.end() || name->second.empty()) return {};
    return {*name};
}

std::size_t HashOf(const UString& first, const UString& second)
{
    return std::hash<UString>{}(first + "=" + second);
}

}  // namespace

ChildComponent::ChildComponent(const DocumentPtr& /*parent*/, const DocumentPtr& child, UString relationUrn,
                               TextMap properties)
    : m_child(child),
      m_childKey(KeyOf(child)),
      m_relationUrn(std::move(relationUrn)),
      m_properties(std::move(properties)),
      m_listedProperties(AsListed(m_properties))
{}

ChildComponent::ChildComponent(UString childName, UString childPartSpec, UString relationUrn, TextMap properties)
    : m_childKey(std::move(childName)),
      m_childPartSpec(std::move(childPartSpec)),
      m_relationUrn(std::move(relationUrn)),
      m_properties(std::move(properties))
{}

ChildComponent::~ChildComponent() = default;

std::size_t ChildComponent::GetHashValue() const
{
    // A sum, because equal maps need not have the same order.
    std::size_t hash = HashOf(m_childKey, m_childPartSpec);
    for (const auto& [name, value] : ComparedProperties()) {
        hash += HashOf(name, value);
    }
    return hash;
}

bool ChildComponent::operator==(const ChildComponent& other) const
{
    return m_childKey == other.m_childKey && m_childPartSpec == other.m_childPartSpec &&
           ComparedProperties() == other.ComparedProperties();
}

}  // namespace Quor::Cirrel::Model
