#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backends/connector/Refusal.h"
#include "backends/connector/State.h"
#include "backends/connector/Wire.h"

namespace LocalConnector {

/// One command while it is being answered.
struct Call {
    State& state;
    Reader input;
    Json errors = Json::array();

    /// Runs `step` for the one of the command's items that is called `id`. A refusal becomes an error record, so the
    /// other items go on; its code is returned.
    ErrorCode Try(const std::string& id, const auto& step)
    {
        try {
            step();
            return ErrorCode::None;
        } catch (const Refusal& refusal) {
            errors.push_back(ErrorRecord(refusal.Code(), {id}));
            return refusal.Code();
        }
    }
};

struct Command {
    std::string word;
    /// Returns the reply's own keys, or throws a `Refusal`. It reads its whole input before it changes anything.
    Json (*answer)(Call&);
    /// None for the bare envelope.
    std::optional<int> version = 1;
    bool needsSignIn = true;
};

std::vector<Command> SessionCommands();
std::vector<Command> ContainerCommands();
std::vector<Command> DesignCommands();
std::vector<Command> StructureCommands();
std::vector<Command> DocumentCommands();
std::vector<Command> LockCommands();
std::vector<Command> SaveCommands();
std::vector<Command> SearchCommands();

/// Empty when `request` names no command.
std::string CommandWord(const Json& request);
/// Checks the envelope, carries the command out and returns the text of its reply.
std::string Answer(State& state, const Json& request);

}  // namespace LocalConnector
