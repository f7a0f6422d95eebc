#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace Quor {

/// Base of objects that have an identity and are therefore neither copied nor moved.
class INonTransferable {
public:
    INonTransferable(const INonTransferable&) = delete;
    INonTransferable& operator=(const INonTransferable&) = delete;
    virtual ~INonTransferable();

protected:
    INonTransferable() = default;
};

namespace Memory {

/// The host's reference-counted pointer. It compares and hashes by identity.
template <class T>
class SharedPtr : public std::shared_ptr<T> {
public:
    using std::shared_ptr<T>::shared_ptr;
    SharedPtr(std::shared_ptr<T> pointer) : std::shared_ptr<T>(std::move(pointer)) {}

    bool isNull() const { return this->get() == nullptr; }
};

/// Starts counting the references to `object`, with code of this library.
std::shared_ptr<INonTransferable> Share(std::unique_ptr<INonTransferable> object);

/// Makes a shared object. The host may keep what a module made for it (a stream, a child component) after that module
/// is unloaded, so the count of such an object must not depend on code instantiated in the module.
template <class T, class... Arguments>
SharedPtr<T> MakeShared(Arguments&&... arguments)
{
    if constexpr (std::derived_from<T, INonTransferable>) {
        auto object = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        T* const pointer = object.get();
        return SharedPtr<T>(Share(std::move(object)), pointer);
    } else {
        return std::make_shared<T>(std::forward<Arguments>(arguments)...);
    }
}

}  // namespace Memory
}  // namespace Quor

template <class T>
struct std::hash<Quor::Memory::SharedPtr<T>> : std::hash<std::shared_ptr<T>> {};
