#include "platform/system/PropertyVault.h"

namespace Quor::System {

PropertyVault* PropertyVault::GetInstance()
{
    return &Immortal<PropertyVault>();
}

UString PropertyVault::GetValue(const UString& name) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_values.find(name);
    return found != m_values.end() ? found->second : UString();
}

void PropertyVault::SetValue(const UString& name, UString value)
{
    const std::lock_guard lock(m_mutex);
    m_values[name] = std::move(value);
}

}  // namespace Quor::System
