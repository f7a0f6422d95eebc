#include <atomic>
#include <latch>
#include <thread>

#include "tests/backends/connector/ConnectorFixture.h"

namespace LocalConnector {
namespace {

using LocalConnectorGateway = ConnectorFixture;

TEST_F(LocalConnectorGateway, RefusesARequestThatIsNotExactlyRight)
{
    const Json paths = Json::array({m_connector.HomeFolder()});
    const struct {
        const char* command;
        Json keys;
        ErrorCode code;
    } cases[] = {
        {"IsPathMonitored", {{"Paths", paths}}, ErrorCode::UnknownCommand},
        {"ISPATHMONITORED", {{"Paths", paths}, {"SessionId", "other"}}, ErrorCode::InvalidSession},
        {"ISPATHMONITORED", {{"Paths", paths}, {"Version", 2}}, ErrorCode::WrongVersion},
        {"ISPATHMONITORED", {{"Paths", paths}, {"Version", "1"}}, ErrorCode::InvalidInput},
        {"ISPATHMONITORED", {{"paths", paths}}, ErrorCode::InvalidInput},
        {"ISPATHMONITORED", {{"Paths", paths[0]}}, ErrorCode::InvalidInput},
        {"ISPATHMONITORED", {{"Paths", Json::array({1})}}, ErrorCode::InvalidInput},
        {"GETSESSIONINFO", {{"Version", 1}}, ErrorCode::WrongVersion},
        {"UNLOCKDESIGNREVISIONS", {{"DesignIdentifiers", Json::array()}}, ErrorCode::WrongVersion},
    };
    for (const auto& [command, keys, code] : cases) {
        EXPECT_EQ(Send(command, keys)["Errors"], OneError(code)) << command << keys;
    }
    for (const char* text : {"", "[]", "{}", R"({"Command":7})", R"({"Command":"PENDRALOGIN")"}) {
        EXPECT_EQ(Execute(text)["Errors"], OneError(ErrorCode::InvalidInput)) << text;
    }

    EXPECT_EQ(Send("ISPATHMONITORED", {{"Paths", paths}})["Errors"], Json::array());
    Proxy().UnregisterClient(m_sessionId);
    EXPECT_EQ(Send("ISPATHMONITORED", {{"Paths", paths}})["Errors"], OneError(ErrorCode::InvalidSession));
}

TEST_F(LocalConnectorGateway, AMalformedItemKeepsTheWholeCommandFromTakingEffect)
{
    const std::string path = m_connector.AddDesign({.fileName = "a.prt"}).path;
    const Json identifiers = {ByPath(path), {{"Value", path}}};

    const Json reply = Send("LOCKDESIGNREVISIONS", {{"DesignIdentifiers", identifiers}, {"TimeToLive", -1}});

    EXPECT_EQ(reply["Errors"], OneError(ErrorCode::InvalidInput));
    EXPECT_EQ(m_connector.GetDesign(path).lockedBy, "");
}

TEST_F(LocalConnectorGateway, AScriptAnswersInPlaceOfTheCommand)
{
    const auto store = [&](const char* key) {
        return Send("SETDATAOBJECT", {{"Key", {{"PrimaryKey", key}, {"SecondaryKey", "s"}}}, {"Data", "d"}})["Errors"];
    };
    const ScriptId second = m_connector.ScriptNthReply(2, ErrorReply(ErrorCode::Offline));
    const ScriptId unused = m_connector.ScriptReply("SAVEAS", "", kAlways);

    EXPECT_EQ(store("a"), Json::array());
    EXPECT_EQ(store("b"), OneError(ErrorCode::Offline));
    EXPECT_EQ(store("c"), Json::array());

    EXPECT_EQ(m_connector.GetDataObjects(), (DataObjects{{{"a", "s"}, "d"}, {{"c", "s"}, "d"}}));
    EXPECT_EQ(m_connector.TimesFired(second), 1);
    EXPECT_EQ(m_connector.TimesFired(unused), 0);
    EXPECT_EQ(m_connector.Count("SETDATAOBJECT"), 3U);
}

TEST_F(LocalConnectorGateway, ADownloadArrivesWhenItsTaskEnds)
{
    const std::string path = m_connector.AddDesign({.fileName = "a.prt", .content = "mine"}).path;
    m_connector.ChangeDesign(path, {.content = "theirs"});
    m_connector.SetTaskLength(2);

    const Json started = Send("DOWNLOADLATESTVERSION", {{"MasterIdentifiersToDownload", Json::array({ByPath(path)})}});
    const Json task = {{"TaskId", started["TaskId"]}};

    EXPECT_EQ(Send("GETTASKSTATUS", task)["IsComplete"], false);
    EXPECT_EQ(Testing::ReadFile(path), "mine");
    EXPECT_EQ(Send("GETTASKSTATUS", task)["IsComplete"], true);
    EXPECT_EQ(Testing::ReadFile(path), "theirs");
}

struct BlockingHandler : Quor::CloudGateway::Services::IEventHandler {
    using XelString = Quor::CloudGateway::Services::XelString;

    XelString GetEventName() const override { return "PendraSynchedProjectsUpdatedEvent"; }
    bool HandleEvent(const XelString&) override
    {
        entered.count_down();
        released.wait();
        ++finishedCalls;
        return true;
    }

    std::latch entered{1};
    std::latch released{1};
    std::atomic<int> finishedCalls = 0;
};

TEST_F(LocalConnectorGateway, UnregisteringWaitsForTheRunningCallAndDropsTheQueuedOne)
{
    BlockingHandler handler;
    Proxy().RegisterEventHandler(handler);
    Send("CREATEANDSYNCPROJECT", {{"InputPath", "Gearbox"}});
    Send("DELETEANDUNSYNCPROJECT", {{"Project", "Gearbox"}});
    handler.entered.wait();
    const std::jthread releaser([&] {
        while (m_connector.HandlerCount() > 0) {
            std::this_thread::yield();
        }
        handler.released.count_down();
    });

    Proxy().UnregisterEventHandler(handler);

    EXPECT_EQ(handler.finishedCalls, 1);
    m_connector.WaitForEvents();
    EXPECT_EQ(handler.finishedCalls, 1);
}

}  // namespace
}  // namespace LocalConnector
