#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "backends/connector/Model.h"

namespace LocalConnector {

inline constexpr int kAlways = std::numeric_limits<int>::max();

/// A literal reply that is given instead of carrying a command out.
struct Script {
    /// The command word; any command when empty.
    std::string command;
    std::string reply;
    /// How many such commands pass first: the n-th from now is `n - 1`.
    int skip = 0;
    /// How many it then answers, or `kAlways`.
    int times = 1;
};

enum class ScriptId : std::size_t {};

/// The text of a reply with one error record. Without ids the error concerns the command as a whole.
std::string ErrorReply(int code, const std::vector<std::string>& ids = {});
std::string ErrorReply(ErrorCode code, const std::vector<std::string>& ids = {});

/// The scripts of one connector. Not thread-safe.
class Scripts {
public:
    ScriptId Add(Script script);
    /// Counts `command` against every script, and returns the reply of the oldest one that is due.
    std::optional<std::string> ReplyTo(const std::string& command);
    int TimesFired(ScriptId id) const;
    /// No script fires again; `TimesFired` still answers.
    void EndAll();

private:
    struct Entry {
        Script script;
        int fired = 0;
    };

    std::vector<Entry> m_entries;
};

}  // namespace LocalConnector
