#pragma once

#include <mutex>
#include <type_traits>
#include <utility>

namespace Quor::System {

/// A value that is reached only with its own mutex held, so that no access can forget the lock. Any thread may call.
/// What runs under the mutex takes no other lock and must not call back into the same object.
template <class Value>
class Guarded {
public:
    template <class Field>
    Field Get(Field Value::* field) const
    {
        const std::lock_guard lock(m_mutex);
        return m_value.*field;
    }

    template <class Field>
    void Set(Field Value::* field, std::type_identity_t<Field> value)
    {
        const std::lock_guard lock(m_mutex);
        m_value.*field = std::move(value);
    }

    /// Calls `use` with the value while the mutex is held, and gives back what it returns.
    template <class Use>
    decltype(auto) With(Use&& use)
    {
        const std::lock_guard lock(m_mutex);
        return std::forward<Use>(use)(m_value);
    }

    template <class Use>
    decltype(auto) With(Use&& use) const
    {
        const std::lock_guard lock(m_mutex);
        return std::forward<Use>(use)(std::as_const(m_value));
    }

private:
    mutable std::mutex m_mutex;
    Value m_value;
};

}  // namespace Quor::System
