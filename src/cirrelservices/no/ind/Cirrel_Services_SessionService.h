#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <unordered_set>

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/SessionServices.h"

namespace Quor::Cirrel::Services {

class ProjListUpdateListener;

/// Starts and ends the session, and knows its containers. Calling thread only.
class SessionService final : public Cloud::ISessionService {
public:
    static SessionService* GetInstance();

    /// The id that every connector command carries; empty before a session is stored.
    static UString GetSessionId();

    // Start-up, sign-in and state.

    bool Login(OperationError& errors) override;
    void Initialize(const InitInfo& initInfo, OperationError& errors) override;
    void Logout() override;
    ConnectionStatus GetConnectionStatus() override;
    ConnectorState GetConnectorState() override;
    bool IsCloudConnected() override;
    UString GetUser() override;
    UString GetPendraSyslogPath() override;
    UString GetCloudGatewaySyslogPath() override;
    /// The flag means nothing to either back end.
    void SetSessionFlag(bool /*flag*/) override {}
    void AddStartupErrors(const OperationError& errors) override;
    OperationError GetStartupErrors() override;
    Cloud::PluginInfo GetPluginInfo() override;

    // Containers, projects and questions to the connector.

    ContextPtr GetContextInfo() override;
    void SetContextInfo(const ContextPtr& context) override;
    const Containers& GetAvailableContainers() override;
    const Containers& RefreshAvailableContainers() override;
    Containers GetAccessibleContainers() override;
    ContainerPtr CreateProject(const Cloud::ProjectInfo& project, OperationError& errors) override;
    void DeleteProject(const UString& projectId, OperationError& errors) override;
    date_s GetLastSynchronizationTime() override;
    bool IsPluginLoaded(const UString& pluginName) override;
    Cloud::NamingRules GetComponentNamingRules() override;
    void GetFileExtensions(const UString& path, const UString& datasetType,
                           std::unordered_set<UString>& extensions) override;

private:
    SessionService();
    ~SessionService() override;

    void InitializeConnector(OperationError& errors);
    void StoreConnectorSession(const UString& sessionId, OperationError& errors);

    /// Returns whether the user is signed in. A time-out and an empty id give false without an error.
    bool LoginAndWait(const UString& sessionId, OperationError& errors);
    bool WaitForSignIn(const UString& sessionId, OperationError& errors);

    /// Nothing when the question did not get through. It takes the id because start-up asks before the session is
    /// stored.
    std::optional<ConnectionStatus> AskConnectionStatus(const UString& sessionId);

    /// Whether there is a connector to ask about containers.
    bool CanListContainers();
    /// The monitored folder of the container called "Home"; empty while there is none.
    UString GetHomeFolder();

    std::atomic<bool> m_projectsUpdated = false;  ///< The only state that the connector's thread touches.
    std::unique_ptr<ProjListUpdateListener> m_listener;
    Containers m_containers;
    UString m_homeFolder;
    bool m_wentOffline = false;
    bool m_askedForNamingRules = false;
};

}  // namespace Quor::Cirrel::Services
