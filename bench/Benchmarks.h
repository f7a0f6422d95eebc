#pragma once

#include <string>
#include <vector>

namespace Bench {

struct Figure {
    double value = 0;
    std::string rawNumbers;
};

/// One piece of work, which may yield several figures.
struct Benchmark {
    std::vector<std::string> figureNames;
    /// Gives a figure for each name. It needs an empty working folder, and throws when the work was not done in full.
    std::vector<Figure> (*run)(const std::string& library);
};

std::vector<Benchmark> AllBenchmarks();

}  // namespace Bench
