#pragma once

#include <vector>

#include "connector_commands/core/Command.h"
#include "connector_commands/data_types/FileContexts.h"
#include "connector_commands/data_types/Pairs.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement {

struct PendraGetAccessPermissionsOutput : Output<PendraGetAccessPermissionsOutput> {
    std::vector<DataTypes::PendraAccessPermissionsInfo> AccessPermissionsInfo;

    static void Fields(auto& self, auto& field) { field("AccessPermissionsInfo", self.AccessPermissionsInfo); }
};

struct PendraGetAccessPermissionsInput : Input<PendraGetAccessPermissionsInput, PendraGetAccessPermissionsOutput> {
    static constexpr auto kCommand = "GETACCESSPERMISSIONS";
    std::vector<XelString> Paths;

    static void Fields(auto& self, auto& field) { field("Paths", self.Paths); }
};

struct PendraIsPathMonitoredOutput : Output<PendraIsPathMonitoredOutput> {
    std::vector<DataTypes::PendraStringToBoolPair> PathToIsMonitored;

    static void Fields(auto& self, auto& field) { field("PathToIsMonitored", self.PathToIsMonitored); }
};

struct PendraIsPathMonitoredInput : Input<PendraIsPathMonitoredInput, PendraIsPathMonitoredOutput> {
    static constexpr auto kCommand = "ISPATHMONITORED";
    std::vector<XelString> Paths;

    static void Fields(auto& self, auto& field) { field("Paths", self.Paths); }
};

struct PendraGetFileContextInformationOutput : Output<PendraGetFileContextInformationOutput> {
    std::vector<DataTypes::PendraFileContextInformation> FileContextInformation;

    static void Fields(auto& self, auto& field) { field("FileContextInformation", self.FileContextInformation); }
};

struct PendraGetFileContextInformationInput
    : Input<PendraGetFileContextInformationInput, PendraGetFileContextInformationOutput> {
    static constexpr auto kCommand = "GETFILECONTEXTINFO";
    std::vector<XelString> Files;

    static void Fields(auto& self, auto& field) { field("Files", self.Files); }
};

struct PendraGetFilePathByUidOutput : Output<PendraGetFilePathByUidOutput> {
    std::vector<DataTypes::PendraStringToStringListPair> DocumentIdToFilePathMap;

    static void Fields(auto& self, auto& field) { field("DocumentIdToFilePathMap", self.DocumentIdToFilePathMap); }
};

struct PendraGetFilePathByUidInput : Input<PendraGetFilePathByUidInput, PendraGetFilePathByUidOutput> {
    static constexpr auto kCommand = "GETFILEPATHBYUID";
    std::vector<DataTypes::PendraFileUidAndContextInformationPair> ListOfFileUidAndContextInformation;

    static void Fields(auto& self, auto& field)
    {
        field("ListOfFileUidAndContextInformation", self.ListOfFileUidAndContextInformation);
    }
};

struct PendraGetLocalFilePathOutput : Output<PendraGetLocalFilePathOutput> {
    std::vector<DataTypes::PendraStringToStringListPair> FileNameToLocalFilePathsArray;

    static void Fields(auto& self, auto& field)
    {
        field("FileNameToLocalFilePathsArray", self.FileNameToLocalFilePathsArray);
    }
};

/// Finds the local copies of files by their names.
struct PendraGetLocalFilePathInput : Input<PendraGetLocalFilePathInput, PendraGetLocalFilePathOutput> {
    static constexpr auto kCommand = "GETLOCALFILEPATH";
    std::vector<DataTypes::PendraStringToBoolPair> FilePathToBoolArray;
    std::vector<XelString> OrderedSearchDirectories;

    static void Fields(auto& self, auto& field)
    {
        field("FilePathToBoolArray", self.FilePathToBoolArray);
        field("OrderedSearchDirectories", self.OrderedSearchDirectories);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement
