#pragma once

#include <optional>
#include <vector>

#include "connector_commands/core/Record.h"
#include "connector_commands/data_types/Identifiers.h"
#include "connector_commands/data_types/Properties.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes {

struct PendraChildRelationInfo {
    std::optional<PendraFileInformationObject> ChildDocumentInfo;
    XelString RelationId;
    XelString RelationUrn;
    XelString RelationType;
    XelString RelationVersionId;
    std::vector<PendraProperty> RelationProperties;

    static void Fields(auto& self, auto& field)
    {
        field("ChildDocumentInfo", self.ChildDocumentInfo);
        field("RelationId", self.RelationId);
        field("RelationUrn", self.RelationUrn);
        field("RelationType", self.RelationType);
        field("RelationVersionId", self.RelationVersionId);
        field("RelationProperties", self.RelationProperties);
    }
};

struct PendraParentToRelationsInfo {
    std::optional<PendraFileInformationObject> ParentDocumentInfo;
    std::vector<PendraChildRelationInfo> ChildRelationInfos;

    static void Fields(auto& self, auto& field)
    {
        field("ParentDocumentInfo", self.ParentDocumentInfo);
        field("ChildRelationInfos", self.ChildRelationInfos);
    }
};

struct PendraRelation {
    std::optional<PendraFileInformationObject> RelatedDocument;
    XelString RelationId;
    XelString RelationUrn;
    XelString RelationType;
    XelString RelationConsistencyStamp;
    std::vector<PendraProperty> RelationProperties;

    static void Fields(auto& self, auto& field)
    {
        field("RelatedDocument", self.RelatedDocument);
        field("RelationId", self.RelationId);
        field("RelationUrn", self.RelationUrn);
        field("RelationType", self.RelationType);
        field("RelationConsistencyStamp", self.RelationConsistencyStamp);
        field("RelationProperties", self.RelationProperties);
    }
};

struct PendraQueryRelationInfo {
    std::optional<PendraFileInformationObject> InputDocument;
    std::vector<PendraRelation> Relations;

    static void Fields(auto& self, auto& field)
    {
        field("InputDocument", self.InputDocument);
        field("Relations", self.Relations);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::DataTypes
