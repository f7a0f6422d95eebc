#pragma once

#include "backends/cloud/endpoints/Endpoint.h"

// Any thread may call these.
namespace LocalCloud {

/// Where a request target leads.
struct Route {
    const Endpoint* endpoint = nullptr;  ///< Null when it leads nowhere.
    std::string name;
    const Json* shape = nullptr;  ///< Null when the endpoint takes no JSON.
    Properties parameters;        ///< The decoded segments that stand for the path's placeholders.
};

Route FindRoute(const std::string& target);
bool IsEndpoint(const std::string& name);

}  // namespace LocalCloud
