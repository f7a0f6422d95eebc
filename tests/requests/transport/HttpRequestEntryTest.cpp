#include "Cirrel_Services_Requests_GetNextIdsRequestEntry.h"
#include "platform/model/SessionManager.h"
#include "platform/system/PropertyVault.h"
#include "tests/support/module/RestTest.h"

namespace Testing {
namespace {

using namespace Requests;
using Cirrel::Session::SessionManager;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;
using testing::UnorderedElementsAre;

constexpr auto kNextIds = "GetNextIdsRequestEntry";
constexpr auto kDesignsProbe = "DesignsProbe";

/// An entry of any name, which sends what the test tells it to.
struct Probe final : HttpRequestEntry {
    using HttpRequestEntry::GetTaskStatus;
    using HttpRequestEntry::HttpRequestEntry;

    bool Execute() override
    {
        Post({"probe"});
        return true;
    }
};

/// An entry that asks about the designs of the session's container.
struct DesignsProbe final : HttpRequestEntry {
    DesignsProbe() : HttpRequestEntry(kDesignsProbe) {}

    bool Execute() override
    {
        PostToDesigns(SessionManager::GetInstance()->GetContextInfo(), "getDesignRevisions");
        return true;
    }
};

void SetCorrelation(const char* sessionKey, const char* correlation)
{
    System::PropertyVault::GetInstance()->SetValue("Borea::SessionKey", sessionKey);
    System::PropertyVault::GetInstance()->SetValue("Borea::Correlation", correlation);
}

class HttpRequestEntryTest : public RestTest {
protected:
    /// Runs the entry against a cloud that always answers so, and returns the waits between its sends.
    std::vector<int> WaitsOf(HttpRequestEntry& entry, const Fault& fault)
    {
        const auto script = m_cloud.Script({.times = kAlways}, fault);
        const std::size_t earlier = m_clock.Sleeps().size();
        entry.Execute();
        script.Release();

        const std::vector<int> sleeps = m_clock.Sleeps();
        EXPECT_EQ(script.Fired(), sleeps.size() - earlier + 1);
        return {sleeps.begin() + earlier, sleeps.end()};
    }

    GetNextIdsRequestEntry m_entry{2};
};

TEST_F(HttpRequestEntryTest, TheStatusDecidesOnRetriesAndTheirWaits)
{
    const std::pair<std::vector<int>, std::vector<int>> statusesAndWaits[] = {
        {{502, 504}, {100, 200, 400}},
        {{408, 598, 599}, {200, 400, 800}},
        {{429, 509}, {300, 600, 1200}},
        {{201, 206, 400, 401, 404, 409, 500, 503}, {}},
    };
    for (const auto& [statuses, waits] : statusesAndWaits) {
        for (const int status : statuses) {
            SCOPED_TRACE(status);
            GetNextIdsRequestEntry entry(1);
            EXPECT_EQ(WaitsOf(entry, Fault::Status(status)), waits);
            EXPECT_EQ(entry.GetStatus(), status);
            EXPECT_THAT(List(entry.GetOperationError()), ElementsAre(Filed{kNextIds, status}));
        }
    }
}

TEST_F(HttpRequestEntryTest, EachWaitFollowsTheLastFailureAndALateSuccessLeavesNoError)
{
    for (const Fault& fault : {Fault::Reset(), Fault::Status(429), Fault::Status(502)}) {
        m_cloud.Script({}, fault);
    }
    m_entry.Execute();

    EXPECT_THAT(m_clock.Sleeps(), ElementsAre(200, 600, 400));
    EXPECT_EQ(m_entry.GetStatus(), 200);
    EXPECT_THAT(m_entry.GetOperationError(), IsClean());
    EXPECT_EQ(m_cloud.Requests().front().headers, m_cloud.Requests().back().headers);
    EXPECT_THAT(m_log.Text(), HasSubstr("GetNextIdsRequestEntry(2) failed:\n    Failure code: 502\n"));
}

TEST_F(HttpRequestEntryTest, OnlyAQueryIsRepeatedForFindingNothing)
{
    const Fault nothing = Fault::WithJson(200, {{"results", Json::array()}});
    Probe query("QueryDesignRequestEntry");

    EXPECT_THAT(WaitsOf(query, nothing), ElementsAre(100, 200, 400));
    EXPECT_THAT(WaitsOf(query, Fault::WithJson(200, Json::object())), IsEmpty());
    EXPECT_THAT(query.GetOperationError(), IsClean());
    EXPECT_THAT(WaitsOf(m_entry, nothing), IsEmpty());
}

TEST_F(HttpRequestEntryTest, ATaskStatusIsRetriedButNotPolled)
{
    SetCorrelation("key", "call");
    m_cloud.Script({}, Fault::Status(504));
    m_cloud.Script({}, Fault::WithJson(200, {{"status", "RUNNING"}}));
    Probe probe("Probe");

    EXPECT_TRUE(probe.GetTaskStatus("design", "a/b"));
    EXPECT_EQ(probe.GetResponse()["status"].AsString(), "RUNNING");
    ASSERT_EQ(m_cloud.Count(), 2U);
    const LocalCloud::Request request = m_cloud.Requests().back();
    EXPECT_EQ(request.method + " " + request.target, "GET /design/task/getTaskStatus/a%2Fb");
    EXPECT_EQ(request.Header("Content-Type") + request.Header("X-Varnel-Correlation-Id"), "");

    EXPECT_FALSE(probe.GetTaskStatus("design", "unknown"));
    EXPECT_THAT(probe.GetOperationError(), HasError());
}

TEST_F(HttpRequestEntryTest, ARequestThatCannotBeSentIsAnError)
{
    SessionManager& session = *SessionManager::GetInstance();
    const auto configuration = session.GetClientConfiguration();
    const Cirrel::Session::SessionInfo sessions[] = {
        {.clientConfiguration = configuration},
        {.context = m_context},
        {.clientConfiguration = configuration, .context = MakeShared<ContextInfo>("..", "id", "project")},
    };
    for (const auto& info : sessions) {
        session.InitSessionInfo(info);
        GetNextIdsRequestEntry entry(1);
        EXPECT_TRUE(entry.Execute());
        EXPECT_EQ(entry.GetStatus(), HttpStatus::NotSent);
        EXPECT_THAT(List(entry.GetOperationError()), ElementsAre(Filed{kNextIds, ErrorCode::Internal}));
    }
    EXPECT_EQ(m_cloud.Count(), 0U);
    EXPECT_THAT(m_log.Text(), HasSubstr("Never condition true: context.isNull()"));
}

TEST_F(HttpRequestEntryTest, AnIdThatDecodesToADotSegmentOrANulIsNotSent)
{
    SessionManager& session = *SessionManager::GetInstance();
    const auto configuration = session.GetClientConfiguration();
    const auto sendIn = [&](const UString& space, const UString& id) {
        session.InitSessionInfo(
            {.clientConfiguration = configuration, .context = MakeShared<ContextInfo>(space, id, "project")});
        DesignsProbe entry;
        entry.Execute();
        return List(entry.GetOperationError());
    };
    for (const char* id : kDecodedUnsafe) {
        EXPECT_THAT(sendIn(id, m_project.id), ElementsAre(Filed{kDesignsProbe, ErrorCode::Internal})) << id;
        EXPECT_THAT(sendIn(m_project.space, id), ElementsAre(Filed{kDesignsProbe, ErrorCode::Internal})) << id;
    }
    EXPECT_EQ(m_cloud.Count(), 0U);

    sendIn("a%20b", "a%20b");
    ASSERT_EQ(m_cloud.Count(), 1U);
    EXPECT_EQ(m_cloud.Requests().at(0).target, "/design/project/a%20b/a%20b/getDesignRevisions");
}

TEST_F(HttpRequestEntryTest, TheCorrelationHeaderJoinsWhatTheVaultHolds)
{
    const std::array<const char*, 3> cases[] = {
        {"", "", ""}, {"key", "", "key"}, {"", "call", "call"}, {"key", "call", "key:call"}};
    for (const auto& [sessionKey, correlation, header] : cases) {
        SetCorrelation(sessionKey, correlation);
        m_entry.Execute();
        EXPECT_EQ(m_cloud.Requests().back().Header("X-Varnel-Correlation-Id"), header);
    }
}

TEST_F(HttpRequestEntryTest, TheLogShowsNoKeyOrTicket)
{
    System::SetDebugFlag(DebugFlag::kService);
    SetCorrelation("SESSION-KEY", "call");
    const Json body{{"correlationId", "SESSION-KEY:call"},
                    {"results", {{{"uploadTicket", "TICKET-1"}, {"data", {{"downloadTicket", "TICKET-2"}}}}}},
                    {"note", "shown"}};
    m_cloud.Script({}, Fault::WithJson(502, body));
    m_cloud.Script({}, Fault::WithJson(200, body));
    m_entry.Execute();

    SetCorrelation("SESSION-KEY\r\n", "call");
    m_entry.Execute();
    EXPECT_THAT(m_entry.GetOperationError(), HasError());

    const std::string log = m_log.Text();
    for (const char* text : {"Request Header: \"X-Varnel-Correlation-Id: call\"\n", "    Correlation Id: call\n",
                             "GetNextIdsRequestEntry response:\n", "\"shown\""}) {
        EXPECT_THAT(log, HasSubstr(text));
    }
    for (const char* secret : {"SESSION-KEY", "TICKET-", m_user.secretKey.c_str()}) {
        EXPECT_THAT(log, Not(HasSubstr(secret)));
    }
}

TEST_F(HttpRequestEntryTest, AnErrorShowsNoKeyOrTicket)
{
    SetCorrelation("SESSION-KEY", "call");
    m_cloud.Script({}, Fault::Status(403, R"({"errors": [{"errorData": [
        {"correlationId": "SESSION-KEY:call", "message": "SESSION-KEY may not use", "uploadTicket": "TICKET"}]}]})"));
    m_entry.Execute();

    EXPECT_THAT(m_entry.GetOperationError().GetErrors("***:call"),
                ElementsAre(testing::Field(&ErrorValue::message, "*** may not use\n***\n")));
}

TEST_F(HttpRequestEntryTest, NextIdsAreAskedOfTheCollaborationSpace)
{
    m_entry.Execute();
    TextMap ids;
    EXPECT_EQ(m_entry.GetNextIds(ids), 2);
    EXPECT_EQ(ids.size(), 2U);

    const LocalCloud::Request request = m_cloud.Requests().at(0);
    EXPECT_EQ(request.method + " " + request.target, "POST /design/space/getNextIds");
    EXPECT_EQ(request.json.dump(),
              R"({"typeName":"Design","propertyNames":["number"],"numIdsToReturn":2,"getInitialRevId":true})");
}

TEST_F(HttpRequestEntryTest, NextIdsAreTakenOnlyFromTheExpectedShape)
{
    const std::string result = R"({"data": {"nextIdsResult": [
        {"number": "1", "revid": "B"}, {"number": "2"}, {"revid": "C"}, {"number": "1", "revid": "D"}]}})";
    TextMap ids;
    const auto count = [&](int status, const std::string& results) {
        m_cloud.Script({}, Fault::Status(status, R"({"results": [)" + results + "]}"));
        m_entry.Execute();
        return m_entry.GetNextIds(ids);
    };

    EXPECT_EQ(count(202, result), 0);
    EXPECT_EQ(count(200, result + "," + result), 0);
    EXPECT_EQ(count(200, R"({"data": []})"), 0);
    EXPECT_THAT(ids, IsEmpty());
    EXPECT_EQ(count(200, result), 3);
    EXPECT_THAT(ids, UnorderedElementsAre(Pair("1", "B"), Pair("2", "A")));
}

}  // namespace
}  // namespace Testing
