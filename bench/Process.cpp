/*
 * Runs other programs and measures what work costs in time and memory. `Run` joins a pipe, `Start`
 * and `ReadToEnd`: the child writes its standard output into the pipe, and this process drains it
 * before collecting the exit status. System calls that fail become exceptions in the parent.
 */
#include "bench/Process.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backends/cloud/Descriptor.h"

namespace Bench {
namespace {

using LocalCloud::Descriptor;
using LocalCloud::OrThrow;

constexpr double kKibPerMib = 1024;

pid_t Start(std::vector<std::string> command, const Descriptor& output)
{
    // `execvp` wants mutable, null-terminated words; they point into `command`, which is this
    // function's own copy.
    std::vector<char*> arguments;
    for (std::string& word : command) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);

    const pid_t child = OrThrow(fork(), "cannot start a process");
    if (child != 0) return child;

    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The copy made by `dup2` lacks close-on-exec, so it outlives `execvp`, while both original
    // ends of the pipe close.
    dup2(output.Get(), STDOUT_FILENO);
    execvp(arguments.front(), arguments.data());
    // Reached only when `execvp` fails. `_exit` skips the exit handlers and stdio buffers
    // inherited from the parent, and the parent sees a non-zero status.
    _exit(EXIT_FAILURE);
}

std::string ReadToEnd(const Descriptor& input)
{
    std::string text;
    std::array<char, BUFSIZ> piece{};
    while (const ssize_t size = OrThrow(read(input.Get(), piece.data(), piece.size()), "cannot read a pipe")) {
        text.append(piece.data(), size);
    }
    return text;
}

}  // namespace

void Expect(bool condition, const std::string& failure)
{
    if (!condition) throw std::runtime_error(failure);
}

std::string Run(const std::vector<std::string>& command)
{
    std::array<int, 2> ends{};
    OrThrow(pipe2(ends.data(), O_CLOEXEC), "cannot make a pipe");
    const Descriptor input(ends[0]);
    // The temporary gives up this process's write end once the child runs. If it stayed open,
    // `ReadToEnd` would never see the end.
    const pid_t child = Start(command, Descriptor(ends[1]));
    // Read before waiting: a child that has filled the pipe blocks until someone reads, so
    // `waitpid` first could hang.
    std::string output = ReadToEnd(input);

    int status = 0;
    OrThrow(waitpid(child, &status, 0), "cannot wait for a process");
    Expect(status == 0, command.front() + " failed");
    return output;
}

void FlushFiles()
{
    const Descriptor folder(OrThrow(open(".", O_RDONLY | O_CLOEXEC), "cannot open the working folder"));
    OrThrow(syncfs(folder.Get()), "cannot flush the file system");
}

Cost Measure(const std::function<void()>& work)
{
    FlushFiles();
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    work();
    return {.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            .cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

double PeakResidentMib()
{
    // Not getrusage, whose peak starts at that of the parent process.
    std::ifstream status("/proc/self/status");
    // The number follows its label and is in KiB: 204800 after "VmHWM:" gives 200.
    for (std::string word; status >> word;) {
        if (double kib = 0; word == "VmHWM:" && status >> kib) return kib / kKibPerMib;
    }
    throw std::runtime_error("cannot read the peak of resident memory");
}

}  // namespace Bench
