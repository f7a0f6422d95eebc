#pragma once

#include <functional>
#include <type_traits>
#include <typeinfo>

#include "platform/system/Memory.h"
#include "platform/system/UString.h"

// How the host's libraries and modules find each other. Any thread may call.

namespace Quor {

/// Appends `callback` to the list called `reason`, for the rest of the process.
void CALLBACK_add(const char* reason, std::function<void()> callback);
/// The positive number of the list called `reason`; 0 when nobody has added to it.
int CALLBACK_ask_reason_number(const char* reason);
/// Runs a list's callbacks in order, on the calling thread.
void CALLBACK_call_list(int reasonNumber);

namespace System {

/// Publishes an implementation of an interface for as long as the registrant lives. An interface names the library
/// that publishes it in its constant `kLibraryName`. A later registrant hides an earlier one until it ends.
class LibraryCallbackRegistrant : public INonTransferable {
public:
    /// Name the interface itself, not the implementing class: `{std::type_identity<IFoo>{}, foo}`.
    template <class Interface>
    LibraryCallbackRegistrant(std::type_identity<Interface>, std::type_identity_t<Interface>& implementation)
        : LibraryCallbackRegistrant(RegistrationName<Interface>(), &implementation)
    {}
    ~LibraryCallbackRegistrant() override;

    /// The published implementation, or null. Look it up at each use: it may be withdrawn.
    template <class Interface>
    static Interface* GetInterface()
    {
        return static_cast<Interface*>(GetInterfaceInternal(RegistrationName<Interface>()));
    }

private:
    LibraryCallbackRegistrant(const UString& registrationName, void* implementation);

    static void* GetInterfaceInternal(const UString& registrationName);

    template <class Interface>
    static UString RegistrationName()
    {
        return UString(Interface::kLibraryName) + "#" + typeid(Interface).name();
    }
};

}  // namespace System
}  // namespace Quor
