#pragma once

#include <optional>
#include <vector>

#include "connector_commands/core/Command.h"
#include "connector_commands/data_types/Identifiers.h"
#include "connector_commands/data_types/Pairs.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement {

/// The reply to either download. The files are there once the task is complete.
struct DownloadOutput : Output<DownloadOutput> {
    std::vector<DataTypes::PendraStringToDownloadStatusPair> IdentifierToDownloadStatus;
    XelString TaskId;

    static void Fields(auto& self, auto& field)
    {
        field("IdentifierToDownloadStatus", self.IdentifierToDownloadStatus);
        field("TaskId", self.TaskId);
    }
};

using PendraDownloadAssociatedDocumentOutput = DownloadOutput;
using PendraDownloadLatestVersionOutput = DownloadOutput;

struct PendraDownloadAssociatedDocumentInput
    : Input<PendraDownloadAssociatedDocumentInput, PendraDownloadAssociatedDocumentOutput> {
    static constexpr auto kCommand = "DOWNLOADASSOCIATEDDOCUMENT";
    std::vector<DataTypes::PendraDesignIdentifier> AssociatedDocumentIdentifiers;
    std::optional<DataTypes::PendraDesignIdentifier> ParentIdentifier;

    static void Fields(auto& self, auto& field)
    {
        field("AssociatedDocumentIdentifiers", self.AssociatedDocumentIdentifiers);
        field("ParentIdentifier", self.ParentIdentifier);
    }
};

struct PendraDownloadLatestVersionInput : Input<PendraDownloadLatestVersionInput, PendraDownloadLatestVersionOutput> {
    static constexpr auto kCommand = "DOWNLOADLATESTVERSION";
    std::vector<DataTypes::PendraDesignIdentifier> MasterIdentifiersToDownload;

    static void Fields(auto& self, auto& field)
    {
        field("MasterIdentifiersToDownload", self.MasterIdentifiersToDownload);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement
