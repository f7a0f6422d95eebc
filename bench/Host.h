#pragma once

#include <string>

#include "bench/Process.h"

// The host that is measured. Each run is a process of its own, which loads the module and does nothing else.

namespace Bench {

// How a REST host reaches its project.
inline constexpr auto kAccessKey = "access";
inline constexpr auto kSecretKey = "secret";
inline constexpr auto kSpace = "space";
inline constexpr auto kProject = "project";

/// In place of a cloud's URL: a local connector, which runs in the host's process.
inline constexpr auto kConnector = "connector";
/// Where a REST host puts what it opens, below the working folder.
inline constexpr auto kCacheFolder = "cache";
/// The first argument of a host process.
inline constexpr auto kHostOption = "--host-process";
/// Its last argument, when it stages its downloads under a name from their first byte.
inline constexpr auto kNamedStagingOption = "--named-staging";

// What a host does. It saves every file of `kPartsFolder` as a new design, and opens `kTopName` with `loadAll`.
inline constexpr auto kSave = "save";
inline constexpr auto kOpen = "open";
inline constexpr auto kSaveAndOpen = "save-and-open";

struct HostReport {
    Cost save;
    Cost open;
    double peakMib = 0;
};

struct HostJob {
    std::string library;
    std::string backEnd;  ///< A cloud's URL, or `kConnector`.
    std::string work;
    /// Stages every download under a name from its first byte, as a host without /proc must.
    bool namedStaging = false;
};

/// Starts a host process and waits for it. Throws when the module reports an error, or does not open every part.
HostReport RunHost(const HostJob& job);

/// The host process's side of `RunHost`.
void ActAsHost(const HostJob& job);

}  // namespace Bench
