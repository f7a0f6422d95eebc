#pragma once

#include <vector>

#include "connector_commands/core/Command.h"
#include "connector_commands/data_types/Identifiers.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement::MCAD {

/// Makes a new design from an existing one.
struct PendraSaveAsInput : Input<PendraSaveAsInput, CommandOutputBase> {
    static constexpr auto kCommand = "SAVEAS";
    XelString SourceDocumentIdentifier;
    DataTypes::IdentifierType IdentifierType = DataTypes::IdentifierType::FilePath;
    XelString SaveAsFilePath;

    static void Fields(auto& self, auto& field)
    {
        field("SourceDocumentIdentifier", self.SourceDocumentIdentifier);
        field("IdentifierType", self.IdentifierType);
        field("SaveAsFilePath", self.SaveAsFilePath);
    }
};

struct PendraAddContainerReferenceOutput : CommandOutputBase {};

/// Makes designs appear in a folder of another container, without copying them.
struct PendraAddContainerReferenceInput : Input<PendraAddContainerReferenceInput, PendraAddContainerReferenceOutput> {
    static constexpr auto kCommand = "ADDCONTAINERREFERENCE";
    XelString SourceContainerId;
    XelString DestinationContainerId;
    XelString DestinationFolderPath;
    std::vector<XelString> InputIdentifiers;
    DataTypes::IdentifierType IdentifiersType = DataTypes::IdentifierType::FilePath;

    static void Fields(auto& self, auto& field)
    {
        field("SourceContainerId", self.SourceContainerId);
        field("DestinationContainerId", self.DestinationContainerId);
        field("DestinationFolderPath", self.DestinationFolderPath);
        field("InputIdentifiers", self.InputIdentifiers);
        field("IdentifiersType", self.IdentifiersType);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement::MCAD
