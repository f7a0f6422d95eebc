#include "backends/connector/Gateway.h"

#include <type_traits>

#include "backends/connector/Commands.h"

namespace LocalConnector {

Gateway::Gateway(const std::string& root)
    : m_shared(root),
      m_connectorRegistrant(std::type_identity<ICloudConnector>{}, *this),
      m_utilsRegistrant(std::type_identity<ICommonUtils>{}, *this)
{}

Services::IAppProxy* Gateway::GetAppProxy()
{
    return Lock()->hasAppProxy ? this : nullptr;
}

Gateway::XelString Gateway::ExecuteCommand(const XelString& request)
{
    const Json json = Parse(request.str());
    const std::string command = CommandWord(json);

    const Access shared = Lock();
    if (shared->isRecording) shared->received.push_back({command, request.str()});
    if (const auto scripted = shared->scripts.ReplyTo(command)) return *scripted;
    return Answer(*shared, json);
}

Gateway::XelString Gateway::RegisterClient(const XelString&)
{
    if (const auto scripted = Lock()->scriptedRegistration) return scripted();

    const Access shared = Lock();
    if (shared->settings.state != ConnectorState::Running) return {};
    const std::string sessionId = "session-" + std::to_string(++shared->registrationCount);
    shared->sessionIds.insert(sessionId);
    return ToText({{"SessionId", sessionId}});
}

void Gateway::UnregisterClient(const XelString& sessionId)
{
    Lock()->sessionIds.erase(sessionId.str());
}

}  // namespace LocalConnector
