#pragma once

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "backends/cloud/http/Message.h"

namespace LocalCloud {

using Json = nlohmann::ordered_json;

/// A request as the cloud received it, and what became of it.
struct Request : RequestHead {
    std::string endpoint;  ///< As in "getChildren"; empty when the path is no endpoint's.
    Json json;             ///< The JSON body or, for a streamed upload, the query's; null when there is none.
    int status = 0;        ///< 0 while it is unanswered, and after a reset or a stall.
    Json reply;            ///< Null unless the endpoint itself answered with JSON.
    std::chrono::steady_clock::time_point arrival = std::chrono::steady_clock::now();
};

}  // namespace LocalCloud
