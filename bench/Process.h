#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Bench {

/// Throws `std::runtime_error` with `failure` unless the condition holds.
void Expect(bool condition, const std::string& failure);

/// Runs a program to its end and returns its standard output. Throws when it fails. It dies with this process.
std::string Run(const std::vector<std::string>& command);

/// Flushes the working folder's file system, so that what comes next does not pay for what was written before.
void FlushFiles();

/// In seconds.
struct Cost {
    double wall = 0;
    double cpu = 0;  ///< Of all threads of this process.
};

/// Calls `FlushFiles` first.
Cost Measure(const std::function<void()>& work);

/// The most memory that this program has had resident.
double PeakResidentMib();

}  // namespace Bench
