#pragma once

#include <filesystem>
#include <mutex>

#include "backends/cloud/Request.h"
#include "backends/cloud/state/Store.h"
#include "backends/cloud/state/TicketOffice.h"

namespace LocalCloud {

/// Everything the cloud knows.
struct State {
    const std::filesystem::path dataFolder;
    /// Guards the members below. Never held during file I/O, hashing or a wait.
    std::mutex mutex;
    std::unordered_map<std::string, User> usersByAccessKey;
    Store store;
    TicketOffice tickets;
    std::map<std::pair<std::string, std::string>, Json> taskOutputs;  ///< By service word and task id.
};

}  // namespace LocalCloud
