/*
 * Keeps one process-wide record of the session, the plugin, the naming rules, the known file
 * extensions and the startup errors. Every read and write of it goes through the one guarded
 * state, and getters return values rather than references into it. Setting or clearing the session
 * touches only the session part; the rest stays until its own setter is called.
 */
#include "platform/model/SessionManager.h"

namespace Quor::Cirrel::Session {

SessionManager* SessionManager::GetInstance()
{
    return &Immortal<SessionManager>();
}

void SessionManager::InitSessionInfo(SessionInfo info)
{
    // Replaces the whole session part at once, so a user or context set earlier is lost. SetUser
    // and SetContextInfo belong after this call.
    m_state.Set(&State::session, std::move(info));
}

void SessionManager::ClearSessionInfo()
{
    InitSessionInfo({});
}

UString SessionManager::GetSessionId() const
{
    return m_state.With([](const State& state) { return state.session.sessionId; });
}

UString SessionManager::GetUser() const
{
    return m_state.With([](const State& state) { return state.session.user; });
}

void SessionManager::SetUser(UString user)
{
    // Changes one field in place, so that the rest of the session is kept.
    m_state.With([&](State& state) { state.session.user = std::move(user); });
}

UString SessionManager::GetPendraSyslogPath() const
{
    return m_state.With([](const State& state) { return state.session.pendraSyslogPath; });
}

UString SessionManager::GetCloudGatewaySyslogPath() const
{
    return m_state.With([](const State& state) { return state.session.cloudGatewaySyslogPath; });
}

Memory::SharedPtr<HttpClientConfiguration> SessionManager::GetClientConfiguration() const
{
    return m_state.With([](const State& state) { return state.session.clientConfiguration; });
}

ContextPtr SessionManager::GetContextInfo() const
{
    return m_state.With([](const State& state) { return state.session.context; });
}

void SessionManager::SetContextInfo(ContextPtr context)
{
    m_state.With([&](State& state) { state.session.context = std::move(context); });
}

bool SessionManager::CanMakeDirectKronelCall(const char* /*operation*/) const
{
    // The answer describes the moment of the call; another thread may replace or clear the session
    // right after it.
    return !GetClientConfiguration().isNull();
}

PluginInfo SessionManager::GetPluginInfo() const
{
    return m_state.Get(&State::plugin);
}

void SessionManager::SetPluginInfo(UString name, UString version)
{
    m_state.Set(&State::plugin, {std::move(name), std::move(version)});
}

NamingRules SessionManager::GetComponentNamingRules() const
{
    return m_state.Get(&State::namingRules);
}

void SessionManager::SetComponentNamingRules(UString componentRule, UString revisionRule)
{
    m_state.Set(&State::namingRules, {std::move(componentRule), std::move(revisionRule)});
}

bool SessionManager::GetDsFileExtensions(const UString& collaborationSpaceId, const UString& datasetType,
                                         std::unordered_set<UString>& extensions) const
{
    return m_state.With([&](const State& state) {
        // The key is the pair of space and dataset type, so one dataset type can have different
        // extensions in two spaces. A known but empty set still returns true.
        const auto found = state.fileExtensions.find({collaborationSpaceId, datasetType});
        if (found == state.fileExtensions.end()) return false;
        extensions = found->second;
        return true;
    });
}

void SessionManager::SetDsFileExtensions(const UString& collaborationSpaceId, const UString& datasetType,
                                         std::unordered_set<UString> extensions)
{
    m_state.With([&](State& state) {
        // Replaces the earlier set and does not merge: after {"a"} and then {"b"} for one key,
        // only "b" is known.
        state.fileExtensions.insert_or_assign({collaborationSpaceId, datasetType}, std::move(extensions));
    });
}

void SessionManager::AddStartupErrors(const OperationError& errors)
{
    // Unlike the setters, this adds to what is already held, so several startup steps can each
    // report their errors.
    m_state.With([&](State& state) { state.startupErrors.MergeIn(errors); });
}

OperationError SessionManager::GetStartupErrors() const
{
    return m_state.Get(&State::startupErrors);
}

}  // namespace Quor::Cirrel::Session
