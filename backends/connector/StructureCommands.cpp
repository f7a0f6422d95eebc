#include <algorithm>
#include <utility>

#include "backends/connector/Commands.h"
#include "backends/connector/Records.h"

namespace LocalConnector {
namespace {

Json GetChildren(Call& call)
{
    Cloud& cloud = call.state.cloud;
    const Design& parent = DesignOf(cloud, ReadIdentifier(call.input, "Identifier"));
    Json children = Json::array();
    for (const Child& child : parent.children) {
        children.push_back({{"ChildDocumentInfo", FileInformation(cloud, child.path)},
                            {"RelationId", child.urn},
                            {"RelationUrn", child.urn},
                            {"RelationType", "Occurrence"},
                            {"RelationVersionId", parent.revisionStamp},
                            {"RelationProperties", PropertyRecords(child.properties)}});
    }
    Json info = {{"ParentDocumentInfo", FileInformation(cloud, parent.path)},
                 {"ChildRelationInfos", std::move(children)}};
    return {{"ParentChildRelationInfo", Json::array({std::move(info)})}};
}

/// The relations that lead to `secondary`, each turned round so that its path is the primary's.
std::vector<Relation> RelationsTo(Cloud& cloud, const Design& secondary)
{
    std::vector<Relation> relations;
    for (const std::string& primary : cloud.PrimariesOf(secondary.path)) {
        for (const Relation& relation : cloud.At(primary).relations) {
            if (relation.path == secondary.path) relations.emplace_back(relation).path = primary;
        }
    }
    return relations;
}

std::vector<Relation> RelationsFrom(Cloud&, const Design& primary)
{
    return primary.relations;
}

template <auto RelationsOf>
Json QueryRelations(Call& call)
{
    Cloud& cloud = call.state.cloud;
    const std::vector<std::string> types = call.input.Texts("RelationTypes");
    const Design& design = DesignOf(cloud, ReadIdentifier(call.input, "Identifier"));

    Json records = Json::array();
    for (const Relation& relation : RelationsOf(cloud, design)) {
        if (std::ranges::count(types, relation.type) == 0) continue;
        records.push_back({{"RelatedDocument", FileInformation(cloud, relation.path)},
                           {"RelationId", relation.urn},
                           {"RelationUrn", relation.urn},
                           {"RelationType", relation.type},
                           {"RelationConsistencyStamp", design.revisionStamp},
                           {"RelationProperties", PropertyRecords(relation.properties)}});
    }
    Json info = {{"InputDocument", FileInformation(cloud, design.path)}, {"Relations", std::move(records)}};
    return {{"QueryRelationInfos", Json::array({std::move(info)})}};
}

}  // namespace

std::vector<Command> StructureCommands()
{
    return {
        {"GETCHILDREN", GetChildren},
        {"QUERYPRIMARYOBJECTS", QueryRelations<RelationsTo>},
        {"QUERYSECONDARYOBJECTS", QueryRelations<RelationsFrom>},
    };
}

}  // namespace LocalConnector
