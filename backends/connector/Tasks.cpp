#include "backends/connector/Tasks.h"

#include <utility>

namespace LocalConnector {

std::string Tasks::Start(std::function<void()> work)
{
    std::string id = "task-" + std::to_string(m_tasks.size() + 1);
    FinishIfDue(m_tasks[id] = {.work = std::move(work), .readsLeft = m_length});
    return id;
}

Tasks::Status Tasks::ReadStatus(const std::string& id)
{
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end()) throw Refusal(ErrorCode::NotFound, id);

    Task& task = found->second;
    --task.readsLeft;
    FinishIfDue(task);
    return task.status;
}

void Tasks::FinishIfDue(Task& task)
{
    if (task.status.isComplete || task.readsLeft > 0) return;
    task.status.isComplete = true;
    try {
        std::exchange(task.work, nullptr)();
    } catch (const Refusal& refusal) {
        task.status.failure = refusal;
    }
}

}  // namespace LocalConnector
