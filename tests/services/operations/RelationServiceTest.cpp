/*
 * Checks how the relations that the connector reports turn into links between documents. Each test
 * seeds or scripts the connector, asks through Query, and then looks at the relation map and the
 * errors. The map belongs to the fixture, so the queries of one test add to the same one.
 */
#include "tests/support/module/ConnectorTest.h"

namespace Testing {
namespace {

using namespace testing;
using enum DataManagement::Model::PlmRelationType::Relation;

// The flag names the end that is looked for. If a drawing is related to a gear, kSecondaries leads
// from the drawing to the gear and kPrimaries from the gear back to the drawing.
constexpr bool kPrimaries = true;
constexpr bool kSecondaries = false;

class Relations : public ConnectorTest {
protected:
    // Does not clear m_relations first, and the test of both directions relies on it.
    void Query(const std::vector<Cloud::IRelationService::Query>& queries, bool primary)
    {
        m_factory.GetRelationService()->QueryRelations(queries, primary, m_relations, m_errors);
    }

    Cloud::IRelationService::RelationMap m_relations;
};

TEST_F(Relations, AreSeenFromTheQueriedDocumentInBothDirections)
{
    const std::string drawingPath = Seed({.fileName = "drawing.prt"});
    const std::string gearPath = Seed({.fileName = "gear.prt"});
    const std::string urn = m_connector.AddRelation(drawingPath, "DrawingOf", gearPath, {{"sheet", "2"}});
    // A relation of another type, which the query for DrawingOf must leave out.
    m_connector.AddRelation(drawingPath, "DependsOn", Seed({.fileName = "frame.prt"}));
    const DocumentPtr drawing = DocumentOf(drawingPath);

    Query({{drawing, {DrawingOf}}}, kSecondaries);

    ASSERT_THAT(m_relations[drawing], SizeIs(1));
    const auto forward = m_relations[drawing].front();
    const DocumentPtr gear = forward->GetRelatedDocument();
    EXPECT_EQ(forward->GetDocument(), drawing);
    EXPECT_EQ(gear->GetFilePath(), gearPath);
    EXPECT_EQ(forward->GetUrn(), urn);
    EXPECT_EQ(forward->GetType(), DrawingOf);
    EXPECT_THAT(forward->GetProperties(), ElementsAre(Pair("sheet", "2")));

    // Nothing points to the drawing, so this query finds nothing new for it. Its entry from the
    // first query must still hold the very same object.
    Query({{gear, {DrawingOf}}, {drawing, {DrawingOf}}}, kPrimaries);

    ASSERT_THAT(m_relations[gear], SizeIs(1));
    EXPECT_EQ(m_relations[gear].front()->GetDocument(), gear);
    EXPECT_EQ(m_relations[gear].front()->GetRelatedDocument(), drawing);
    EXPECT_THAT(m_relations[drawing], ElementsAre(forward)) << "An earlier entry stays.";
    EXPECT_THAT(m_errors, IsClean());
}

TEST_F(Relations, AnUnsupportedTypeIsAnErrorAndTheOthersAreStillAskedFor)
{
    const DocumentPtr gear = SeedDocument("gear.prt");
    const DocumentPtr shaft = SeedDocument("shaft.prt");

    // The unknown type is filed under the gear's path while DependsOn still goes out. The shaft
    // without types and the null document get no entry at all.
    Query({{gear, {Unknown, DependsOn}}, {shaft, {}}, {nullptr, {DependsOn}}}, kSecondaries);

    EXPECT_THAT(List(m_errors), ElementsAre(Filed{gear->GetFilePath().str(), 4521010}));
    // An empty entry says that the question was answered and there are no relations.
    EXPECT_THAT(m_relations, ElementsAre(Pair(gear, IsEmpty())));
    EXPECT_THAT(m_connector.Received(), SizeIs(1));
}

TEST_F(Relations, WhatLeadsNowhereIsSkippedAndTheRestIsReadDespiteErrors)
{
    const DocumentPtr gear = SeedDocument("gear.prt");
    const std::string shaftPath = Seed({.fileName = "shaft.prt"});
    // Of the four relations only the last leads to a known document. The first two name no path,
    // and the unknown path of the third ends up in the log. A property without a value reads as an
    // empty text.
    m_connector.ScriptReply("QUERYSECONDARYOBJECTS", R"({"Errors": [{"ErrorCode": 11, "Ids": ["secret"]}],
        "QueryRelationInfos": [{"Relations": [
            {},
            {"RelatedDocument": {"FilePaths": []}},
            {"RelatedDocument": {"FilePaths": ["/nowhere/lost.prt"]}},
            {"RelationProperties": [{"Name": "bare"}], "RelatedDocument": {"FilePaths": [")" +
                                                         shaftPath + R"("]}}]}]})");

    Query({{gear, {DependsOn}}}, kSecondaries);

    ASSERT_THAT(m_relations[gear], SizeIs(1));
    EXPECT_THAT(m_relations[gear].front()->GetProperties(), ElementsAre(Pair("bare", "")));
    EXPECT_THAT(List(m_errors), Contains(Filed{"secret", 4521013}));
    EXPECT_THAT(m_log.Text(), HasSubstr("Couldn't find document identifier for /nowhere/lost.prt"));
}

TEST_F(Relations, AFailedQueryDoesNotReadAsNoRelations)
{
    const DocumentPtr gear = SeedDocument("gear.prt");
    m_connector.SetAppProxyAvailable(false);

    Query({{gear, {DependsOn}}}, kPrimaries);

    EXPECT_THAT(m_errors, HasError());
    // No entry, in contrast to the empty one after an answered query, so a caller can tell
    // "failed" from "none".
    EXPECT_THAT(m_relations, IsEmpty());
}

}  // namespace
}  // namespace Testing
