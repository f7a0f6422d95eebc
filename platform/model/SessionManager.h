#pragma once

#include <map>
#include <unordered_set>
#include <utility>

#include "platform/data_management/SessionServices.h"
#include "platform/http/HttpClientConfiguration.h"
#include "platform/system/Guarded.h"
#include "platform/system/Immortal.h"

namespace Quor::Cirrel::Session {

using DataManagement::OperationError;
using DataManagement::Model::Cloud::ContextPtr;
using DataManagement::Services::Cloud::NamingRules;
using DataManagement::Services::Cloud::PluginInfo;

struct SessionInfo {
    UString user;
    UString pendraSyslogPath;
    UString cloudGatewaySyslogPath;
    UString sessionId;
    Memory::SharedPtr<HttpClientConfiguration> clientConfiguration;  ///< Null without a REST client.
    ContextPtr context;                                              ///< May be null.
};

/// What the host knows of the session. Any thread may call.
class SessionManager : public INonTransferable {
public:
    static SessionManager* GetInstance();

    void InitSessionInfo(SessionInfo info);
    void ClearSessionInfo();

    UString GetSessionId() const;
    UString GetUser() const;
    /// A REST session starts without a user name. A host that knows it sets it, so that the user's locks are recognised
    /// when the back end reports them.
    void SetUser(UString user);
    UString GetPendraSyslogPath() const;
    UString GetCloudGatewaySyslogPath() const;
    Memory::SharedPtr<HttpClientConfiguration> GetClientConfiguration() const;
    ContextPtr GetContextInfo() const;
    void SetContextInfo(ContextPtr context);

    /// Whether an operation may go straight to the REST back end: any may when the session has a client configuration.
    bool CanMakeDirectKronelCall(const char* operation) const;

    PluginInfo GetPluginInfo() const;
    void SetPluginInfo(UString name, UString version);
    NamingRules GetComponentNamingRules() const;
    void SetComponentNamingRules(UString componentRule, UString revisionRule);

    /// Returns whether the extensions are known, and only then replaces `extensions`.
    bool GetDsFileExtensions(const UString& collaborationSpaceId, const UString& datasetType,
                             std::unordered_set<UString>& extensions) const;
    void SetDsFileExtensions(const UString& collaborationSpaceId, const UString& datasetType,
                             std::unordered_set<UString> extensions);

    void AddStartupErrors(const OperationError& errors);
    OperationError GetStartupErrors() const;

private:
    friend SessionManager& Immortal<SessionManager>();

    SessionManager() = default;

    struct State {
        SessionInfo session;
        PluginInfo plugin;
        NamingRules namingRules;
        std::map<std::pair<UString, UString>, std::unordered_set<UString>> fileExtensions;
        OperationError startupErrors;
    };

    System::Guarded<State> m_state;
};

}  // namespace Quor::Cirrel::Session
