// A host that takes a small assembly through its life in the cloud. demo/Tours.cpp is the place to start reading.

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "examples/host/demo/BackEnds.h"
#include "platform/system/Log.h"

namespace {

// Distinct from EXIT_FAILURE, so a caller can tell a wrong command line from a step that failed.
constexpr int kUsageError = 2;
constexpr const char* kUsage = R"(usage: cirrel-demo LIBRARY LOG_FILE [--host URL]

Drives the module through a local connector and a local REST back end, or only through the REST back end at URL.
For that one it reads CIRREL_DEMO_ACCESS_KEY, CIRREL_DEMO_SECRET_KEY, CIRREL_DEMO_SPACE and CIRREL_DEMO_CONTAINER,
and where they are set CIRREL_DEMO_CONTAINER_TYPE, CIRREL_DEMO_USER and CIRREL_DEMO_CERTIFICATE_FILE.
)";

/// A new folder, which goes with this object.
class ScratchFolder {
public:
    // The path must end in the six X's, because mkdtemp replaces exactly those.
    ScratchFolder() : m_path(std::filesystem::absolute(std::filesystem::temp_directory_path() / "cirrel-demo-XXXXXX"))
    {
        // mkdtemp creates the folder and writes its name into the string's own buffer at the same
        // length, so m_path then holds the real path. When this throws, the destructor does not
        // run.
        if (mkdtemp(m_path.data()) == nullptr) throw std::system_error(errno, std::generic_category(), m_path);
    }

    ~ScratchFolder()
    {
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing,
        // which in a destructor would end the program.
        std::filesystem::remove_all(m_path, ignored);
    }

    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

void LogTo(const std::string& path)
{
    const auto file = std::make_shared<std::ofstream>(path);
    if (!*file) throw std::runtime_error("cannot write the log to " + path);
    // The lambda shares ownership of the stream, which keeps it open after this function returns.
    // Flushing each message keeps the log complete up to a crash.
    Quor::System::SetLogSink([file](std::string_view message) { *file << message << std::flush; });
    std::cout << "The module's log goes to " << path << "\n\n" << std::flush;
}

}  // namespace

int main(int argc, char** argv)
try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // LIBRARY LOG_FILE --host URL makes four; leaving out the URL makes three and ends in the
    // usage text.
    const bool hasHost = arguments.size() == 4 && arguments[2] == "--host";
    if (arguments.size() != 2 && !hasHost) {
        std::cerr << kUsage;
        return kUsageError;
    }

    // Without it, a REST save stores an assembly's file but not its structure.
    setenv("TOLM_CLOUD_PUBLISH_PARENT_CHILD", "1", /*replace=*/1);
    const std::string& library = arguments[0];
    LogTo(arguments[1]);

    // Declared inside the try block, so the folder is removed before the handler below runs.
    const ScratchFolder folder;
    if (hasHost) {
        ExampleHost::Demo::TourHost(library, folder.Path(), arguments.back());
    } else {
        ExampleHost::Demo::TourLocalBackEnds(library, folder.Path());
    }
    std::cout << "All steps succeeded.\n";
    return EXIT_SUCCESS;
} catch (const std::exception& failure) {
    std::cerr << "cirrel-demo: " << failure.what() << '\n';
    return EXIT_FAILURE;
}
