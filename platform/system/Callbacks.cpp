/*
 * Holds two separate process-wide registries, each behind its own mutex: lists of callbacks, and
 * published interface implementations. A list gets its number when its first callback is added,
 * and callers run it by that number. Implementations are found by name, the newest first.
 */
#include "platform/system/Callbacks.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/system/Immortal.h"

namespace Quor {
namespace {

struct CallbackLists {
    std::mutex mutex;
    std::unordered_map<UString, int> numbers;
    std::unordered_map<int, std::vector<std::function<void()>>> callbacks;
};

struct Registration {
    // Identifies the entry for removal, since several registrants may share one name.
    const System::LibraryCallbackRegistrant* registrant;
    UString name;
    // Points to the interface, not to the implementing object, because GetInterface casts it
    // straight back to the interface type.
    void* implementation;
};

struct Registrations {
    std::mutex mutex;
    std::vector<Registration> newestFirst;
};

/// A copy, so that a callback may add to its own list.
std::vector<std::function<void()>> CallbacksOf(int reasonNumber)
{
    auto& lists = Immortal<CallbackLists>();
    const std::lock_guard lock(lists.mutex);
    // An unknown number, 0 included, gets an empty list here, so calling it runs nothing. The
    // numbering is unaffected, as it counts only names.
    return lists.callbacks[reasonNumber];
}

}  // namespace

void CALLBACK_add(const char* reason, std::function<void()> callback)
{
    auto& lists = Immortal<CallbackLists>();
    const std::lock_guard lock(lists.mutex);
    // Counting from 1 leaves 0 free for "no such list". With two names known, a third gets 3,
    // while a known name keeps its number because try_emplace then ignores this one.
    const int nextNumber = static_cast<int>(lists.numbers.size()) + 1;
    const int number = lists.numbers.try_emplace(reason, nextNumber).first->second;
    lists.callbacks[number].push_back(std::move(callback));
}

int CALLBACK_ask_reason_number(const char* reason)
{
    auto& lists = Immortal<CallbackLists>();
    const std::lock_guard lock(lists.mutex);
    const auto found = lists.numbers.find(reason);
    return found != lists.numbers.end() ? found->second : 0;
}

void CALLBACK_call_list(int reasonNumber)
{
    // The mutex is free again while the callbacks run. One added meanwhile waits for the next
    // call, and an exception from one skips the rest.
    for (const auto& callback : CallbacksOf(reasonNumber)) {
        callback();
    }
}

namespace System {

LibraryCallbackRegistrant::LibraryCallbackRegistrant(const UString& registrationName, void* implementation)
{
    auto& [mutex, registrations] = Immortal<Registrations>();
    const std::lock_guard lock(mutex);
    // If A and then B register one name, B stands first and is found; once B ends, A is found
    // again.
    registrations.insert(registrations.begin(), {this, registrationName, implementation});
}

LibraryCallbackRegistrant::~LibraryCallbackRegistrant()
{
    auto& [mutex, registrations] = Immortal<Registrations>();
    const std::lock_guard lock(mutex);
    std::erase_if(registrations, [this](const Registration& each) { return each.registrant == this; });
}

void* LibraryCallbackRegistrant::GetInterfaceInternal(const UString& registrationName)
{
    auto& [mutex, registrations] = Immortal<Registrations>();
    const std::lock_guard lock(mutex);
    const auto found = std::ranges::find(registrations, registrationName, &Registration::name);
    return found != registrations.end() ? found->implementation : nullptr;
}

}  // namespace System
}  // namespace Quor
