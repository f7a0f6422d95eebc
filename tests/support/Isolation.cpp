#include "tests/support/Isolation.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>

#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Testing {
namespace {

constexpr uid_t kNobody = 65534;
constexpr auto kMountTime = std::chrono::seconds(10);
constexpr auto kMountPoll = std::chrono::milliseconds(10);

std::string Cannot(const std::string& step)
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
    if (errno != EPERM) return Cannot("make a mount namespace");

    const std::string user = std::to_string(geteuid());
    const std::string group = std::to_string(getegid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return Cannot("make a user and a mount namespace");
    if (!WriteTo("/proc/self/setgroups", "deny") || !WriteTo("/proc/self/uid_map", "0 " + user + " 1") ||
        !WriteTo("/proc/self/gid_map", "0 " + group + " 1")) {
        return Cannot("map the user into its namespace");
    }
    return {};
}

/// A mount namespace whose mounts reach no other namespace.
std::string EnterPrivateMounts()
{
    if (std::string failure = EnterMountNamespace(); !failure.empty()) return failure;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Cannot("make the mounts private");
    return {};
}

std::optional<dev_t> GetDevice(const std::string& path)
{
    struct stat status{};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return status.st_dev;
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
    if (std::string failure = EnterPrivateMounts(); !failure.empty()) return failure;
    if (mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k") != 0) {
        return Cannot("cover /proc");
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
    if (syscall(SYS_setresuid, kNobody, kNobody, 0) != 0) return Cannot("give up root's user ids");
    const RegainRoot regain;
    work();
    return {};
}

FuseFolder::FuseFolder(std::string folder) : m_folder(std::move(folder))
{
    m_failure = Mount();
}

FuseFolder::~FuseFolder()
{
    if (m_server <= 0) return;
    // A file that is still open would keep a detached mount, and with it the server, alive.
    umount2(m_folder.c_str(), MNT_DETACH);
    kill(m_server, SIGTERM);
    waitpid(m_server, nullptr, 0);
    // The server may have mounted only after the first try.
    umount2(m_folder.c_str(), MNT_DETACH);
}

std::string FuseFolder::Mount()
{
    if (std::string failure = EnterPrivateMounts(); !failure.empty()) return failure;
    const std::optional<dev_t> device = GetDevice(m_folder);
    if (!device) return Cannot("find " + m_folder);

    const pid_t parent = getpid();
    m_server = fork();
    if (m_server < 0) return Cannot("start bindfs");
    if (m_server == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(EXIT_FAILURE);
        // In the foreground, over the folder itself, for every user, such as a thread that gave up root's ids.
        execlp("bindfs", "bindfs", "-f", "-o", "allow_other", m_folder.c_str(), m_folder.c_str(), nullptr);
        _exit(EXIT_FAILURE);
    }
    for (auto waited = std::chrono::milliseconds(0); waited < kMountTime; waited += kMountPoll) {
        const std::optional<dev_t> now = GetDevice(m_folder);
        if (now && *now != *device) return {};
        if (waitpid(m_server, nullptr, WNOHANG) == m_server) {
            m_server = 0;
            return "bindfs could not show " + m_folder + ": is it installed, and may this user open /dev/fuse?";
        }
        std::this_thread::sleep_for(kMountPoll);
    }
    return "bindfs did not show " + m_folder + " in time";
}

}  // namespace Testing
