/*
 * Runs the module against a local connector. ConnectorHostTest prepares the modes, the root folder
 * and the project; ConnectorTest then starts the session and clears the commands and log of the
 * start, so that a test sees only its own.
 */
#include "tests/support/module/ConnectorTest.h"

#include <stdexcept>

namespace Testing {

ConnectorHostTest::ConnectorHostTest()
    : m_connector(m_folder.Path("connector")),
      m_project(m_connector.AddProject("Gearbox")),
      m_session(*m_factory.GetSessionService())
{
    using enum Utils::Mode;
    for (const Utils::Mode mode : {Cloud, FileCollaboration, ConnectedWithCloudGateway}) {
        Utils::SetMode(mode, true);
    }
    Utils::SetCloudRootDir(m_connector.Root());
}

void ConnectorHostTest::TearDown()
{
    ModuleTest::TearDown();
    // Also runs after tests that logged out themselves or never got a session, so Logout has to
    // cope with that.
    m_session.Logout();
}

void ConnectorHostTest::StartSession()
{
    m_session.Initialize({.connectionType = Cloud::ISessionService::PENDRA}, m_errors);
}

void ConnectorTest::SetUp()
{
    // A fatal failure only leaves the function it occurs in. The macro stops this one too.
    ASSERT_NO_FATAL_FAILURE(ConnectorHostTest::SetUp());
    StartSession();
    ASSERT_THAT(m_errors, IsClean());
    m_connector.ClearReceived();
    m_log.Clear();
}

std::string ConnectorTest::Seed(LocalConnector::DesignSeed seed)
{
    if (seed.folder.empty()) seed.folder = m_project;
    return m_connector.AddDesign(seed).path;
}

DocumentPtr ConnectorTest::DocumentOf(const std::string& path)
{
    const FilePtr file = MakeShared<FileIdentifier>(path);
    Cloud::ResolutionMap resolved;
    OperationError errors;
    m_factory.GetCoreService()->ResolveDocumentIdentifiers({file}, resolved, errors);
    if (resolved[file].empty()) throw std::runtime_error(path + " does not resolve. " + errors.ToString().str());

    // Resolving sends commands of its own. Clearing them also drops all earlier ones, so fetch
    // documents before the calls to be counted.
    m_connector.ClearReceived();
    return resolved[file].front();
}

DocumentPtr ConnectorTest::SeedDocument(const std::string& fileName, const std::string& content)
{
    return DocumentOf(Seed({.fileName = fileName, .content = content}));
}

}  // namespace Testing
