#pragma once

#include <functional>
#include <string>

#include <sys/types.h>

#include "platform/system/Memory.h"

// Settings that a test cannot otherwise have. Each function runs `work` on the calling thread in its setting, and
// returns why it could not make that setting, in which case `work` did not run; empty when it ran. A setting that
// takes a mount namespace moves the calling thread for good into one of its own, which takes the right to administer
// the system (root), or else user namespaces and a process that has no other thread. The threads and processes that
// the thread starts share that namespace.

namespace Testing {

/// While /proc is hidden, as on a host where /proc is not mounted.
std::string RunWithoutProc(const std::function<void()>& work);

/// With the rights of a user who may not signal the processes of others, such as process 1. Root gives up its user
/// ids to those of nobody while it runs; others have such rights already.
std::string RunUnprivileged(const std::function<void()>& work);

/// Shows a folder through bindfs, a FUSE file system without unnamed files, as an NFS share has none, while it lives.
/// The files stay in the folder. It takes a mount namespace, bindfs, and access to /dev/fuse. Make and destroy it on
/// one thread, which outlives it.
class FuseFolder : public Quor::INonTransferable {
public:
    explicit FuseFolder(std::string folder);
    ~FuseFolder() override;

    /// Why the folder is not shown so; empty when it is.
    const std::string& Failure() const { return m_failure; }

private:
    std::string Mount();

    const std::string m_folder;
    pid_t m_server = 0;
    std::string m_failure;
};

}  // namespace Testing
