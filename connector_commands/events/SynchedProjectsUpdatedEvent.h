#pragma once

#include "platform/framework/IEventHandler.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::Events {

/// The event says nothing beyond having happened.
struct PendraSynchedProjectsUpdatedEventData {};

/// Base of a listener for changes to the set of projects that the connector synchronises.
class BasePendraSynchedProjectsUpdatedEventHandler : public Core::Events::IEventHandler {
public:
    Xel::Core::XelString GetEventName() const override { return "PendraSynchedProjectsUpdatedEvent"; }
    bool HandleEvent(const Xel::Core::XelString& /*payload*/) override { return OnSynchedProjectsUpdated({}); }

    /// Called once for each event, on the connector's thread. Returns whether the event was handled.
    virtual bool OnSynchedProjectsUpdated(const PendraSynchedProjectsUpdatedEventData& data) = 0;
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::Events
