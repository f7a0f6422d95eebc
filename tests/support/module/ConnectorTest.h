#pragma once

#include <string>

#include "backends/connector/Connector.h"
#include "tests/support/module/ModuleTest.h"

namespace Testing {

/// A host beside a local connector that has a home and one project, "Gearbox". No session is started yet.
class ConnectorHostTest : public ModuleTest {
protected:
    ConnectorHostTest();

    /// Logs out while the connector still runs.
    void TearDown() override;

    /// Initialises a connector session, with its errors in `m_errors`.
    void StartSession();

    LocalConnector::Connector m_connector;
    const std::string m_project;  ///< The project's folder.
    Cloud::ISessionService& m_session;
};

/// The same host with its session started. The log and the connector's record of commands start empty.
class ConnectorTest : public ConnectorHostTest {
protected:
    void SetUp() override;

    /// Puts a design into the cloud and onto the disk: into the project, unless the seed names a folder. Returns its
    /// path.
    std::string Seed(LocalConnector::DesignSeed seed);

    /// The host's document for a design's file, resolved through the core service. It clears the record of commands,
    /// and throws when the file does not resolve.
    DocumentPtr DocumentOf(const std::string& path);

    /// Seeds a design into the project and returns its document.
    DocumentPtr SeedDocument(const std::string& fileName, const std::string& content = "content");
};

}  // namespace Testing
