/*
 * Pins down what the operation service returns and reports with two back ends, a local connector
 * and a cloud reached over REST. The tests seed designs or script replies, call the service, and
 * then compare its result, the collected errors and often the requests that the back end received.
 * The connector validates names and hands out numbers per directory, while the cloud hands out
 * numbers without a directory and leaves the rest undone or fails.
 */
#include "platform/json/Json.h"
#include "tests/support/module/ConnectorTest.h"
#include "tests/support/module/RestTest.h"

namespace Testing {
namespace {

using namespace testing;
using LocalConnector::ErrorReply;
using Validity = Cloud::IOperationService::Validity;
using FileNameStatus = Cloud::IOperationService::FileNameStatus;

class Operations : public ConnectorTest {
protected:
    Cloud::IOperationService& m_operations = *m_factory.GetOperationService();
};

TEST_F(Operations, NumbersForADirectoryComeFromTheConnector)
{
    // The service drops the trailing slash and lowers the extension before it asks: "PRT" goes out
    // as "prt".
    EXPECT_THAT(m_operations.GetNextIdsForDirectory(m_project + "/", "PRT", 2, m_errors),
                AllOf(SizeIs(2), Each(Pair(SizeIs(6), "A"))));
    const JSON::JsonValue request = JSON::JsonDocument::Parse(m_connector.Requests("GETNEXTID").at(0));
    EXPECT_EQ(request["DirectoryPath"].AsString(), m_project);
    EXPECT_EQ(request["FileExtension"].AsString(), "prt");

    // Without a directory this back end gives no numbers, and that is no error.
    EXPECT_THAT(m_operations.GetNextIds(2, m_errors), IsEmpty());
    EXPECT_THAT(m_errors, IsClean());

    // One error in the reply voids the number that came with it, so the result is empty and not
    // one short. Code 11 is filed as 4521013.
    m_connector.ScriptReply("GETNEXTID", R"({"NextIdInfo": [{"Number": "000009"}], "Errors": [{"ErrorCode": 11}]})");
    EXPECT_THAT(m_operations.GetNextIdsForDirectory(m_project, "prt", 2, m_errors), IsEmpty());
    EXPECT_THAT(List(m_errors), ElementsAre(Filed{"API error", 4521013}));
}

TEST_F(Operations, NameNumberAndRevisionIdAreValidated)
{
    using enum Validity;
    // A number is empty or has exactly six digits, and a revision id is one or two letters from A
    // to Z. The line break after "123456" catches a check that stops at the end of the line, and
    // "Ä" one that takes any capital. Property names match in any capitals.
    const std::tuple<const char*, const char*, Validity> cases[] = {
        {"name", "Gear", Valid},       {"NAME", "", Invalid},           {"number", "", Valid},
        {"Number", "000129", Valid},   {"number", "12345", Invalid},    {"number", "1234567", Invalid},
        {"number", "12345a", Invalid}, {"number", "123456\n", Invalid}, {"revid", "Z", Valid},
        {"RevId", "AB", Valid},        {"revid", "", Invalid},          {"revid", "a", Invalid},
        {"revid", "ABC", Invalid},     {"revid", "Ä", Invalid},         {"description", "", Valid},
    };
    for (const auto& [name, value, validity] : cases) {
        // The result repeats the name as it was spelled, and the entry without a name gets no
        // verdict.
        EXPECT_THAT(m_operations.ValidatePropertyValues({{name, value}, {"", "nameless"}}),
                    ElementsAre(Pair(name, validity)))
            << value;
    }
    // One request serves all the cases, so the service must keep the naming rule between calls.
    EXPECT_THAT(m_connector.ReceivedWords(), ElementsAre("GETNAMINGRULEFORTYPE"));
}

TEST_F(Operations, AFileNameIsInUseWhereverItsFileLies)
{
    // The file lies in the home folder but is asked for under the project, so only the bare file
    // name can find it.
    Seed({.fileName = "gear.prt", .folder = m_connector.HomeFolder()});
    FileNameStatus status{};

    EXPECT_TRUE(m_operations.CheckFileNameInUse(m_project + "/gear.prt", status));
    EXPECT_EQ(status, FileNameStatus::InUse);
    EXPECT_THAT(m_connector.Requests("GETLOCALFILEPATH"), ElementsAre(HasSubstr(R"({"Key":"gear.prt","Value":true})")));
    EXPECT_TRUE(m_operations.CheckFileNameInUse(m_project + "/shaft.prt", status));
    EXPECT_EQ(status, FileNameStatus::Free);

    // False means that there is no answer, so the status must not be read. A path in the test's
    // own folder and an empty path both end this way.
    EXPECT_FALSE(m_operations.CheckFileNameInUse(m_folder.Path("gear.prt"), status));
    EXPECT_FALSE(m_operations.CheckFileNameInUse("", status));
}

TEST_F(Operations, AFileNameIsNotCalledFreeWhenTheLookUpFailed)
{
    FileNameStatus status{};

    m_connector.ScriptReply("GETLOCALFILEPATH", ErrorReply(LocalConnector::ErrorCode::NotSignedIn));
    EXPECT_FALSE(m_operations.CheckFileNameInUse(m_project + "/gear.prt", status));

    // Unlike the failure above, a NotFound that names the file is itself an answer, and the call
    // succeeds.
    m_connector.ScriptReply("GETLOCALFILEPATH", ErrorReply(LocalConnector::ErrorCode::NotFound, {"gear.prt"}));
    EXPECT_TRUE(m_operations.CheckFileNameInUse(m_project + "/gear.prt", status));
}

TEST_F(Operations, RevisionIdsFollowTheDesignsOwn)
{
    EXPECT_EQ(m_operations.GetNextRevisionId(Seed({.fileName = "gear.prt", .revision = "C"}), m_errors), "D");
    // A reply without an id gives an empty text and no error, whereas the unknown file below gives
    // the same empty text with one. Only m_errors tells the two apart.
    m_connector.ScriptReply("GETNEXTREVISIONID", "{}");
    EXPECT_EQ(m_operations.GetNextRevisionId(m_project + "/gear.prt", m_errors), "");
    EXPECT_THAT(m_errors, IsClean());

    EXPECT_EQ(m_operations.GetNextRevisionId(m_project + "/unknown.prt", m_errors), "");
    EXPECT_THAT(m_errors, HasError());

    EXPECT_EQ(m_operations.GetInitialRevisionId("", m_errors), "A");
    EXPECT_THAT(m_errors, IsClean());
}

TEST_F(Operations, AStatusShowsOnlyWhereTheConnectorAppliedIt)
{
    const DocumentPtr gear = SeedDocument("Gear.prt");
    const DocumentPtr locked = SeedDocument("shaft.prt");
    m_connector.SetLockHolder(locked->GetFilePath().str());

    m_operations.ApplyStatus("Checked", {gear});
    // The locked document and the null come before the gear, which shows that neither keeps the
    // later ones from getting the status.
    m_operations.ApplyStatus("Released", {locked, nullptr, gear});

    EXPECT_THAT(gear->GetStatuses(), ElementsAre("Checked", "Released"));
    EXPECT_THAT(m_connector.GetDesign(gear->GetFilePath().str()).statuses, ElementsAre("Checked", "Released"));
    EXPECT_THAT(locked->GetStatuses(), IsEmpty());
}

class RestOperations : public RestTest {
protected:
    Cloud::IOperationService& m_operations = *m_factory.GetOperationService();
};

TEST_F(RestOperations, NumbersComeInBatchesOfAHundred)
{
    EXPECT_THAT(m_operations.GetNextIds(0, m_errors), IsEmpty());
    EXPECT_THAT(m_operations.GetNextIds(-1, m_errors), IsEmpty());
    EXPECT_THAT(m_operations.GetNextIds(250, m_errors), AllOf(SizeIs(250), Each(Pair(_, "A"))));

    EXPECT_THAT(m_errors, IsClean());
    // 250 numbers take batches of 100, 100 and 50. The calls for 0 and -1 send nothing.
    EXPECT_EQ(m_cloud.Count(), 3U);
}

TEST_F(RestOperations, AFailedBatchEndsTheNumbers)
{
    // The second batch fails, so the hundred numbers of the first are kept and the HTTP status
    // becomes the error code.
    m_cloud.Script({.nth = 2}, Fault::Status(403));

    EXPECT_THAT(m_operations.GetNextIds(250, m_errors), SizeIs(100));
    EXPECT_THAT(List(m_errors), ElementsAre(Filed{"GetNextIdsRequestEntry", 403}));
}

TEST_F(RestOperations, ABackEndThatRepeatsItsNumbersIsNotAskedForEver)
{
    const Json batch = Json::parse(R"({"results": [{"data": {"nextIdsResult": [{"number": "1", "revid": "A"}]}}]})");
    // Each reply holds the same number. The first request adds it, the second adds nothing new,
    // and the service gives up with code 204 instead of looping until it has five.
    m_cloud.Script({.times = kAlways}, Fault::WithJson(200, batch));

    EXPECT_THAT(m_operations.GetNextIds(5, m_errors), SizeIs(1));
    EXPECT_THAT(List(m_errors), ElementsAre(Filed{"GetNextIdsRequestEntry", 204}));
    EXPECT_EQ(m_cloud.Count(), 2U);
}

TEST_F(RestOperations, AnEntryWhoseNumberIsNoTextOrEmptyIsAskedForAgain)
{
    // Only "000042" is a usable number here. One of four is then in hand, so the second request
    // must ask for 3.
    const Json batch = Json::parse(R"({"results": [{"data": {"nextIdsResult": [{"number": null, "revid": "A"},
        {"number": "", "revid": "A"}, {"number": 7, "revid": "A"}, {"number": "000042", "revid": "B"}]}}]})");
    m_cloud.Script({}, Fault::WithJson(200, batch));

    EXPECT_THAT(m_operations.GetNextIds(4, m_errors),
                AllOf(SizeIs(4), Contains(Pair("000042", "B")), Each(Key(Not(UString())))));
    EXPECT_THAT(m_errors, IsClean());
    ASSERT_EQ(m_cloud.Count(), 2U);
    EXPECT_EQ(m_cloud.Requests().at(1).json["numIdsToReturn"], 3);
}

TEST_F(RestOperations, ChecksAreLeftToTheBackEndAndWhatNeedsTheConnectorFails)
{
    // Starts as InUse to prove that the call writes Free itself.
    FileNameStatus status = FileNameStatus::InUse;
    EXPECT_TRUE(m_operations.CheckFileNameInUse("gear.prt", status));
    EXPECT_EQ(status, FileNameStatus::Free);
    // An empty result means no verdict. With the connector, an empty name is Invalid.
    EXPECT_THAT(m_operations.ValidatePropertyValues({{"name", ""}}), IsEmpty());

    const DocumentPtr gear = Know(m_cloud.AddDesign(m_project, {.fileName = "gear.prt"}));
    m_operations.ApplyStatus("Released", {gear});
    EXPECT_THAT(gear->GetStatuses(), IsEmpty());
    EXPECT_EQ(m_operations.GetNextRevisionId(gear->GetFilePath(), m_errors), "");
    EXPECT_THAT(m_errors, HasError());
}

}  // namespace
}  // namespace Testing
