#pragma once

#include "backends/cloud/Cloud.h"
#include "platform/http/CurlSession.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/module/ConnectorTest.h"

namespace Testing {

/// A host set up for hybrid mode: beside the connector it has a REST client for the local cloud's project "gearbox".
/// No session is started yet.
class HybridTest : public ConnectorHostTest {
protected:
    HybridTest()
    {
        m_cloud.AddUser("alice", "access", "secret");
        m_cloud.AddProject("space", "Gearbox", "gearbox");
        System::Http::CurlSession::GetInstance()->RouteHost(CIRREL_DEFAULT_HOST, m_cloud.Url());
    }

private:
    ScopedEnvironment m_hybrid{"TOLM_CLOUD_ENABLE_HYBRID_MODE", ""};
    ScopedEnvironment m_accessKey{"AUTOTEST_BOREA_KRONEL_ACCESSKEY", "access"};
    ScopedEnvironment m_secretKey{"AUTOTEST_BOREA_KRONEL_SECRETKEY", "secret"};
    ScopedEnvironment m_space{"AUTOTEST_BOREA_KRONEL_COLLABORATION_SPACE_ID", "space"};
    ScopedEnvironment m_container{"AUTOTEST_BOREA_KRONEL_CONTAINER_ID", "gearbox"};
    LocalCloud::Cloud m_cloud{{.dataFolder = m_folder.Path("cloud")}};
};

}  // namespace Testing
