#pragma once

#include <vector>

#include "connector_commands/core/Command.h"
#include "connector_commands/data_types/DesignStates.h"
#include "connector_commands/data_types/Identifiers.h"
#include "connector_commands/data_types/Numbering.h"
#include "connector_commands/data_types/Pairs.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement {

struct PendraGetNamingRuleForTypeOutput : Output<PendraGetNamingRuleForTypeOutput> {
    std::vector<DataTypes::PendraNamingRuleDefinition> ComponentRevisionNamingRule;
    std::vector<DataTypes::PendraNamingRuleDefinition> ComponentNamingRule;

    static void Fields(auto& self, auto& field)
    {
        field("ComponentRevisionNamingRule", self.ComponentRevisionNamingRule);
        field("ComponentNamingRule", self.ComponentNamingRule);
    }
};

struct PendraGetNamingRuleForTypeInput : Input<PendraGetNamingRuleForTypeInput, PendraGetNamingRuleForTypeOutput> {
    static constexpr auto kCommand = "GETNAMINGRULEFORTYPE";
    XelString ComponentType;

    static void Fields(auto& self, auto& field) { field("ComponentType", self.ComponentType); }
};

struct PendraReviseInput : Input<PendraReviseInput, CommandOutputBase> {
    static constexpr auto kCommand = "REVISE";
    XelString SourceRevisionDocumentIdentifier;
    DataTypes::IdentifierType IdentifierType = DataTypes::IdentifierType::FilePath;
    XelString RevisedFilePath;

    static void Fields(auto& self, auto& field)
    {
        field("SourceRevisionDocumentIdentifier", self.SourceRevisionDocumentIdentifier);
        field("IdentifierType", self.IdentifierType);
        field("RevisedFilePath", self.RevisedFilePath);
    }
};

struct PendraApplyStatusOutput : Output<PendraApplyStatusOutput> {
    /// By identifier value, as it was sent; 0 for success.
    std::vector<DataTypes::PendraStringToIntPair> FilePathToErrorCode;

    static void Fields(auto& self, auto& field) { field("FilePathToErrorCode", self.FilePathToErrorCode); }
};

struct PendraApplyStatusInput : Input<PendraApplyStatusInput, PendraApplyStatusOutput> {
    static constexpr auto kCommand = "APPLYSTATUS";
    std::vector<DataTypes::PendraApplyStatusInfo> ApplyStatusInfos;

    static void Fields(auto& self, auto& field) { field("ApplyStatusInfos", self.ApplyStatusInfos); }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement
