#include "backends/cloud/Text.h"
#include "backends/cloud/endpoints/Views.h"

namespace LocalCloud {

namespace {

Json Success()
{
    return {{"operationInfo", {{"status", "Success"}}}};
}

/// A revision versions its links: adding or removing a child or a relation in which it is the primary gives it a new
/// stamp, so a client that read the revision before must read it again before it updates it.
void Relink(Design& design)
{
    design.stamp = NewId();
}

Json RelationView(const Relation& relation)
{
    return {{"urn", relation.urn},
            {"consistencyStamp", relation.stamp},
            {"typeName", relation.type},
            {"secondaryInfo", {{"urn", relation.secondaryUrn}}}};
}

constexpr auto kAddChildrenShape = R"({
    "childrenInfos": [{"childDesignRevUrn": "name", "parentDesignRevUrn": "name", "relationProperties": "strings"}],
    "outputProperties": ["name"]})";

Answer AddChildren(const Call& call, const Json& input)
{
    return call.ForEach(input.at("childrenInfos"), [&](const Json& info) {
        Design& parent = call.GetWritableDesign(info.at("parentDesignRevUrn"));
        const Design& design = call.GetDesign(info.at("childDesignRevUrn"));
        const Child child = call.state.store.AddChild(parent, design, info.at("relationProperties"));
        Relink(parent);
        Json data;
        data[0]["parentChildRelation"] = OccurrenceView(child, input.at("outputProperties"));
        return data;
    });
}

constexpr auto kRemoveChildrenShape = R"({
    "childrenInfos": [{"parentDesignRevUrn": "name", "designChildRelationUrn": "name"}]})";

Answer RemoveChildren(const Call& call, const Json& input)
{
    return call.ForEach(input.at("childrenInfos"), [&](const Json& info) {
        Design& parent = call.GetWritableDesign(info.at("parentDesignRevUrn"));
        call.state.store.RemoveChild(parent, info.at("designChildRelationUrn"));
        Relink(parent);
        return Success();
    });
}

constexpr auto kCreateRelationsShape = R"({
    "relationInfos": [{"primaryUrn": "name", "secondaryUrn": "name", "relationType": "name"}],
    "outputProperties": ["name"]})";

Answer CreateRelations(const Call& call, const Json& input)
{
    return call.ForEach(input.at("relationInfos"), [&](const Json& info) {
        Design& primary = call.GetWritableDesign(info.at("primaryUrn"));
        const Design& secondary = call.state.store.GetDesign(info.at("secondaryUrn"));
        const Relation relation = call.state.store.AddRelation(primary, info.at("relationType"), secondary);
        Relink(primary);
        return RelationView(relation);
    });
}

constexpr auto kDeleteRelationsShape = R"({"relationInfos": [{"relationUrn": "name", "consistencyStamp": "string"}]})";

Answer DeleteRelations(const Call& call, const Json& input)
{
    return call.ForEach(input.at("relationInfos"), [&](const Json& info) {
        Design& primary = call.GetWritableDesign(call.state.store.GetPrimary(info.at("relationUrn")).urn);
        call.state.store.RemoveRelation(info.at("relationUrn"), info.at("consistencyStamp"));
        Relink(primary);
        return Success();
    });
}

constexpr auto kSecondariesShape = R"({
    "primariesInfos": [{"primaryUrn": "name", "relationType": "name", "secondaryTypes": ["=DesignRevision"]}],
    "fetchRelationCount": "boolean", "outputProperties": ["name"]})";

Answer ListSecondaries(const Call& call, const Json& input)
{
    return call.ForEach(input.at("primariesInfos"), [&](const Json& info) -> Json {
        Json relations = Json::array();
        for (const Relation& relation : call.GetDesign(info.at("primaryUrn")).relations) {
            if (info.at("relationType") == relation.type) relations.push_back(RelationView(relation));
        }
        return {{"relationInfos", std::move(relations)}};
    });
}

}  // namespace

std::vector<Endpoint> StructureEndpoints()
{
    return {
        {"/design/{type}/{space}/{container}/addChildren", AddChildren, kAddChildrenShape},
        {"/design/{type}/{space}/{container}/removeChildren", RemoveChildren, kRemoveChildrenShape},
        {"/design/{type}/{space}/{container}/createRelations", CreateRelations, kCreateRelationsShape},
        {"/design/{type}/{space}/{container}/deleteRelations", DeleteRelations, kDeleteRelationsShape},
        {"/design/{type}/{space}/{container}/listSecondaries", ListSecondaries, kSecondariesShape},
    };
}

}  // namespace LocalCloud
