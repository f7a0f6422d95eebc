#pragma once

#include "backends/cloud/Traffic.h"
#include "backends/cloud/state/State.h"

namespace LocalCloud {

/// Takes one request through recording, faults and checks to its endpoint. Any thread may call it.
Reply Dispatch(State& state, Traffic& traffic, const RequestHead& head, Body& body);

}  // namespace LocalCloud
