#pragma once

#include <cstddef>
#include <new>

namespace Quor {

/// The platform's one `T`, made at the first call from any thread and never destroyed, so that workers and static
/// destructors may still use it while the process exits. Not for modules, whose storage ends when they are unloaded.
template <class T>
T& Immortal()
{
    alignas(T) static std::byte storage[sizeof(T)];
    static T* const instance = ::new (storage) T();
    return *instance;
}

}  // namespace Quor
