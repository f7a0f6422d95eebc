#pragma once

#include <vector>

#include "connector_commands/core/Command.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::Generic {

struct PendraLoginOutput : CommandOutputBase {};

/// Opens the connector's sign-in dialog; the reply does not wait for the user.
struct PendraLoginInput : Input<PendraLoginInput, PendraLoginOutput> {
    static constexpr auto kCommand = "PENDRALOGIN";
};

struct PendraGetSessionInfoOutput : Output<PendraGetSessionInfoOutput> {
    XelString AuthenticatedUserName;
    XelString PendraLogPath;
    XelString CloudGatewayLogPath;
    XelString UserEmail;
    bool IsLoggedIn = false;
    XelString UserId;
    XelString Version;
    std::vector<XelString> Capabilities;

    static void Fields(auto& self, auto& field)
    {
        field("AuthenticatedUserName", self.AuthenticatedUserName);
        field("PendraLogPath", self.PendraLogPath);
        field("CloudGatewayLogPath", self.CloudGatewayLogPath);
        field("UserEmail", self.UserEmail);
        field("IsLoggedIn", self.IsLoggedIn);
        field("UserId", self.UserId);
        field("Version", self.Version);
        field("Capabilities", self.Capabilities);
    }
};

struct PendraGetSessionInfoInput : Input<PendraGetSessionInfoInput, PendraGetSessionInfoOutput, CommandInputBase> {
    static constexpr auto kCommand = "GETSESSIONINFO";
};

/// The status comes as the code of the first error record; none means connected.
struct PendraGetConnectionStatusInput : Input<PendraGetConnectionStatusInput, CommandOutputBase, CommandInputBase> {
    static constexpr auto kCommand = "GETCONNECTIONSTATUS";
};

struct PendraGetLastSynchronizationTimeOutput : Output<PendraGetLastSynchronizationTimeOutput> {
    XelString LastSynchronizationTime;

    static void Fields(auto& self, auto& field) { field("LastSynchronizationTime", self.LastSynchronizationTime); }
};

struct PendraGetLastSynchronizationTimeInput
    : Input<PendraGetLastSynchronizationTimeInput, PendraGetLastSynchronizationTimeOutput> {
    static constexpr auto kCommand = "GETLASTSYNCHRONIZATIONTIME";
};

struct PendraGetFileExtensionsForDatasetTypeOutput : Output<PendraGetFileExtensionsForDatasetTypeOutput> {
    std::vector<XelString> FileExtensions;

    static void Fields(auto& self, auto& field) { field("FileExtensions", self.FileExtensions); }
};

struct PendraGetFileExtensionsForDatasetTypeInput
    : Input<PendraGetFileExtensionsForDatasetTypeInput, PendraGetFileExtensionsForDatasetTypeOutput> {
    static constexpr auto kCommand = "GETFILEEXTENSIONSFORDATASETTYPE";
    XelString DatasetType;
    XelString DomainName;
    XelString CollaborationSpaceId;

    static void Fields(auto& self, auto& field)
    {
        field("DatasetType", self.DatasetType);
        field("DomainName", self.DomainName);
        field("CollaborationSpaceId", self.CollaborationSpaceId);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::Generic
