#include "tests/support/Isolation.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Testing {
namespace {

constexpr uid_t kNobody = 65534;

std::string Failure(const std::string& step)
{
    const int error = errno;
    return "Cannot " + step + ": " + std::strerror(error);
}

bool WriteTo(const std::string& path, const std::string& text)
{
    std::ofstream file(path);
    return static_cast<bool>(file << text << std::flush);
}

/// Anyone but root needs a user namespace, in which they are root, around it.
std::string EnterMountNamespace()
{
    if (unshare(CLONE_NEWNS) == 0) return {};
    if (errno != EPERM) return Failure("make a mount namespace");

    const std::string user = std::to_string(geteuid());
    const std::string group = std::to_string(getegid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return Failure("make a user and a mount namespace");
    if (!WriteTo("/proc/self/setgroups", "deny") || !WriteTo("/proc/self/uid_map", "0 " + user + " 1") ||
        !WriteTo("/proc/self/gid_map", "0 " + group + " 1")) {
        return Failure("map the user into its namespace");
    }
    return {};
}

/// Sanitizers read /proc when the process ends.
struct Uncover {
    ~Uncover() { umount2("/proc", MNT_DETACH); }
};

/// Nothing after `work` may run as another user.
struct RegainRoot {
    ~RegainRoot()
    {
        if (syscall(SYS_setresuid, 0, 0, 0) != 0) std::abort();
        // Changing ids made the process one that cannot be debugged or dump its core.
        prctl(PR_SET_DUMPABLE, 1);
    }
};

}  // namespace

std::string RunWithoutProc(const std::function<void()>& work)
{
    if (std::string failure = EnterMountNamespace(); !failure.empty()) return failure;
    // Else the mount below would reach every namespace that shares the root's mounts.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Failure("make the mounts private");
    if (mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k") != 0) {
        return Failure("cover /proc");
    }
    const Uncover uncover;
    work();
    return {};
}

std::string RunUnprivileged(const std::function<void()>& work)
{
    if (kill(1, 0) != 0 && errno == EPERM) {
        work();
        return {};
    }
    // The system call, unlike its library function, changes this thread alone, and the saved id lets it change back.
    if (syscall(SYS_setresuid, kNobody, kNobody, 0) != 0) return Failure("give up root's user ids");
    const RegainRoot regain;
    work();
    return {};
}

}  // namespace Testing
