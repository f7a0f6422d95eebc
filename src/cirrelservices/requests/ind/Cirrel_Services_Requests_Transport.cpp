#include "Cirrel_Services_Requests_Transport.h"

#include "platform/model/SessionManager.h"
#include "platform/system/Time.h"

namespace Quor::Cirrel::Services::Requests {

using Session::SessionManager;

ContextPtr OrSessionContext(ContextPtr context)
{
    return context ? std::move(context) : SessionManager::GetInstance()->GetContextInfo();
}

UString GetApiHost()
{
    const auto configuration = SessionManager::GetInstance()->GetClientConfiguration();
    return configuration ? configuration->GetApiHost() : UString();
}

UString GetFileServiceHost()
{
    const auto configuration = SessionManager::GetInstance()->GetClientConfiguration();
    return configuration ? configuration->GetFileServiceHost() : UString();
}

UString FindObstacle(const UString& host, const RequestPath& path)
{
    if (QUOR_NEVER(host.empty())) return "The request was not sent: the session has no REST back end.";
    if (!path.IsValid()) return "The request was not sent: an id in its path is or decodes to a dot segment or a NUL.";
    return {};
}

NameValue JsonContentTypeHeader()
{
    return {"Content-Type", "application/json"};
}

NameValue DateHeader()
{
    return {"Date", System::Time::GetStandardTimestamp()};
}

JsonResponse Send(const HttpRequest& request, SignatureStrategy strategy)
{
    const System::Http::HttpClient client(SessionManager::GetInstance()->GetClientConfiguration());
    const System::Http::HttpResponse response = client.Send(request, strategy);
    return {response.code, JSON::JsonDocument::Parse(response.body)};
}

}  // namespace Quor::Cirrel::Services::Requests
