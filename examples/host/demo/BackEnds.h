#pragma once

#include <filesystem>
#include <string>

// Gives the tours something to talk to. A real host has no such code.

namespace ExampleHost::Demo {

/// Runs both tours, against a local connector and a local cloud that live in this process and keep their data in
/// `folder`.
void TourLocalBackEnds(const std::filesystem::path& library, const std::filesystem::path& folder);

/// Runs the REST tour against `host`, with the account that the environment gives. Its designs stay there, under names
/// that are new at every run. Throws `std::runtime_error` when a variable is missing.
void TourHost(const std::filesystem::path& library, const std::filesystem::path& folder, const std::string& host);

}  // namespace ExampleHost::Demo
