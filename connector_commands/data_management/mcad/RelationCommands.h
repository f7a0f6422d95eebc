#pragma once

#include <vector>

#include "connector_commands/core/Command.h"
#include "connector_commands/data_types/Identifiers.h"
#include "connector_commands/data_types/Relations.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement::MCAD {

struct PendraGetChildrenOutput : Output<PendraGetChildrenOutput> {
    std::vector<DataTypes::PendraParentToRelationsInfo> ParentChildRelationInfo;

    static void Fields(auto& self, auto& field) { field("ParentChildRelationInfo", self.ParentChildRelationInfo); }
};

struct PendraGetChildrenInput : Input<PendraGetChildrenInput, PendraGetChildrenOutput> {
    static constexpr auto kCommand = "GETCHILDREN";
    XelString Identifier;
    DataTypes::IdentifierType IdentifierType = DataTypes::IdentifierType::FilePath;

    static void Fields(auto& self, auto& field)
    {
        field("Identifier", self.Identifier);
        field("IdentifierType", self.IdentifierType);
    }
};

struct QueryObjectsOutput : Output<QueryObjectsOutput> {
    std::vector<DataTypes::PendraQueryRelationInfo> QueryRelationInfos;

    static void Fields(auto& self, auto& field) { field("QueryRelationInfos", self.QueryRelationInfos); }
};

enum class RelationEnd { Primary, Secondary };

/// Asks for the objects at one end of a document's relations.
template <RelationEnd kEnd>
struct QueryObjectsInput : Input<QueryObjectsInput<kEnd>, QueryObjectsOutput> {
    static constexpr auto kCommand = kEnd == RelationEnd::Primary ? "QUERYPRIMARYOBJECTS" : "QUERYSECONDARYOBJECTS";
    XelString Identifier;
    DataTypes::IdentifierType IdentifierType = DataTypes::IdentifierType::FilePath;
    std::vector<XelString> RelationTypes;

    static void Fields(auto& self, auto& field)
    {
        field("Identifier", self.Identifier);
        field("IdentifierType", self.IdentifierType);
        field("RelationTypes", self.RelationTypes);
    }
};

using PendraQueryPrimaryObjectsInput = QueryObjectsInput<RelationEnd::Primary>;
using PendraQueryPrimaryObjectsOutput = QueryObjectsOutput;
using PendraQuerySecondaryObjectsInput = QueryObjectsInput<RelationEnd::Secondary>;
using PendraQuerySecondaryObjectsOutput = QueryObjectsOutput;

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO::DataManagement::MCAD
