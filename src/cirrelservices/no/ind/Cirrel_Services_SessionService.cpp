#include "Cirrel_Services_SessionService.h"

#include <chrono>
#include <exception>
#include <utility>

#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_ProjListUpdateListener.h"
#include "connector_commands/core/RegisterClientOutput.h"
#include "connector_commands/generic/SessionCommands.h"
#include "platform/http/CurlSession.h"
#include "platform/model/DocumentManager.h"
#include "platform/model/SessionManager.h"
#include "platform/system/Callbacks.h"
#include "platform/system/EnvironmentVariable.h"
#include "platform/system/Files.h"
#include "platform/system/Threading.h"

namespace Quor::Cirrel::Services {
namespace {

using namespace CommandIO::Generic;
using Cloud::ISessionService;
using CloudGateway::Services::IAppProxy;
using Pendra::Error::ConnectorErrorCode;
using Session::SessionManager;
using System::EnvironmentVariable;

constexpr std::chrono::seconds kSignInTimeout{600};
constexpr std::chrono::milliseconds kSignInPollInterval{5000};

constexpr EnvironmentVariable kHybridMode("TOLM_CLOUD_ENABLE_HYBRID_MODE");
constexpr EnvironmentVariable kHybridAccessKey("AUTOTEST_BOREA_KRONEL_ACCESSKEY");
constexpr EnvironmentVariable kHybridSecretKey("AUTOTEST_BOREA_KRONEL_SECRETKEY");
constexpr EnvironmentVariable kHybridCollaborationSpaceId("AUTOTEST_BOREA_KRONEL_COLLABORATION_SPACE_ID");
constexpr EnvironmentVariable kHybridContainerId("AUTOTEST_BOREA_KRONEL_CONTAINER_ID");

void AddRestClient(const ISessionService::InitInfo& client, Session::SessionInfo& session)
{
    session.clientConfiguration = MakeShared<Session::HttpClientConfiguration>(
        client.host, client.accessKey, client.secretKey, client.certificateFile);
    session.context = Session::DocumentManager::GetInstance()->AddDocumentContext(
        client.collaborationSpaceId, client.containerId, client.containerType);
}

void AddHybridRestClient(Session::SessionInfo& session)
{
    AddRestClient({.accessKey = kHybridAccessKey.GetValue(),
                   .secretKey = kHybridSecretKey.GetValue(),
                   .host = CIRREL_DEFAULT_HOST,
                   .collaborationSpaceId = kHybridCollaborationSpaceId.GetValue(),
                   .containerType = "project",
                   .containerId = kHybridContainerId.GetValue()},
                  session);
    System::Http::CurlSession::GetInstance()->Initialize();
}

void InitializeRest(const ISessionService::InitInfo& initInfo)
{
    Session::SessionInfo session{.sessionId = "BoreaClient"};
    AddRestClient(initInfo, session);
    SessionManager::GetInstance()->InitSessionInfo(std::move(session));
}

/// The new session's id; empty when the connector gave none.
UString RegisterClient()
{
    Varnel::Pelk::Xel::SDK::Core::Registration::RegisterClientOutput output;
    try {
        if (IAppProxy* appProxy = CommandIO::GetAppProxy()) output.FromJson(appProxy->RegisterClient({}));
    } catch (const std::exception& exception) {
        const Error::Exception error = Error::Severe::Convert(exception);
        if (error.ShouldRethrow()) error.Rethrow();
        error.Handle();
    }
    return ToUString(output.SessionId);
}

/// The connector's answer to a yes-or-no question; no when there is no connector.
bool AskConnector(bool (IAppProxy::*question)())
{
    IAppProxy* appProxy = CommandIO::GetAppProxy();
    return appProxy != nullptr && (appProxy->*question)();
}

ErrorValue DescribeDialogFailure(int connectorCode)
{
    if (connectorCode == ConnectorErrorCode::Offline) {
        return {.code = ErrorCode::Internal,
                .message =
                    "Unable to launch to sign-in dialog because of network connectivity issues. \n"
                    "Tavo will continue in unmanaged mode."};
    }
    if (connectorCode != ConnectorErrorCode::GeneralFailure) {
        ERROR_lprintf("Got errors while launching login dialog, Connector Error code : %d", connectorCode);
    }
    return {.code = ErrorCode::Internal,
            .message = "Unable to launch to sign-in dialog. Tavo will continue in unmanaged mode."};
}

void TraceSignIn(bool signedIn, std::chrono::duration<double> duration)
{
    if (!IsDebugFlagSet(DebugFlag::kLogin)) return;

    const UString name = Utils::GetCloudConnectorName();
    if (signedIn) {
        ERROR_lprintf("Login complete in to %s, took %lf seconds.\n\n", name.utf8_str(), duration.count());
    } else {
        ERROR_lprintf("Timeout for login in to %s after %lf seconds.\n\n", name.utf8_str(), duration.count());
    }
}

void LogSessionBanner()
{
    const SessionManager& session = *SessionManager::GetInstance();
    ERROR_lprintf("**************  Pendra SessionInfo  **************\n");
    ERROR_lprintf("Session ID : %s \n", session.GetSessionId().utf8_str());
    ERROR_lprintf("User name: %s \n", session.GetUser().utf8_str());
    ERROR_lprintf("Pendra Syslog : %s \n", session.GetPendraSyslogPath().utf8_str());
    ERROR_lprintf("Cloud Gateway Syslog : %s \n", session.GetCloudGatewaySyslogPath().utf8_str());
}

void TellHostOffline()
{
    const int reason = CALLBACK_ask_reason_number("Cloud: On Connector Offline");
    if (reason > 0) CALLBACK_call_list(reason);
}

}  // namespace

SessionService::SessionService() = default;
SessionService::~SessionService() = default;

SessionService* SessionService::GetInstance()
{
    static SessionService instance;
    return &instance;
}

UString SessionService::GetSessionId()
{
    return SessionManager::GetInstance()->GetSessionId();
}

void SessionService::Initialize(const InitInfo& initInfo, OperationError& errors)
{
    if (initInfo.connectionType == BOREA) return InitializeRest(initInfo);
    if (QUOR_NEVER(initInfo.connectionType != ISessionService::PENDRA)) return;
    InitializeConnector(errors);
}

void SessionService::InitializeConnector(OperationError& errors)
{
    const UString sessionId = RegisterClient();
    if (sessionId.empty()) {
        if (GetConnectorState() != ConnectorState::Running) errors.AddError({}, {.code = ErrorCode::LoginFailed});
        return;
    }

    const System::Time::Timer timer;
    const bool signedIn = LoginAndWait(sessionId, errors);
    if (errors.HasAnyErrors()) return;

    // After a time-out the session is stored all the same, so that the user can still sign in to it.
    TraceSignIn(signedIn, timer.Elapsed());
    if (!signedIn) errors.AddError({}, {.code = ErrorCode::LoginFailed});
    StoreConnectorSession(sessionId, errors);
    LogSessionBanner();
}

void SessionService::StoreConnectorSession(const UString& sessionId, OperationError& errors)
{
    const auto reply = CommandIO::RoundTrip(PendraGetSessionInfoInput{}, ToXelString(sessionId));
    if (ErrorMappingUtils::MapPendraErrorsNoContext(reply.Errors, errors)) return;

    Session::SessionInfo session{.user = ToUString(reply.AuthenticatedUserName),
                                 .pendraSyslogPath = ToUString(reply.PendraLogPath),
                                 .cloudGatewaySyslogPath = ToUString(reply.CloudGatewayLogPath),
                                 .sessionId = sessionId};
    if (kHybridMode.IsSet()) AddHybridRestClient(session);
    SessionManager::GetInstance()->InitSessionInfo(std::move(session));

    m_listener = std::make_unique<ProjListUpdateListener>(m_projectsUpdated);
    if (const UString home = GetHomeFolder(); !home.empty()) CFI_set_default_directory(home);
}

bool SessionService::Login(OperationError& errors)
{
    return LoginAndWait(GetSessionId(), errors);
}

bool SessionService::LoginAndWait(const UString& sessionId, OperationError& errors)
{
    IAppProxy* appProxy = CommandIO::GetAppProxy();
    if (appProxy == nullptr) {
        errors.AddError({}, {.code = ErrorCode::ConnectorNotRunning});
        return false;
    }
    if (!appProxy->IsLoginRequired() && GetSessionId().empty()) return true;
    if (QUOR_NEVER(sessionId.empty())) return false;

    const auto reply = CommandIO::RoundTrip(PendraLoginInput{}, ToXelString(sessionId));
    if (reply.Errors.empty() || AskConnectionStatus(sessionId) == ConnectionStatus::SignedOut) {
        return WaitForSignIn(sessionId, errors);
    }

    const int code = reply.Errors.front().ErrorCode;
    if (code == ConnectorErrorCode::AlreadyLoggedIn) {
        ERROR_lprintf("%s already logged in.", Utils::GetCloudConnectorName().utf8_str());
        return true;
    }
    errors.AddError({}, DescribeDialogFailure(code));
    return false;
}

bool SessionService::WaitForSignIn(const UString& sessionId, OperationError& errors)
{
    if (IsDebugFlagSet(DebugFlag::kLogin)) {
        ERROR_lprintf("Tavo waiting for user to login in to %s.\n\n", Utils::GetCloudConnectorName().utf8_str());
    }

    for (const System::Time::Timer timer; timer.Elapsed() < kSignInTimeout;) {
        if (AskConnector(&IAppProxy::IsConnected)) {
            const std::optional<ConnectionStatus> status = AskConnectionStatus(sessionId);
            if (status && *status != ConnectionStatus::SignedOut) return true;
        }
        if (!AskConnector(&IAppProxy::IsConnectorRunning)) {
            errors.AddError({}, {.code = ErrorCode::ConnectorNotRunning});
            return false;
        }
        System::Threading::Thread::Sleep(kSignInPollInterval);
    }
    return false;
}

void SessionService::Logout()
{
    if (Utils::IsRunningInBoreaMode()) return SessionManager::GetInstance()->ClearSessionInfo();

    IAppProxy* appProxy = CommandIO::GetAppProxy();
    if (!QUOR_ALWAYS(appProxy != nullptr)) return;
    m_listener.reset();
    appProxy->UnregisterClient(Connector::GetSessionId());
}

ISessionService::ConnectionStatus SessionService::GetConnectionStatus()
{
    return AskConnectionStatus(GetSessionId()).value_or(ConnectionStatus::Disconnected);
}

std::optional<ISessionService::ConnectionStatus> SessionService::AskConnectionStatus(const UString& sessionId)
{
    if (Utils::IsRunningInBoreaMode()) return ConnectionStatus::Connected;
    if (m_wentOffline) return ConnectionStatus::Offline;

    // The connector may stop while it is asked whether it is connected.
    const auto isRunning = [this] { return GetConnectorState() == ConnectorState::Running; };
    if (!isRunning() || !AskConnector(&IAppProxy::IsConnected) || !isRunning()) return ConnectionStatus::Disconnected;

    const auto reply = CommandIO::RoundTrip(PendraGetConnectionStatusInput{}, ToXelString(sessionId));
    if (reply.Errors.empty()) return ConnectionStatus::Connected;

    switch (reply.Errors.front().ErrorCode) {
    case ConnectorErrorCode::RoundTripFailed: return std::nullopt;
    case ConnectorErrorCode::NotLoggedIn: return ConnectionStatus::SignedOut;
    case ConnectorErrorCode::NotConnected: return ConnectionStatus::Disconnected;
    case ConnectorErrorCode::Offline:
        m_wentOffline = true;
        TellHostOffline();
        return ConnectionStatus::Offline;
    default: return ConnectionStatus::Connected;
    }
}

ISessionService::ConnectorState SessionService::GetConnectorState()
{
    if (Utils::IsRunningInBoreaMode()) return ConnectorState::Running;

    IAppProxy* appProxy = CommandIO::GetAppProxy();
    if (appProxy == nullptr) return ConnectorState::NotInstalled;

    switch (const auto state = static_cast<ConnectorState>(appProxy->GetConnectorState())) {
    case ConnectorState::NotInstalled:
    case ConnectorState::Stopped:
    case ConnectorState::Running: return state;
    default: return ConnectorState::Starting;
    }
}

bool SessionService::IsCloudConnected()
{
    return Utils::IsRunningInBoreaMode() || (AskConnector(&IAppProxy::IsConnected) && Utils::IsCloudModeEnabled());
}

UString SessionService::GetUser()
{
    return SessionManager::GetInstance()->GetUser();
}

UString SessionService::GetPendraSyslogPath()
{
    return SessionManager::GetInstance()->GetPendraSyslogPath();
}

UString SessionService::GetCloudGatewaySyslogPath()
{
    return SessionManager::GetInstance()->GetCloudGatewaySyslogPath();
}

void SessionService::AddStartupErrors(const OperationError& errors)
{
    SessionManager::GetInstance()->AddStartupErrors(errors);
}

OperationError SessionService::GetStartupErrors()
{
    return SessionManager::GetInstance()->GetStartupErrors();
}

Cloud::PluginInfo SessionService::GetPluginInfo()
{
    return SessionManager::GetInstance()->GetPluginInfo();
}

}  // namespace Quor::Cirrel::Services
