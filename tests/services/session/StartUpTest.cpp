/*
 * Checks how a session is started, signed in to, observed and ended. The StartUp tests begin
 * without a session, so that they can script the connector before they call StartSession, while
 * the ConnectionStatus tests find one running. Waiting takes no real time, because sleeps on
 * m_clock return at once, and hooks on those sleeps change the connector between two polls. The
 * outcome is read from the filed errors, the log, and the connector's own record of commands,
 * session ids and handlers.
 */
#include <new>
#include <stdexcept>

#include "backends/cloud/Cloud.h"
#include "platform/system/Callbacks.h"
#include "tests/support/module/ConnectorTest.h"
#include "tests/support/module/HybridTest.h"

namespace Testing {
namespace {

using namespace testing;
using LocalConnector::ErrorReply;
using LocalConnector::Settings;
using Status = Cloud::ISessionService::ConnectionStatus;
using State = Cloud::ISessionService::ConnectorState;

// One poll every 5 seconds for 120 polls gives the 600 seconds named in the log.
constexpr int kPollsUntilTimeOut = 120;

class StartUp : public ConnectorHostTest {
protected:
    // Makes start-up wait until SignIn is called on the connector. Call it before StartSession.
    void RequireSignInByHand()
    {
        m_connector.Configure([](Settings& settings) {
            settings.loginRequired = true;
            settings.signsInAtOnce = false;
        });
    }

    // A start that failed for good must leave neither a session id nor a handler registered with
    // the connector, which would go on receiving events for no session.
    void ExpectNoSession()
    {
        EXPECT_EQ(m_factory.GetDebugService()->GetSessionId(), "");
        EXPECT_EQ(m_connector.HandlerCount(), 0U);
    }
};

TEST_F(StartUp, StoresTheSessionAndOpensTheHomeFolder)
{
    StartSession();

    EXPECT_THAT(m_errors, IsClean());
    // The container list is fetched as part of the start, which is why later queries can be
    // answered without a request.
    EXPECT_THAT(m_connector.ReceivedWords(), ElementsAre("GETSESSIONINFO", "GETAVAILABLECONTAINERS"));
    EXPECT_THAT(m_connector.SessionIds(), ElementsAre(m_factory.GetDebugService()->GetSessionId()));
    EXPECT_EQ(m_session.GetUser(), "alice");
    EXPECT_EQ(m_session.GetPendraSyslogPath(), m_connector.Root() + "/connector.log");
    EXPECT_EQ(m_session.GetCloudGatewaySyslogPath(), m_connector.Root() + "/gateway.log");
    EXPECT_EQ(CFI_ask_default_directory(), m_connector.HomeFolder());
    EXPECT_THAT(m_log.Text(), HasSubstr("User name: alice \n"));
}

TEST_F(StartUp, WaitsUntilTheUserHasSignedIn)
{
    RequireSignInByHand();
    // A sleep is recorded before its hook runs, so the size is already 3 during the third sleep.
    // The poll after it finds the user signed in, and no fourth sleep follows.
    m_clock.OnSleep([this] {
        if (m_clock.Sleeps().size() == 3) m_connector.SignIn();
    });

    StartSession();

    EXPECT_THAT(m_errors, IsClean());
    EXPECT_THAT(m_clock.Sleeps(), ElementsAre(5000, 5000, 5000));
    EXPECT_EQ(m_session.GetConnectionStatus(), Status::Connected);
}

TEST_F(StartUp, ATimeOutIsReportedAndLeavesASessionToSignInTo)
{
    RequireSignInByHand();
    System::SetDebugFlag(DebugFlag::kLogin);

    StartSession();

    // Unlike the other failures of a start, a time-out keeps the session: its status is SignedOut,
    // and the later Login can complete it.
    EXPECT_THAT(List(m_errors), ElementsAre(Filed{"", 4523002}));
    EXPECT_THAT(m_clock.Sleeps(), SizeIs(kPollsUntilTimeOut));
    EXPECT_THAT(m_log.Text(), HasSubstr("after 600.000000 seconds"));
    EXPECT_EQ(m_session.GetConnectionStatus(), Status::SignedOut);

    // Replaces any earlier hook and signs in during the first sleep of Login's own wait. A
    // separate error object is used because m_errors still holds the time-out.
    m_clock.OnSleep([this] { m_connector.SignIn(); });
    OperationError later;
    EXPECT_TRUE(m_session.Login(later));
    EXPECT_THAT(later, IsClean());
    EXPECT_THAT(m_session.GetAvailableContainers(), SizeIs(2));
}

TEST_F(StartUp, AnUnreadableStatusIsNoSignIn)
{
    RequireSignInByHand();
    // Every poll gets the broken reply. Were it taken for a sign-in, the wait would end early and
    // without the time-out error.
    m_connector.ScriptReply("GETCONNECTIONSTATUS", "{broken", LocalConnector::kAlways);

    StartSession();

    EXPECT_THAT(List(m_errors), ElementsAre(Filed{"", 4523002}));
}

TEST_F(StartUp, StopsWhenTheConnectorEndsDuringTheWait)
{
    RequireSignInByHand();
    // The connector stops during the first sleep. The wait must notice this and give up with its
    // own code, 4523003, and not run on to the time-out's 4523002.
    m_clock.OnSleep([this] { m_connector.Configure([](Settings& settings) { settings.running = false; }); });

    StartSession();

    EXPECT_THAT(List(m_errors), ElementsAre(Filed{"", 4523003}));
    ExpectNoSession();
}

TEST_F(StartUp, StopsWhenTheSignInDialogDoesNotOpen)
{
    RequireSignInByHand();
    // Status answer 5 reads as Disconnected. It decides the case of login answer 1, which fails
    // the start here but is waited out in the next test, where the status is left alone.
    m_connector.ScriptReply("GETCONNECTIONSTATUS", ErrorReply(5), LocalConnector::kAlways);

    // Answer 6 has a message of its own, while 1 and the unknown 77 share the general one. Only
    // the first pair names its type, and the others are converted to it.
    for (const auto& [code, reason] :
         {std::pair{6, "network connectivity"}, {1, "dialog. Tavo"}, {77, "dialog. Tavo"}}) {
        // Errors add up over several starts, so they are cleared for each round. The log is not,
        // and the check after the loop covers all three rounds.
        m_errors.Clear();
        m_connector.ScriptReply("PENDRALOGIN", ErrorReply(code));

        StartSession();

        ASSERT_THAT(List(m_errors), ElementsAre(Filed{"", 4524999})) << code;
        EXPECT_THAT(m_errors.GetErrors("").front().message.str(), HasSubstr(reason));
        ExpectNoSession();
    }
    EXPECT_THAT(m_log.Text(), AllOf(HasSubstr("Error code : 77"), Not(HasSubstr("Error code : 1"))));
}

TEST_F(StartUp, WaitsForADialogThatIsOpenAlready)
{
    RequireSignInByHand();
    // Login answer 1 does not end the start here: the wait goes on, and the sign-in during its
    // first sleep completes it.
    m_connector.ScriptReply("PENDRALOGIN", ErrorReply(1));
    m_clock.OnSleep([this] { m_connector.SignIn(); });

    StartSession();

    EXPECT_THAT(m_errors, IsClean());
    EXPECT_EQ(m_session.GetUser(), "alice");
}

TEST_F(StartUp, ARefusedSessionInfoIsReported)
{
    // The refusal comes after the handler was registered, so the start has to take that
    // registration back.
    m_connector.ScriptReply("GETSESSIONINFO", ErrorReply(4));

    StartSession();

    EXPECT_THAT(List(m_errors), ElementsAre(Filed{"API error", 4521007}));
    ExpectNoSession();
}

TEST_F(StartUp, AFailedRegistrationIsAnErrorOnlyWhileTheConnectorIsNotRunning)
{
    // An empty registration result is tolerated without even a log entry while the connector runs.
    m_connector.ScriptRegistration([] { return ""; });
    StartSession();
    EXPECT_THAT(m_errors, IsClean());
    EXPECT_THAT(m_log.Text(), IsEmpty());

    // This time the registration throws while the connector is still starting. The exception's
    // text goes to the log, and the caller gets an error instead of the exception.
    m_connector.ScriptRegistration([]() -> std::string { throw std::runtime_error("pipe closed"); });
    m_connector.Configure([](Settings& settings) { settings.state = LocalConnector::ConnectorState::Starting; });
    StartSession();
    EXPECT_THAT(List(m_errors), ElementsAre(Filed{"", 4523002}));
    EXPECT_THAT(m_log.Text(), HasSubstr("pipe closed"));
    ExpectNoSession();
}

TEST_F(StartUp, AGraveErrorInTheRegistrationReachesTheHost)
{
    // Running out of memory is not turned into a filed error like the runtime_error above, but
    // leaves StartSession as an exception.
    m_connector.ScriptRegistration([]() -> std::string { throw std::bad_alloc(); });

    EXPECT_THROW(StartSession(), Error::Exception);
}

TEST_F(StartUp, ASecondStartLeavesOneListenerAndLogOutNone)
{
    StartSession();
    // The second start only leaves a note in the log. Had it registered another handler, each
    // event would be handled twice.
    StartSession();

    EXPECT_THAT(m_errors, IsClean());
    EXPECT_THAT(m_log.Text(), HasSubstr("already logged in."));
    EXPECT_EQ(m_connector.HandlerCount(), 1U);
    // Shows that the one remaining handler still works: Home, Gearbox and Axle make 3.
    m_connector.AddProject("Axle");
    EXPECT_THAT(m_session.GetAvailableContainers(), SizeIs(3));

    // Taken before the log-out, because afterwards this id has to be missing from the connector's
    // list.
    const std::string sessionId = m_factory.GetDebugService()->GetSessionId().str();
    m_session.Logout();
    EXPECT_EQ(m_connector.HandlerCount(), 0U);
    EXPECT_THAT(m_connector.SessionIds(), Not(Contains(sessionId)));
}

TEST_F(StartUp, WithoutAConnectorEveryCallFailsInItsUsualWay)
{
    m_connector.SetAppProxyAvailable(false);

    StartSession();
    EXPECT_FALSE(m_session.Login(m_errors));

    // The two calls report the same condition with different codes: the start with 4523002, the
    // login with 4523003. The queries below return a fallback value such as an empty list or
    // null_date.
    EXPECT_THAT(List(m_errors), ElementsAre(Filed{"", 4523002}, Filed{"", 4523003}));
    EXPECT_EQ(m_session.GetConnectorState(), State::NotInstalled);
    EXPECT_EQ(m_session.GetConnectionStatus(), Status::Disconnected);
    EXPECT_FALSE(m_session.IsCloudConnected());
    EXPECT_FALSE(m_session.IsPluginLoaded("TavoPlugin"));
    EXPECT_THAT(m_session.GetAccessibleContainers(), IsEmpty());
    EXPECT_EQ(m_session.GetLastSynchronizationTime(), null_date);
}

TEST_F(StartUp, ARestSessionNeedsNoConnector)
{
    LocalCloud::Cloud cloud({.dataFolder = m_folder.Path("cloud")});
    const LocalCloud::User user = cloud.AddUser("alice");
    const LocalCloud::Container project = cloud.AddProject("space", "Gearbox");
    // The mode has to be on before the session is used, since REST calls return without sending
    // anything while it is off.
    Utils::SetMode(Utils::Mode::Borea, true);

    m_session.Initialize({.connectionType = Cloud::ISessionService::BOREA,
                          .accessKey = user.accessKey,
                          .secretKey = user.secretKey,
                          .host = cloud.Url(),
                          .collaborationSpaceId = project.space,
                          .containerType = project.type,
                          .containerId = project.id},
                         m_errors);

    EXPECT_THAT(m_factory.GetOperationService()->GetNextIds(1, m_errors), SizeIs(1));
    EXPECT_EQ(m_session.GetContextInfo()->GetContainerId(), project.id);
    EXPECT_EQ(m_session.GetConnectionStatus(), Status::Connected);
    // This session has no connector to ask, so any plugin counts as loaded, and the container list
    // stays empty even after a refresh.
    EXPECT_TRUE(m_session.IsPluginLoaded("AnyPlugin"));
    EXPECT_THAT(m_session.RefreshAvailableContainers(), IsEmpty());
    EXPECT_THAT(m_connector.Received(), IsEmpty());

    // Logs out while `cloud` still exists. The log-out in TearDown comes after the test body, when
    // it is already gone.
    m_session.Logout();
    EXPECT_EQ(m_session.GetContextInfo(), nullptr);
}

TEST_F(HybridTest, AHybridSessionReachesBothBackEnds)
{
    StartSession();

    Cloud::IOperationService& operations = *m_factory.GetOperationService();
    // One session serves both kinds of request for ids, the general one and the one for a folder
    // of the connector's project.
    EXPECT_THAT(operations.GetNextIds(2, m_errors), SizeIs(2));
    EXPECT_THAT(operations.GetNextIdsForDirectory(m_project, "prt", 3, m_errors), SizeIs(3));
    EXPECT_THAT(m_errors, IsClean());
    EXPECT_EQ(m_session.GetContextInfo()->GetContainerId(), "gearbox");
}

using ConnectionStatus = ConnectorTest;

TEST_F(ConnectionStatus, FollowsTheConnectorsAnswer)
{
    // Only known codes lower the status: the unknown 77 counts as connected, just like an empty
    // object, but an unreadable reply counts as disconnected. Answer 6 is left to the next test
    // because its effect is permanent.
    const std::pair<std::string, Status> cases[] = {
        {ErrorReply(3), Status::SignedOut},  {ErrorReply(5), Status::Disconnected}, {"{}", Status::Connected},
        {ErrorReply(77), Status::Connected}, {"{broken", Status::Disconnected},
    };
    for (const auto& [reply, status] : cases) {
        m_connector.ScriptReply("GETCONNECTIONSTATUS", reply);
        EXPECT_EQ(m_session.GetConnectionStatus(), status) << reply;
    }

    m_connector.ClearReceived();
    // State 7 is forced in by number and reads as Starting. While the connector is not running,
    // the status is Disconnected and no request is sent.
    m_connector.Configure([](Settings& settings) { settings.state = LocalConnector::ConnectorState{7}; });
    EXPECT_EQ(m_session.GetConnectorState(), State::Starting);
    EXPECT_EQ(m_session.GetConnectionStatus(), Status::Disconnected);
    EXPECT_THAT(m_connector.Received(), IsEmpty());
}

TEST_F(ConnectionStatus, OfflineIsFinalAndTheHostIsToldOnce)
{
    std::vector<Status> seenByCallback;
    // The callback asks for the status itself. It must already see Offline, and its question must
    // not set off the callback again, which would never end.
    CALLBACK_add("Cloud: On Connector Offline", [&] { seenByCallback.push_back(m_session.GetConnectionStatus()); });
    // Only one reply is scripted, so the second call would get the connector's usual answer if it
    // asked. The count of 1 proves that it does not.
    m_connector.ScriptReply("GETCONNECTIONSTATUS", ErrorReply(6));

    EXPECT_EQ(m_session.GetConnectionStatus(), Status::Offline);
    EXPECT_EQ(m_session.GetConnectionStatus(), Status::Offline);

    EXPECT_THAT(seenByCallback, ElementsAre(Status::Offline));
    EXPECT_EQ(m_connector.Count("GETCONNECTIONSTATUS"), 1U);
}

}  // namespace
}  // namespace Testing
