/*
 * Checks which session queries are answered from memory and which ones go to the connector. The
 * tests run on ConnectorTest, whose set-up has already started a session, and with it loaded the
 * container list, and has then emptied the record of received commands. A count of commands
 * therefore covers the test's own calls, and tells a remembered answer from a fresh one. Replies
 * are scripted for a command word before the call that triggers it.
 */
#include <atomic>
#include <thread>

#include "tests/support/module/ConnectorTest.h"

namespace Testing {
namespace {

using namespace testing;
using LocalConnector::ErrorReply;
using LocalConnector::Settings;

// Keeps the order of the list, so that matchers can check the sorting as well as the content. No
// entry may be null.
std::vector<std::string> NamesOf(const Containers& containers)
{
    std::vector<std::string> names;
    for (const ContainerPtr& container : containers) {
        names.push_back(container->GetContainerName().str());
    }
    return names;
}

using SessionContainers = ConnectorTest;

TEST_F(SessionContainers, HomeComesFirstAndAnEventRefreshesTheListOnce)
{
    // Without an event the session cannot know of this project, so the next line still gets the
    // list loaded at start-up.
    m_connector.AddProject("Zeta", /*sendEvent=*/false);
    EXPECT_THAT(NamesOf(m_session.GetAvailableContainers()), ElementsAre("Home", "Gearbox"));

    // The event makes the list stale. The next call fetches it, which also brings in Zeta, and the
    // call after that reuses it, hence the count of 1.
    const std::string folder = m_connector.AddProject("axle");
    m_session.GetAvailableContainers();
    const Containers& containers = m_session.GetAvailableContainers();

    // Case is ignored in sorting: by character codes "axle" would come after "Zeta".
    ASSERT_THAT(NamesOf(containers), ElementsAre("Home", "axle", "Gearbox", "Zeta"));
    EXPECT_EQ(m_connector.Count("GETAVAILABLECONTAINERS"), 1U);
    EXPECT_EQ(containers[0]->GetContextInfo()->GetContainerType(), "home");
    EXPECT_EQ(containers[1]->GetContextInfo()->GetContainerType(), "project");
    EXPECT_EQ(containers[1]->GetContainerId(), m_connector.GetContainer("axle").id);
    EXPECT_EQ(containers[1]->GetPendraMonitoredLocation(), folder);
}

TEST_F(SessionContainers, WithoutAHomeTheFirstOneReceivedKeepsItsPlace)
{
    // None of these is marked as a home, so Zeta stays in front because it came first, and only
    // the two after it are sorted.
    m_connector.ScriptReply("GETAVAILABLECONTAINERS", R"({"ContainerInformation": [
        {"ContainerName": "Zeta"}, {"ContainerName": "Beta"}, {"ContainerName": "Alpha"}]})");

    EXPECT_THAT(NamesOf(m_session.RefreshAvailableContainers()), ElementsAre("Zeta", "Alpha", "Beta"));
}

TEST_F(SessionContainers, NoEventFromTheConnectorsThreadIsLost)
{
    constexpr int kProjects = 30;
    std::atomic<bool> done = false;
    const std::jthread otherUser([&] {
        for (int i = 0; i < kProjects; ++i) {
            m_connector.AddProject("Project " + std::to_string(i));
        }
        done = true;
    });

    // Reading while projects are being added lets events arrive in the middle of a refresh. Such
    // an event must still lead to another refresh afterwards, or its project would stay out of the
    // list.
    while (!done) {
        m_session.GetAvailableContainers();
    }

    // Home, Gearbox and the 30 new projects make 32. The flag is set only after the last project
    // was added, so this call has to see them all.
    EXPECT_THAT(m_session.GetAvailableContainers(), SizeIs(2 + kProjects));
}

TEST_F(SessionContainers, AFailedListingIsRepeatedAndADisconnectedSessionKeepsItsList)
{
    // The broken reply serves one request. The refresh that meets it returns nothing, but the
    // empty result is not kept as the answer: the plain call below asks again and finds both
    // containers.
    m_connector.ScriptReply("GETAVAILABLECONTAINERS", "{broken");
    EXPECT_THAT(m_session.RefreshAvailableContainers(), IsEmpty());
    EXPECT_THAT(m_log.Text(), HasSubstr("***Failed to get list of projects\n"));
    EXPECT_THAT(m_session.GetAvailableContainers(), SizeIs(2));

    m_connector.ClearReceived();
    m_connector.Configure([](Settings& settings) { settings.connected = false; });
    // While disconnected, even an explicit refresh returns the list already held and sends
    // nothing.
    EXPECT_THAT(m_session.RefreshAvailableContainers(), SizeIs(2));
    EXPECT_THAT(m_session.GetAccessibleContainers(), SizeIs(2));
    EXPECT_THAT(m_connector.Received(), IsEmpty());
}

TEST_F(SessionContainers, OnlyWritableOnesAreAccessible)
{
    m_connector.AddProject("Standards");
    // Read permission alone takes Gearbox out of the accessible containers, though it still counts
    // among the three available ones.
    m_connector.SetPermission("Gearbox", LocalConnector::Permission::Read);

    EXPECT_THAT(NamesOf(m_session.GetAccessibleContainers()), ElementsAre("Home", "Standards"));
    EXPECT_THAT(m_session.GetAvailableContainers(), SizeIs(3));
}

using SessionQueries = ConnectorTest;

TEST_F(SessionQueries, FileExtensionsAreAskedForOnceAndStayOnFailure)
{
    // The "old" entry is a marker: a call that finds no answer must leave the caller's set as it
    // was.
    std::unordered_set<UString> extensions = {"old"};

    // This path begins with the same characters as the project's folder but lies in a neighbouring
    // one, so comparing prefixes is not enough.
    m_session.GetFileExtensions(m_project + "2/gear.prt", "TavoPart", extensions);
    EXPECT_THAT(m_connector.Received(), IsEmpty()) << "A folder beside the project is no part of it.";
    m_session.GetFileExtensions(m_project, "UnknownType", extensions);
    EXPECT_THAT(extensions, ElementsAre("old"));

    // Drops whatever the unknown type caused to be sent, so that the count at the end covers the
    // next three calls alone.
    m_connector.ClearReceived();
    m_session.GetFileExtensions(UString(m_project).to_lower(), "TavoPart", extensions);
    EXPECT_THAT(extensions, ElementsAre("prt"));
    m_session.GetFileExtensions(m_project + "/gear.jt", "JT", extensions);
    EXPECT_THAT(extensions, ElementsAre("jt"));
    m_session.GetFileExtensions(m_project + "/gear.prt", "TavoPart", extensions);
    EXPECT_THAT(extensions, ElementsAre("prt"));
    // Three calls, two requests: one for TavoPart and one for JT. The last call reuses the answer
    // obtained through the lower-case path.
    EXPECT_THAT(m_connector.Received(), SizeIs(2));
}

TEST_F(SessionQueries, NamingRulesAreAskedForOnce)
{
    // An empty revision pattern is a valid answer. It must not be taken for rules that were never
    // fetched, which would cause a second request.
    m_connector.Configure([](Settings& settings) { settings.revisionPattern.clear(); });

    m_session.GetComponentNamingRules();
    const Cloud::NamingRules rules = m_session.GetComponentNamingRules();

    EXPECT_EQ(rules.component, "NNNNNN");
    EXPECT_EQ(rules.revision, "");
    EXPECT_THAT(m_connector.Received(), SizeIs(1));
}

TEST_F(SessionQueries, TheHostsPluginIsNotedWhicheverIsAskedAbout)
{
    m_connector.Configure([](Settings& settings) { settings.plugins = {{"Other", "2"}, {"TavoPlugin", "3.1"}}; });

    // Asking about one plugin also records the version of TavoPlugin, though it is second in the
    // list. Names are compared with their case, so "other" is not found.
    EXPECT_TRUE(m_session.IsPluginLoaded("Other"));
    EXPECT_EQ(m_session.GetPluginInfo().version, "3.1");
    EXPECT_FALSE(m_session.IsPluginLoaded("other"));
}

TEST_F(SessionQueries, TheLastSynchronizationTimeIsRead)
{
    EXPECT_NE(m_session.GetLastSynchronizationTime(), null_date);

    m_connector.ScriptReply("GETLASTSYNCHRONIZATIONTIME", R"({"LastSynchronizationTime": "2026-03-04 05:06:07Z"})");
    // The fields equal those in the text, so the Z at its end causes no shift to local time.
    EXPECT_EQ(m_session.GetLastSynchronizationTime(), (date_s{2026, 3, 4, 5, 6, 7}));
}

using Debug = ConnectorTest;

TEST_F(Debug, ARawCommandTravelsUnchanged)
{
    // The odd spacing would be lost if the request were parsed and written anew. The reply, which
    // is not JSON, must come back untouched as well.
    const std::string request = R"({ "Command" : "ANYTHING" })";
    m_connector.ScriptReply("ANYTHING", "not JSON");

    EXPECT_EQ(m_factory.GetDebugService()->ExecuteRawCommand(request), "not JSON");
    EXPECT_THAT(m_connector.Requests("ANYTHING"), ElementsAre(request));

    m_connector.SetAppProxyAvailable(false);
    EXPECT_EQ(m_factory.GetDebugService()->ExecuteRawCommand(request), "");
}

TEST_F(Debug, ProjectsComeAndGoAndRefusalsAddUp)
{
    Cloud::IDebugService& debug = *m_factory.GetDebugService();

    debug.CreateAndSyncProject(m_connector.Root() + "/Axle", m_errors);
    debug.DeleteAndUnSyncProject("Gearbox", m_errors);
    // The container list is refreshed because of events, so they must have arrived before it is
    // read.
    m_connector.WaitForEvents();
    EXPECT_THAT(m_errors, IsClean());
    EXPECT_THAT(NamesOf(m_session.GetAvailableContainers()), ElementsAre("Home", "Axle"));

    // The scripted refusal and the deletion of a project that is already gone each add an error to
    // the same object, and neither replaces the other.
    m_connector.ScriptReply("CREATEANDSYNCPROJECT", ErrorReply(12));
    debug.CreateAndSyncProject(m_connector.Root() + "/Axle", m_errors);
    debug.DeleteAndUnSyncProject("Gearbox", m_errors);
    EXPECT_THAT(List(m_errors), UnorderedElementsAre(Field(&Filed::code, 4521014), Field(&Filed::code, 4521010)));
}

}  // namespace
}  // namespace Testing
