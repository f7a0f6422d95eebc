#pragma once

#include <set>
#include <string>

#include "backends/connector/Cloud.h"
#include "backends/connector/Containers.h"
#include "backends/connector/EventThread.h"
#include "backends/connector/Model.h"
#include "backends/connector/Tasks.h"

namespace LocalConnector {

/// All that commands read and change. The gateway's mutex guards it, but for `events`, which guards itself.
struct State {
    explicit State(const std::string& root) : containers(root) {}

    Settings settings;
    std::set<std::string> sessionIds;
    Containers containers;
    Cloud cloud;
    std::set<Reference> references;
    DataObjects dataObjects;
    Tasks tasks;
    std::string lastSynchronization = Now();
    EventThread events;
};

}  // namespace LocalConnector
