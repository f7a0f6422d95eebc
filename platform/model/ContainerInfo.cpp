#include "platform/model/ContainerInfo.h"

namespace Quor::Cirrel::Model {

ContainerInfo::ContainerInfo(ContextPtr context, UString name) : m_context(std::move(context)), m_name(std::move(name))
{}

ContainerInfo::~ContainerInfo() = default;

void ContainerInfo::AddChild(const ContainerPtr& child)
{
    if (child) m_children.insert_or_assign(child->GetContainerName(), child);
}

ContainerPtr ContainerInfo::GetChild(const UString& name) const
{
    const auto found = m_children.find(name);
    return found != m_children.end() ? found->second : nullptr;
}

}  // namespace Quor::Cirrel::Model
