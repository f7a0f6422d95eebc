#include "platform/model/SessionManager.h"

namespace Quor::Cirrel::Session {

SessionManager* SessionManager::GetInstance()
{
    return &Immortal<SessionManager>();
}

void SessionManager::InitSessionInfo(SessionInfo info)
{
    const std::lock_guard lock(m_mutex);
    m_session = std::move(info);
}

void SessionManager::ClearSessionInfo()
{
    InitSessionInfo({});
}

UString SessionManager::GetSessionId() const
{
    const std::lock_guard lock(m_mutex);
    return m_session.sessionId;
}

UString SessionManager::GetUser() const
{
    const std::lock_guard lock(m_mutex);
    return m_session.user;
}

void SessionManager::SetUser(UString user)
{
    const std::lock_guard lock(m_mutex);
    m_session.user = std::move(user);
}

UString SessionManager::GetPendraSyslogPath() const
{
    const std::lock_guard lock(m_mutex);
    return m_session.pendraSyslogPath;
}

UString SessionManager::GetCloudGatewaySyslogPath() const
{
    const std::lock_guard lock(m_mutex);
    return m_session.cloudGatewaySyslogPath;
}

Memory::SharedPtr<HttpClientConfiguration> SessionManager::GetClientConfiguration() const
{
    const std::lock_guard lock(m_mutex);
    return m_session.clientConfiguration;
}

ContextPtr SessionManager::GetContextInfo() const
{
    const std::lock_guard lock(m_mutex);
    return m_session.context;
}

void SessionManager::SetContextInfo(ContextPtr context)
{
    const std::lock_guard lock(m_mutex);
    m_session.context = std::move(context);
}

bool SessionManager::CanMakeDirectKronelCall(const char* /*operation*/) const
{
    return !GetClientConfiguration().isNull();
}

PluginInfo SessionManager::GetPluginInfo() const
{
    const std::lock_guard lock(m_mutex);
    return m_plugin;
}

void SessionManager::SetPluginInfo(UString name, UString version)
{
    const std::lock_guard lock(m_mutex);
    m_plugin = {std::move(name), std::move(version)};
}

NamingRules SessionManager::GetComponentNamingRules() const
{
    const std::lock_guard lock(m_mutex);
    return m_namingRules;
}

void SessionManager::SetComponentNamingRules(UString componentRule, UString revisionRule)
{
    const std::lock_guard lock(m_mutex);
    m_namingRules = {std::move(componentRule), std::move(revisionRule)};
}

bool SessionManager::GetDsFileExtensions(const UString& collaborationSpaceId, const UString& datasetType,
                                         std::unordered_set<UString>& extensions) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_fileExtensions.find({collaborationSpaceId, datasetType});
    if (found == m_fileExtensions.end()) return false;
    extensions = found->second;
    return true;
}

void SessionManager::SetDsFileExtensions(const UString& collaborationSpaceId, const UString& datasetType,
                                         std::unordered_set<UString> extensions)
{
    const std::lock_guard lock(m_mutex);
    m_fileExtensions.insert_or_assign({collaborationSpaceId, datasetType}, std::move(extensions));
}

void SessionManager::AddStartupErrors(const OperationError& errors)
{
    const std::lock_guard lock(m_mutex);
    m_startupErrors.MergeIn(errors);
}

OperationError SessionManager::GetStartupErrors() const
{
    const std::lock_guard lock(m_mutex);
    return m_startupErrors;
}

}  // namespace Quor::Cirrel::Session
