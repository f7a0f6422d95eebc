// A document's children.

#include <unordered_set>
#include <utility>

#include "platform/model/DocumentState.h"
#include "platform/system/Files.h"

namespace Quor::Cirrel::Model {
namespace {

UString ChildKey(const UString& name)
{
    return CFI_ask_os_leaf(name).to_lower();
}

}  // namespace

DocumentPtr DocumentIdentifier::FindChild(const UString& name) const
{
    const UString key = ChildKey(name);
    const std::lock_guard lock(m_state->mutex);
    const auto found = m_state->childrenByName.find(key);
    return found != m_state->childrenByName.end() ? found->second.lock() : nullptr;
}

bool DocumentIdentifier::AreChildrenLoaded() const
{
    return m_state->Read(&State::childrenLoaded);
}

ChildComponents DocumentIdentifier::GetChildren() const
{
    return m_state->Read(&State::components);
}

void DocumentIdentifier::SetChildComponents(ChildComponents components)
{
    const std::lock_guard lock(m_state->mutex);
    m_state->components = std::move(components);
    m_state->childrenLoaded = true;
}

void DocumentIdentifier::AppendChildComponents(const ChildComponents& components)
{
    const std::lock_guard lock(m_state->mutex);
    m_state->components.insert(m_state->components.end(), components.begin(), components.end());
    m_state->childrenLoaded = true;
}

void DocumentIdentifier::RemoveChildren(const ChildComponents& components)
{
    std::unordered_set<UString> urns;
    for (const ChildComponentPtr& component : components) {
        urns.insert(component->GetRelationUrn());
    }

    const std::lock_guard lock(m_state->mutex);
    std::erase_if(m_state->components,
                  [&urns](const ChildComponentPtr& component) { return urns.contains(component->GetRelationUrn()); });
}

void DocumentIdentifier::SetChildren(const DocumentSet& children)
{
    State::ChildrenByName byName;
    for (const DocumentPtr& child : children) {
        if (child) byName.emplace(ChildKey(child->GetDisplayName()), child);
    }

    const std::lock_guard lock(m_state->mutex);
    m_state->childrenByName = std::move(byName);
    m_state->childrenLoaded = true;
}

void DocumentIdentifier::AddChild(const DocumentPtr& child)
{
    if (child.isNull()) return;
    UString key = ChildKey(child->GetDisplayName());
    const std::lock_guard lock(m_state->mutex);
    m_state->childrenByName.insert_or_assign(std::move(key), child);
}

}  // namespace Quor::Cirrel::Model
