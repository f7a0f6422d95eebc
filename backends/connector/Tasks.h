#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "backends/connector/Refusal.h"

namespace LocalConnector {

/// The connector's background work. Status reads drive it instead of time. Not thread-safe.
class Tasks {
public:
    struct Status {
        bool isComplete = false;
        /// What the work threw.
        std::optional<Refusal> failure;
    };

    /// Tasks started from now on do their work at this status read; 0 means at once.
    void SetLength(int statusReads) { m_length = statusReads; }
    /// Returns the task's id. A task without work stands for something that its command has done already.
    std::string Start(std::function<void()> work = [] {});
    /// Throws a `Refusal` for an unknown id.
    Status ReadStatus(const std::string& id);

private:
    struct Task {
        std::function<void()> work;
        int readsLeft = 0;
        Status status;
    };

    static void FinishIfDue(Task& task);

    std::unordered_map<std::string, Task> m_tasks;
    int m_length = 0;
};

}  // namespace LocalConnector
