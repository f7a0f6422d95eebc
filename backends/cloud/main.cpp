/*
 * Turns the command line into Settings, starts a Cloud with one project and its users, prints the
 * URL and blocks until told to stop. ReadSettings checks all arguments before anything starts, so
 * a bad one ends the run without a Cloud. Serve blocks the stop signals before it creates the
 * Cloud, and WaitForStop then watches the signal descriptor, standard input and the parent
 * process. Leaving Serve destroys the Cloud, and main turns exceptions into exit codes.
 */
#include <array>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include <poll.h>
#include <sys/signalfd.h>
#include <sys/stat.h>

#include "backends/cloud/Cloud.h"
#include "backends/cloud/Descriptor.h"
#include "backends/cloud/Text.h"

namespace LocalCloud {

namespace {

constexpr auto kUsage = R"(usage: cirrel-cloud --data FOLDER [--port N] [--delay-ms N] [--space ID] [--project ID]
                    [--ticket-content current|issued] [--user NAME:ACCESS_KEY:SECRET_KEY]...

Serves one project ("project", in the space "space", unless named) and prints its URL.
A download ticket gives its file's current content, or that of when it was issued.
Ends on SIGTERM or SIGINT, when a pipe on its standard input closes, and when its parent ends.
)";
constexpr int kUsageError = 2;
constexpr int kParentCheckMilliseconds = 200;

struct Settings {
    Options options{.recordRequests = false};
    std::chrono::milliseconds delay{0};
    std::string space = "space";
    std::string project = "project";
    std::vector<User> users;
};

// Takes the whole text or throws: "65536" overflows the 16 bits, "-1" fails because the type is
// unsigned, and "80x" stops at the x instead of at the terminating null.
std::uint16_t ParseNumber(const std::string& text)
{
    std::uint16_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || *end != '\0') throw std::invalid_argument(text + " is not a number from 0 to 65535");
    return number;
}

bool ParseTicketContent(const std::string& text)
{
    if (text != "current" && text != "issued") throw std::invalid_argument("the ticket content is current or issued");
    return text == "issued";
}

User ParseUser(const std::string& text)
{
    const std::vector<std::string> fields = Split(text, ':');
    // A colon inside a key makes a fourth field, so such a key is refused.
    if (fields.size() != 3 || std::ranges::count(fields, "") > 0) {
        throw std::invalid_argument("a user is NAME:ACCESS_KEY:SECRET_KEY");
    }
    return {fields[0], fields[1], fields[2]};
}

// A repeated option replaces its earlier value, except that --user adds one more user.
void Apply(Settings& settings, const std::string& option, const std::string& value)
{
    if (option == "--data") {
        settings.options.dataFolder = value;
    } else if (option == "--port") {
        settings.options.port = ParseNumber(value);
    } else if (option == "--delay-ms") {
        settings.delay = std::chrono::milliseconds(ParseNumber(value));
    } else if (option == "--space") {
        settings.space = value;
    } else if (option == "--project") {
        settings.project = value;
    } else if (option == "--ticket-content") {
        settings.options.ticketsServeTheirVersion = ParseTicketContent(value);
    } else if (option == "--user") {
        settings.users.push_back(ParseUser(value));
    } else {
        throw std::invalid_argument("unknown option " + option);
    }
}

Settings ReadSettings(const std::vector<std::string>& arguments)
{
    Settings settings;
    // Arguments come in pairs, so with an odd count the last option has no value.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        if (i + 1 == arguments.size()) throw std::invalid_argument(arguments[i] + " needs a value");
        Apply(settings, arguments[i], arguments[i + 1]);
    }
    if (settings.options.dataFolder.empty()) throw std::invalid_argument("--data is missing");
    if (settings.users.empty()) throw std::invalid_argument("no user is given");
    return settings;
}

/// Call it before any thread starts, so that all of them leave these signals to the descriptor.
Descriptor CatchStopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // A blocked signal stays pending for signalfd to report instead of ending the process, and
    // threads started later inherit the mask.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return Descriptor(OrThrow(::signalfd(-1, &signals, SFD_CLOEXEC), "Cannot catch signals"));
}

/// Only a pipe counts: a shell gives a background job /dev/null, which is at its end from the start.
bool InputIsPipe()
{
    struct stat status{};
    return ::fstat(STDIN_FILENO, &status) == 0 && S_ISFIFO(status.st_mode);
}

void WaitForStop(const Descriptor& signals, pid_t parent)
{
    // A hang-up is reported without being asked for.
    std::array<pollfd, 2> watched{{{signals.Get(), POLLIN}, {InputIsPipe() ? STDIN_FILENO : -1}}};
    // poll gives 0 after 200 ms and -1 when it fails, and both lead to another look at the parent.
    // Once that has ended, the process belongs to another one and getppid differs. poll skips the
    // entry whose descriptor is -1, and data arriving on the pipe does not end the wait.
    while (::getppid() == parent && ::poll(watched.data(), watched.size(), kParentCheckMilliseconds) <= 0) {
    }
}

void Serve(const Settings& settings)
{
    // Read before the setup, so that the first check in WaitForStop notices a parent that ended
    // meanwhile.
    const pid_t parent = ::getppid();
    const Descriptor signals = CatchStopSignals();
    Cloud cloud(settings.options);
    cloud.SetDelay(settings.delay);
    cloud.AddProject(settings.space, settings.project, settings.project);
    for (const User& user : settings.users) {
        cloud.AddUser(user.name, user.accessKey, user.secretKey);
    }
    // Printed once the project and the users exist, and flushed by endl so that a reader on a pipe
    // gets the URL at once.
    std::cout << cloud.Url() << std::endl;
    WaitForStop(signals, parent);
}

}  // namespace

}  // namespace LocalCloud

int main(int argc, char** argv)
{
    // std::invalid_argument derives from std::exception, so its handler comes first; otherwise a
    // usage error would lose its own exit code.
    try {
        LocalCloud::Serve(LocalCloud::ReadSettings({argv + 1, argv + argc}));
        return EXIT_SUCCESS;
    } catch (const std::invalid_argument& error) {
        std::cerr << "cirrel-cloud: " << error.what() << "\n\n" << LocalCloud::kUsage;
        return LocalCloud::kUsageError;
    } catch (const std::exception& error) {
        std::cerr << "cirrel-cloud: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
