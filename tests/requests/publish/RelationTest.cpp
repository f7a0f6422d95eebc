/*
 * Publishes relations from a primary design to secondaries, lists them back and deletes them
 * against the local cloud, then checks the JSON bodies, the stored relations and the errors. A
 * creation names its targets by local file path, while a listing gives them as urns. What a
 * listing returns is passed straight back as the set to delete, so a deletion depends on an
 * earlier publish and a successful listing. The fixture keeps the errors of the last listing
 * beside its result.
 */
#include "Cirrel_Services_Requests_CreateOrUpdateRelationRequestEntry.h"
#include "Cirrel_Services_Requests_ListSecondariesRequestEntry.h"
#include "PublishTest.h"
#include "platform/model/DocumentIdentifier.h"

namespace Testing {
namespace {

using namespace testing;
using Requests::CreateOrUpdateRelationRequestEntry;
using Requests::ListSecondariesRequestEntry;
using RelationInfos = ListSecondariesRequestEntry::RelationInfos;
using enum DataManagement::Model::PlmRelationType::Relation;

class RelationTest : public PublishTest {
protected:
    // Puts all paths under one key. The key is made inside the loop, so no paths give an empty map
    // rather than a DrawingOf entry without targets.
    static RelationInfos DrawingsOf(const std::vector<UString>& paths)
    {
        RelationInfos relations;
        for (const UString& path : paths) {
            relations[DrawingOf].targets.push_back({.partSpec = path});
        }
        return relations;
    }

    OperationError Publish(const RelationInfos& toCreate, const RelationInfos& toDelete = {}) const
    {
        return RunEntry<CreateOrUpdateRelationRequestEntry>(m_document, toCreate, toDelete);
    }

    // An empty optional means that there is no list, and an empty map that the list has no
    // relations. The errors are taken after the parsing, so that what ParseRelations files is
    // among them.
    std::optional<RelationInfos> Listed()
    {
        ListSecondariesRequestEntry entry(m_document, {DrawingOf, DependsOn});
        entry.Execute();
        auto relations = entry.ParseRelations();
        m_errors = entry.GetOperationError();
        return relations;
    }

    const DocumentPtr m_gear = AddPart("gear.prt");
    const DocumentPtr m_shaft = AddPart("shaft.prt");
};

TEST_F(RelationTest, CreatesListsAndDeletes)
{
    EXPECT_THAT(Publish(DrawingsOf({m_gear->GetFilePath()})), IsClean());
    ExpectBody("createRelations", R"({"relationInfos": [{"primaryUrn": "$revision", "secondaryUrn": ")" +
                                      m_gear->GetRevisionUrn().str() + R"(", "relationType": "DrawingOf"}],
        "outputProperties": []})");
    // A copy, because the next publish deletes this relation while its urn and stamp are still
    // needed for the expected body.
    const auto old = Stored().relations.at(0);

    // Listed() runs as an argument, before the publish, so the set to delete holds only the gear.
    EXPECT_THAT(Publish(DrawingsOf({m_shaft->GetFilePath()}), Listed().value()), IsClean());
    ExpectBody("listSecondaries", R"({"primariesInfos": [
        {"primaryUrn": "$revision", "relationType": "DrawingOf", "secondaryTypes": ["DesignRevision"]},
        {"primaryUrn": "$revision", "relationType": "DependsOn", "secondaryTypes": ["DesignRevision"]}],
        "fetchRelationCount": false, "outputProperties": []})");
    ExpectBody("deleteRelations", R"({"relationInfos": [{"relationUrn": ")" + old.urn + R"(", "consistencyStamp": ")" +
                                      old.stamp + "\"}]}");

    // The new relation is created before the old one is deleted.
    EXPECT_THAT(Endpoints(), ElementsAre("createRelations", "listSecondaries", "createRelations", "deleteRelations"));
    EXPECT_THAT(Stored().relations, ElementsAre(Field(&LocalCloud::Relation::secondaryFileName, "shaft.prt")));
}

TEST_F(RelationTest, GroupsTheListByType)
{
    EXPECT_THAT(Listed(), Optional(IsEmpty()));
    // The types alternate, so the grouping cannot rely on relations of one type standing together.
    m_cloud.AddRelation(m_design.urn, "DependsOn", m_gear->GetRevisionUrn().str());
    m_cloud.AddRelation(m_design.urn, "DrawingOf", m_gear->GetRevisionUrn().str());
    m_cloud.AddRelation(m_design.urn, "DependsOn", m_shaft->GetRevisionUrn().str());

    const RelationInfos relations = Listed().value();

    EXPECT_THAT(m_errors, IsClean());
    EXPECT_EQ(relations.at(DrawingOf).targets.size(), 1U);
    const auto& dependencies = relations.at(DependsOn);
    EXPECT_EQ(dependencies.type, DependsOn);
    EXPECT_TRUE(dependencies.isPrimary);
    ASSERT_EQ(dependencies.targets.size(), 2U);
    EXPECT_EQ(dependencies.targets[1].partSpec, m_shaft->GetRevisionUrn());
}

TEST_F(RelationTest, AFailedOrPartialListIsNoList)
{
    // The listing asks for two types, so a complete answer has two results. One result is too few,
    // and a second one with missing data or with errors spoils the first as well.
    for (const Fault& fault : {
             Fault::Status(500),
             Fault::Status(200, "<html>"),
             Results(R"([{"data": {"relationInfos": []}}])"),
             Results(R"([{"data": {"relationInfos": []}}, {"data": []}])"),
             Results(R"([{"data": {"relationInfos": []}}, {"data": {}}])"),
             Results(R"([{"data": {"relationInfos": []}}, {"data": {"relationInfos": []}, "errors": [{}]}])"),
         }) {
        m_cloud.Script({}, fault);
        EXPECT_FALSE(Listed().has_value());
        EXPECT_EQ(List(m_errors).size(), 1U);
    }
}

TEST_F(RelationTest, AnUnknownSecondaryIsReportedAndTheRestCreated)
{
    // Neither the unknown path nor the empty one keeps the gear, which stands last, from being
    // related.
    const OperationError errors = Publish(DrawingsOf({"/nowhere/lost.prt", "", m_gear->GetFilePath()}));

    EXPECT_THAT(errors.ToString().str(), HasSubstr("/nowhere/lost.prt"));
    EXPECT_THAT(m_log.Text(), HasSubstr("Could not get the document for /nowhere/lost.prt to establish relation\n"));
    EXPECT_EQ(Stored().relations.size(), 1U);
}

TEST_F(RelationTest, DeletesAlsoWhenTheCreationFailed)
{
    Publish(DrawingsOf({m_gear->GetFilePath()}));
    // Bound to the endpoint, so the listing below still succeeds and the creation takes the 500.
    // The gear's relation is deleted and the shaft's never made, which leaves none.
    m_cloud.Script({.endpoint = "createRelations"}, Fault::Status(500));

    EXPECT_THAT(List(Publish(DrawingsOf({m_shaft->GetFilePath()}), Listed().value())),
                ElementsAre(Filed{"CreateRelationRequestEntry", 500}));
    EXPECT_THAT(Stored().relations, IsEmpty());
}

TEST_F(RelationTest, APrimaryWithoutDocumentOrContainerIsAnError)
{
    const RelationInfos relations = DrawingsOf({m_gear->GetFilePath()});
    // Has a path and a urn but no container. With both a creation and a deletion asked for, that
    // gives two errors.
    const DocumentPtr homeless = MakeShared<Cirrel::Model::DocumentIdentifier>(FileIdentifier("/a.prt"), "urn");

    EXPECT_THAT(RunEntry<CreateOrUpdateRelationRequestEntry>(nullptr, relations, relations), HasError());
    EXPECT_EQ(List(RunEntry<CreateOrUpdateRelationRequestEntry>(homeless, relations, relations)).size(), 2U);
    EXPECT_THAT(Publish({}, {}), IsClean());
    EXPECT_EQ(m_cloud.Count(), 0U);
}

}  // namespace
}  // namespace Testing
