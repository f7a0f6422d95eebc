#pragma once

#include <filesystem>
#include <string>

#include "examples/host/demo/Cart.h"
#include "platform/data_management/SessionServices.h"

// A tour loads the module, signs in, takes a cart through its life, and unloads the module. It prints one line for each
// step. At the first step that fails it throws a `std::runtime_error` that names the step.

namespace ExampleHost::Demo {

struct RestAccount {
    Quor::DataManagement::Services::Cloud::ISessionService::InitInfo client;
    std::string user;  ///< May be empty.
};

/// A connector must be published as the gateway, with its monitored folders below `cloudRoot`.
void TourConnector(const std::filesystem::path& library, const std::filesystem::path& cloudRoot, const Cart& cart);

/// It works in `folder`, which it makes. The cart's file names must be free in the container.
void TourRest(const std::filesystem::path& library, const RestAccount& account, const std::filesystem::path& folder,
              const Cart& cart);

}  // namespace ExampleHost::Demo
