#pragma once

#include <cstdint>
#include <vector>

#include "connector_commands/core/Record.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes {

/// One entry of a map, which travels as a list of these.
template <class T>
struct KeyValuePair {
    XelString Key;
    T Value{};

    static void Fields(auto& self, auto& field)
    {
        field("Key", self.Key);
        field("Value", self.Value);
    }
};

enum class DownloadStatus : std::int32_t { Failed = 0, TaskStarted = 1 };

using PendraStringToBoolPair = KeyValuePair<bool>;
using PendraStringToIntPair = KeyValuePair<std::int32_t>;
using PendraStringToDownloadStatusPair = KeyValuePair<DownloadStatus>;

struct PendraStringToStringListPair {
    XelString Key;
    std::vector<XelString> Values;

    static void Fields(auto& self, auto& field)
    {
        field("Key", self.Key);
        field("Values", self.Values);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes
