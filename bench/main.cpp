// README.md says what is measured, and how. This process runs the local cloud, and starts the hosts and references.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "bench/Benchmarks.h"
#include "bench/Host.h"

namespace Bench {
namespace {

namespace fs = std::filesystem;

constexpr int kUsageError = 2;

/// A benchmark that fails leaves its files, the module's log among them, to the caller.
std::vector<Figure> RunInNewFolder(const Benchmark& benchmark, const std::string& library, const fs::path& parent)
{
    const fs::path folder = parent / benchmark.figureNames.front();
    Expect(fs::create_directory(folder), folder.string() + " exists already");
    fs::current_path(folder);
    std::vector<Figure> figures = benchmark.run(library);
    fs::current_path(parent);
    fs::remove_all(folder);
    return figures;
}

/// Prints the figure `wanted`, or all when that is empty. Returns false when there is no such figure.
bool Report(const std::string& library, const fs::path& folder, const std::string& wanted)
{
    const auto isWanted = [&](const std::string& name) { return wanted.empty() || name == wanted; };
    bool found = false;
    for (const Benchmark& benchmark : AllBenchmarks()) {
        const std::vector<std::string>& names = benchmark.figureNames;
        if (std::ranges::none_of(names, isWanted)) continue;

        found = true;
        const std::vector<Figure> figures = RunInNewFolder(benchmark, library, folder);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!isWanted(names[i])) continue;
            std::printf("%s %.2f  %s\n", names[i].c_str(), figures[i].value, figures[i].rawNumbers.c_str());
        }
        std::fflush(stdout);
    }
    return found;
}

int ShowUsage()
{
    std::cerr << "usage: cirrel-bench LIBRARY SCRATCH_FOLDER [NAME]\n\nNAME is one of:\n";
    for (const Benchmark& benchmark : AllBenchmarks()) {
        for (const std::string& name : benchmark.figureNames) {
            std::cerr << "  " << name << '\n';
        }
    }
    return kUsageError;
}

int Main(const std::vector<std::string>& arguments)
{
    if ((arguments.size() == 4 || arguments.size() == 5) && arguments[0] == kHostOption) {
        const bool namedStaging = arguments.size() == 5;
        if (namedStaging && arguments[4] != kNamedStagingOption) return ShowUsage();
        ActAsHost({arguments[1], arguments[2], arguments[3], namedStaging});
        return EXIT_SUCCESS;
    }
    if (arguments.size() != 2 && arguments.size() != 3) return ShowUsage();

    // A proxy could not reach this process's port.
    setenv("no_proxy", "*", /*replace=*/1);
    const std::string wanted = arguments.size() == 3 ? arguments[2] : "";
    return Report(fs::absolute(arguments[0]), fs::absolute(arguments[1]), wanted) ? EXIT_SUCCESS : ShowUsage();
}

}  // namespace
}  // namespace Bench

int main(int argc, char** argv)
try {
    return Bench::Main({argv + 1, argv + argc});
} catch (const std::exception& failure) {
    std::cerr << "cirrel-bench: " << failure.what() << '\n';
    return EXIT_FAILURE;
}
