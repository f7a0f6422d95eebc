#include "backends/connector/Wildcard.h"
#include "tests/backends/connector/ConnectorFixture.h"

namespace LocalConnector {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(LocalConnectorWildcard, MatchesTheWholeText)
{
    const struct {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"Bolt", "bOLT", true}, {"Bolt", "Bol", false},   {"Bolt", "olt", false},
        {"Bolt", "B*", true},   {"Bolt", "Bolt**", true}, {"", "*", true},
        {"", "?", false},       {"aabab", "*ab", true},   {"aaba", "*ab", false},
        {"Öl", "?l", true},     {"Öl", "??l", false},     {"Öl", "öl", true},
        {"a.c", "a?c", true},   {"abc", "a.c", false},    {R"(3" \ x)", R"(3" \*)", true},
    };
    for (const auto& [text, pattern, matches] : cases) {
        EXPECT_EQ(MatchesWildcard(text, pattern), matches) << text << " against " << pattern;
    }
}

class LocalConnectorSearch : public ConnectorFixture {
protected:
    /// The names of the hits.
    std::vector<std::string> Search(const Properties& criteria, const Json& filters)
    {
        Json query;
        for (const auto& [name, pattern] : criteria) {
            query["bool"]["must"].emplace_back()["wildcard"]["revision.properties." + name + ".keyword"] = pattern;
        }
        Json keys = Json::parse(R"({"IncludeFacetInfo": false, "OutputProperties": ["name"], "Facets": [],
            "SearchFilters": {"CollaborationspaceIds": [], "Libraries": [], "Projects": [], "IncludeHome": false},
            "AttachmentTypesToReturn": ["TavoPart"], "SearchCriteria": {"From": 0, "Size": 2, "SortFields": []}})");
        keys["SearchFilters"].update(filters);
        keys["SearchCriteria"]["Query"] = query.dump();

        const Json reply = Send("PENDRASEARCH", keys);
        std::vector<std::string> names;
        for (const Json& hit : reply.at("Results")) {
            names.push_back(Json::parse(hit.get<std::string>())["revision"]["properties"]["name"]);
        }
        return names;
    }
};

TEST_F(LocalConnectorSearch, FindsWhatMeetsEveryClauseWithinTheScope)
{
    const std::string project = m_connector.AddProject("Pump");
    m_connector.AddDesign({.fileName = "bolt1.prt", .description = "steel"});
    m_connector.AddDesign({.fileName = "bolt2.prt", .folder = project, .description = "brass"});
    m_connector.AddDesign({.fileName = "nut.prt", .folder = project, .description = "steel"});
    const Json home = {{"IncludeHome", true}};
    const Json pump = {{"Projects", Json::array({m_connector.GetContainer("Pump").id})}};
    const Json space = {{"IncludeHome", true}, {"CollaborationspaceIds", Json::array({kCollaborationSpaceId})}};

    EXPECT_THAT(Search({{"name", "bolt*"}}, home), ElementsAre("bolt1"));
    EXPECT_THAT(Search({{"name", "bolt*"}}, pump), ElementsAre("bolt2"));
    EXPECT_THAT(Search({{"name", "*t*"}, {"description", "steel"}}, space), ElementsAre("bolt1", "nut"));
    EXPECT_THAT(Search({{"name", "*"}}, space), ElementsAre("bolt1", "bolt2")) << "no more than were asked for";
    EXPECT_THAT(Search({{"colour", "*"}}, space), IsEmpty());
}

}  // namespace
}  // namespace LocalConnector
