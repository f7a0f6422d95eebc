#pragma once

#include <string>

#include "backends/connector/State.h"

namespace LocalConnector {

/// Creates or updates the design at `path` from its file and its save description, or throws a `Refusal` and leaves
/// the design as it was. The description is used up either way, so that the user can save again.
void SavePart(State& state, const std::string& path);

}  // namespace LocalConnector
