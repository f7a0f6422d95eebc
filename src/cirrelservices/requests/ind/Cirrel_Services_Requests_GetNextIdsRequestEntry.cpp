#include "Cirrel_Services_Requests_GetNextIdsRequestEntry.h"

#include "platform/model/SessionManager.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

JsonValue BuildBody(int numberOfIds)
{
    return JsonValue::Object({
        {"typeName", "Design"},
        {"propertyNames", JsonValue::Array({"number"})},
        {"numIdsToReturn", numberOfIds},
        {"getInitialRevId", true},
    });
}

}  // namespace

GetNextIdsRequestEntry::GetNextIdsRequestEntry(int numberOfIds) : HttpRequestEntry("GetNextIdsRequestEntry")
{
    m_body = BuildBody(numberOfIds);
}

bool GetNextIdsRequestEntry::Execute()
{
    const ContextPtr context = Session::SessionManager::GetInstance()->GetContextInfo();
    if (RequireContext(context)) Post({"design", context->GetCollaborationSpaceId(), "getNextIds"});
    return true;
}

int GetNextIdsRequestEntry::GetNextIds(TextMap& ids) const
{
    JsonValueRef results = GetResponse()["results"];
    if (GetStatus() != HttpStatus::Ok || !results.IsArray() || !QUOR_ALWAYS(results.GetArrayLength() == 1)) return 0;

    JsonValueRef data = results.GetElement(0)["data"];
    if (!results.GetElement(0).HasMember("data") || !QUOR_ALWAYS(data.GetType() == JSON::OBJECT_TYPE)) return 0;

    int count = 0;
    JsonValueRef nextIdsResult = data["nextIdsResult"];
    for (std::size_t i = 0; i < nextIdsResult.GetArrayLength(); ++i) {
        JsonValueRef id = nextIdsResult.GetElement(i);
        // A number that is no text, or an empty one, reserves nothing: the caller asks again for what is missing.
        if (!id["number"].IsString() || id["number"].AsString().empty()) continue;

        const bool hasRevision = QUOR_ALWAYS(nextIdsResult.GetElement(i).HasMember("revid"));
        ids.emplace(id["number"].AsString(), hasRevision ? id["revid"].AsString() : kInitialRevisionId);
        ++count;
    }
    return count;
}

}  // namespace Quor::Cirrel::Services::Requests
