#include <future>

#include "tests/backends/cloud/CloudFixture.h"

namespace LocalCloud {
namespace {

/// The error code of each result; empty for a result with data.
std::vector<std::string> ItemErrors(const Response& response)
{
    std::vector<std::string> codes;
    for (const Json& result : response.At("/results")) {
        codes.push_back(result.contains("errors") ? result.at("errors").at(0).at("errorCode").get<std::string>() : "");
    }
    return codes;
}

class CloudStamps : public CloudFixture {
protected:
    Message RemoveChild(const std::string& relationUrn) const
    {
        const Json info{{"parentDesignRevUrn", m_gear.urn}, {"designChildRelationUrn", relationUrn}};
        return DesignCall("removeChildren", {{"childrenInfos", Json::array({info})}});
    }

    Message CreateRelations(const std::vector<std::string>& secondaryUrns) const
    {
        Json infos = Json::array();
        for (const std::string& urn : secondaryUrns) {
            infos.push_back({{"primaryUrn", m_gear.urn}, {"secondaryUrn", urn}, {"relationType", "Drawing"}});
        }
        return DesignCall("createRelations", {{"relationInfos", infos}, {"outputProperties", Json::array()}});
    }

    Message DeleteRelation(const std::string& relationUrn, const std::string& stamp) const
    {
        const Json info{{"relationUrn", relationUrn}, {"consistencyStamp", stamp}};
        return DesignCall("deleteRelations", {{"relationInfos", Json::array({info})}});
    }

    /// The gear's revision stamp as a client reads it.
    std::string ReadStamp() const
    {
        const Json query{{"urns", {m_gear.urn}}, {"outputProperties", Json::array()}};
        return Send(DesignCall("getDesignRevisions", query)).At("/results/0/data/revision/consistencyStamp");
    }

    const Container m_library = m_cloud->AddProject("a space", "Library");
    const Design m_bolt = m_cloud->AddDesign(m_library, {.fileName = "bolt.prt"});  // Out of the gear's reach.
    const Design m_shaft = m_cloud->AddDesign(m_project, {.fileName = "shaft.prt"});
    const Child m_occurrence = m_cloud->AddChild(m_gear.urn, m_shaft.urn);
    const Relation m_relation = m_cloud->AddRelation(m_gear.urn, "Drawing", m_shaft.urn);
};

TEST_F(CloudStamps, ChangingALinkGivesOnlyTheRevisionThatHoldsItANewStamp)
{
    const struct {
        Message change;
        std::vector<std::string> errors;
        bool restamps;
    } cases[] = {
        {AddChildren(m_gear.urn, {m_bolt.urn}), {"DESIGN_REVISION_NOT_FOUND"}, false},
        {AddChildren(m_gear.urn, {m_bolt.urn, m_shaft.urn}), {"DESIGN_REVISION_NOT_FOUND", ""}, true},
        {RemoveChild("urn:cirrel:occurrence:none"), {"NOT_FOUND"}, false},
        {RemoveChild(m_occurrence.relationUrn), {""}, true},
        {CreateRelations({"urn:cirrel:revision:none"}), {"DESIGN_REVISION_NOT_FOUND"}, false},
        {CreateRelations({m_shaft.urn, m_shaft.urn}), {"", ""}, true},
        {DeleteRelation(m_relation.urn, "stale"), {"STALE_CONSISTENCY_STAMP"}, false},
        {DeleteRelation(m_relation.urn, m_relation.stamp), {""}, true},
    };
    for (const auto& [change, errors, restamps] : cases) {
        SCOPED_TRACE(change.target + ' ' + change.body);
        const Design before = m_cloud->GetDesign(m_gear.urn);
        EXPECT_EQ(ItemErrors(Send(change)), errors);
        const Design after = m_cloud->GetDesign(m_gear.urn);
        if (restamps) {
            EXPECT_NE(after.stamp, before.stamp);
            EXPECT_EQ(after.master, before.master);
        } else {
            EXPECT_EQ(after, before);
        }
        EXPECT_EQ(m_cloud->GetDesign(m_shaft.urn), m_shaft);
        EXPECT_EQ(m_cloud->GetDesign(m_bolt.urn), m_bolt);
    }
}

TEST_F(CloudStamps, AStampReadWhileAChildIsBeingAddedIsStaleOnceItIsAdded)
{
    const auto hold = m_cloud->Script({.endpoint = "addChildren"}, Fault::Hold());
    auto adding = std::async(std::launch::async, [this] { return Send(AddChildren(m_gear.urn, {m_shaft.urn})); });
    ASSERT_TRUE(hold.WaitUntilFired());
    const std::string early = ReadStamp();
    EXPECT_EQ(early, m_gear.stamp);
    hold.Release();
    ASSERT_EQ(adding.get().Error(), "");

    EXPECT_EQ(Send(Update(early, m_gear.master.stamp)).Error(), "STALE_CONSISTENCY_STAMP");
    const std::string late = ReadStamp();
    EXPECT_NE(late, early);
    EXPECT_EQ(Send(Update(late, m_gear.master.stamp)).Error(), "");
}

}  // namespace
}  // namespace LocalCloud
