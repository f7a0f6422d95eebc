#pragma once

#include <functional>
#include <string>

// Each function runs `work` on the calling thread, in a setting that a test cannot otherwise have, and returns why it
// could not make that setting, in which case `work` did not run; empty when it ran.

namespace Testing {

/// While /proc is hidden from the thread and from the threads and processes that it starts meanwhile, as on a host
/// where /proc is not mounted. The thread moves for good into a mount namespace of its own, which takes the right to
/// administer the system (root), or else user namespaces and a process that has no other thread.
std::string RunWithoutProc(const std::function<void()>& work);

/// With the rights of a user who may not signal the processes of others, such as process 1. Root gives up its user
/// ids to those of nobody while it runs; others have such rights already.
std::string RunUnprivileged(const std::function<void()>& work);

}  // namespace Testing
