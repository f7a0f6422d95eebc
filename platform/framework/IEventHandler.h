#pragma once

#include "platform/framework/XelString.h"

namespace Varnel::Pelk::Xel::SDK::Core::Events {

/// Receives one kind of the connector's events, on the connector's thread.
class IEventHandler {
public:
    virtual ~IEventHandler() = default;

    virtual Xel::Core::XelString GetEventName() const = 0;
    /// Returns whether the event was handled.
    virtual bool HandleEvent(const Xel::Core::XelString& payload) = 0;
};

}  // namespace Varnel::Pelk::Xel::SDK::Core::Events
