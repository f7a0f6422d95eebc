/*
 * Checks the search service from both sides: the request it builds from criteria and scope, and
 * the hits it makes of the reply. Find runs one search and returns its hits, while the errors
 * gather in the fixture. Most tests search designs seeded in the connector, and one scripts a
 * reply with malformed hits. The last fixture has no connector and shows the failure.
 */
#include "platform/json/Json.h"
#include "tests/support/module/ConnectorTest.h"

namespace Testing {
namespace {

using namespace testing;
using JSON::JsonValue;
using Result = Cloud::ISearchService::Result;
using Container = Cloud::ISearchService::Container;

class Search : public ConnectorTest {
protected:
    std::vector<Result> Find(TextMap criteria, const UString& scope = "Collaboration Space")
    {
        std::vector<Result> results;
        m_factory.GetSearchService()->Search({std::move(criteria), scope}, results, m_errors);
        return results;
    }
};

auto IsNamed(const char* name)
{
    return Field(&Result::properties, Contains(Pair("name", name)));
}

TEST_F(Search, AHitCarriesItsPropertiesAndItsContainer)
{
    // No name is given, so the design goes by its file name without the extension, "gear".
    const std::string path = Seed({.fileName = "gear.prt", .number = "000042", .description = "Spur"});
    m_connector.SetLockHolder(path);
    m_factory.GetOperationService()->ApplyStatus("Released", {DocumentOf(Seed({.fileName = "shaft.prt"}))});
    const LocalConnector::Design design = m_connector.GetDesign(path);

    const std::vector<Result> results = Find({{"name", "*a*"}});

    ASSERT_THAT(results, ElementsAre(IsNamed("gear"), IsNamed("shaft")));
    const TextMap expected = {{"number", "000042"},        {"revid", "A"},
                              {"description", "Spur"},     {"masterFileName", "gear.prt"},
                              {"urn", design.revisionUrn}, {"datasetId", design.documentUrn},
                              {"checkedoutby", "bob"},     {"status", ""}};
    // A superset, since a hit carries more properties than those listed.
    EXPECT_THAT(results[0].properties, IsSupersetOf(expected));
    EXPECT_THAT(results[0].containers, ElementsAre(Container{"local-space", "project", design.containerId}));
    // Without a lock "checkedoutby" is missing altogether, whereas a design without a status still
    // has "status" with an empty value.
    EXPECT_THAT(results[1].properties, AllOf(Contains(Pair("status", "Released")), Not(Contains(Key("checkedoutby")))));
}

TEST_F(Search, TheScopeIsAProjectTheHomeOrTheWholeSpace)
{
    Seed({.fileName = "gear.prt"});
    Seed({.fileName = "sketch.prt", .folder = m_connector.HomeFolder()});
    Seed({.fileName = "wheel.prt", .folder = m_connector.AddProject("Axle")});

    EXPECT_THAT(Find({{"name", "*"}}, "gearbox"), ElementsAre(IsNamed("gear")));
    // The capitals of a scope do not matter: this is the default scope in small letters, and it
    // covers both projects and the home folder.
    EXPECT_THAT(Find({{"name", "*"}}, "collaboration space"), SizeIs(3));
    EXPECT_THAT(Find({{"name", "*"}}, "HOME"),
                ElementsAre(Field(&Result::containers, ElementsAre(Container{"local-space", "HOME", "me"}))));
}

TEST_F(Search, AsksForTheFirstFiftyPartsWithEverythingThatAHitShows)
{
    Find({{"name", "g*"}});

    const JsonValue request = JSON::JsonDocument::Parse(m_connector.Requests("PENDRASEARCH").at(0));
    EXPECT_EQ(request["OutputProperties"].ToJsonString(),
              R"(["name","revision","number","urn","revid","displayName","description","owner","creationDate",)"
              R"("lastModifiedDate","createdBy","masterFileName","statusInfo"])");
    EXPECT_EQ(request["AttachmentTypesToReturn"].ToJsonString(), R"(["TavoPart"])");
    EXPECT_EQ(request["SearchCriteria"]["Size"].AsInteger(), 50);
    // The query travels as JSON text within the JSON request, so it is read as a string and not as
    // an object.
    EXPECT_EQ(request["SearchCriteria"]["Query"].AsString(),
              R"({"bool":{"must":[{"wildcard":{"revision.properties.name.keyword":"g*"}}]}})");
}

TEST_F(Search, EveryCriterionWithAValueMustHoldAndNoneCanBreakTheQuery)
{
    // Quotes and backslashes have a meaning in JSON, so these names are found only if the service
    // escapes them.
    Seed({.fileName = "a.prt", .name = R"(1/2" pipe \ short)", .description = "Steel"});
    Seed({.fileName = "b.prt", .name = R"(1/2" pipe \ long)", .description = "Brass"});

    // The name pattern fits both designs and "Br*" only the brass one. The empty number is left
    // out of the query; otherwise it could rule out both.
    EXPECT_THAT(Find({{"name", R"(1/2" pipe \ *)"}, {"description", "Br*"}, {"number", ""}}),
                ElementsAre(IsNamed(R"(1/2" pipe \ long)")));
    // The quotes, brackets and line break must stay plain text in the query, which then finds
    // nothing and causes no error.
    EXPECT_THAT(Find({{"na\"me", "*\"}}]}}\n"}}), IsEmpty());
    EXPECT_THAT(m_errors, IsClean());

    m_connector.ClearReceived();
    // With no value left there is nothing to search for, so no request goes out at all.
    EXPECT_THAT(Find({{"name", ""}}), IsEmpty());
    EXPECT_THAT(m_connector.Received(), IsEmpty());
}

TEST_F(Search, HitsWithoutAPartAreDroppedAndTheOthersSurviveErrors)
{
    // Each hit is a text with JSON of its own, so the broken first one does not spoil the rest.
    // The id comes from an attachment that is both master and part, in any capitals, and the 7
    // ahead of it is passed over.
    const JsonValue hits = JsonValue::Array({
        "{broken",
        R"({"revision": {}})",
        R"({"attachments": []})",
        R"({"attachments": [{"attachmentType": "Master", "typeName": "JT"}, {"typeName": "TavoPart"}]})",
        R"({"attachments": [7, {"attachmentType": "MASTER", "typeName": "tavopart", "id": "second"}]})",
        R"({"attachments": {}})",
    });
    const JsonValue errors = JSON::JsonDocument::Parse(R"([{"ErrorCode": 1}])");
    m_connector.ScriptReply("PENDRASEARCH",
                            JsonValue::Object({{"Results", hits}, {"Errors", errors}}).ToJsonString().str());

    // Two of the six hits remain, even though the reply also holds an error. That error names no
    // id and is filed as "API error".
    EXPECT_THAT(Find({{"name", "*"}}), ElementsAre(Field(&Result::properties, Contains(Pair("datasetId", "second"))),
                                                   Field(&Result::properties, Not(Contains(Key("datasetId"))))));
    EXPECT_THAT(List(m_errors), ElementsAre(Filed{"API error", 4521004}));
}

class SearchWithoutSession : public ModuleTest {};

TEST_F(SearchWithoutSession, FailsForWantOfAConnector)
{
    // The vector starts with one element to show that a search that fails leaves the caller's
    // results as they were.
    std::vector<Result> results(1);

    m_factory.GetSearchService()->Search({{{"name", "*"}}, "Collaboration Space"}, results, m_errors);

    EXPECT_THAT(results, SizeIs(1));
    EXPECT_THAT(m_errors, HasError());
}

}  // namespace
}  // namespace Testing
