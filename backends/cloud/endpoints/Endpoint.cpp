/*
 * Gives the endpoint handlers their common ground: finding the container and design a path means,
 * running a list of items and shaping replies. GetWritableDesign builds on GetDesign and that on
 * GetShelf, so each adds its check to those before. Within ForEach a Refusal becomes an error
 * record of its item; outside it, the exception leaves the handler.
 */
#include "backends/cloud/endpoints/Endpoint.h"

#include <algorithm>

#include "backends/cloud/Text.h"

namespace LocalCloud {

Shelf& Call::GetShelf() const
{
    Shelf& shelf = state.store.GetShelf(parameters.at("container"));
    // The container is found by its id alone, so the rest of the path is compared here. A mismatch
    // is reported as not found.
    const Container& container = shelf.GetContainer();
    Require(container.space == parameters.at("space") && container.type == parameters.at("type"), kNotFound,
            "The container is of another type or in another collaboration space");
    return shelf;
}

Design& Call::GetDesign(const std::string& urn) const
{
    return state.store.GetDesign(GetShelf(), urn);
}

Design& Call::GetWritableDesign(const std::string& urn) const
{
    Design& design = GetDesign(urn);
    RequireNoForeignLock(design, user);
    return design;
}

Answer Call::ForEach(const Json& items, const std::function<Json(const Json&)>& handle) const
{
    // A wrong path fails the request, not each of its items.
    if (parameters.contains("container")) GetShelf();

    // The array exists from the start, so an empty list is answered with empty "results".
    Answer answer{{{"results", Json::array()}}};
    for (const Json& item : items) {
        Json result;
        try {
            Json data = handle(item);
            result["data"] = std::move(data);
        } catch (const Refusal& refusal) {
            result["errors"].push_back(ErrorRecord(refusal));
        }
        answer.json["results"].push_back(std::move(result));
    }
    return answer;
}

Answer Call::CompleteTask(const char* service, Json output) const
{
    const std::string id = NewId();
    // The work is already done when this is called, so the output is stored before the client
    // learns the id.
    state.taskOutputs[{service, id}] = std::move(output);
    return {{{"taskId", id}}, kAccepted};
}

Json ErrorRecord(const Refusal& refusal)
{
    Json data{{"message", refusal.what()}};
    // "urns" and "lockedBy" appear only when the Refusal carries them.
    if (!refusal.urn.empty()) data["urns"].push_back(refusal.urn);
    if (!refusal.lockedBy.empty()) data["lockedBy"] = refusal.lockedBy;
    return {{"errorCode", refusal.reason.code}, {"errorData", Json::array({data})}};
}

Answer OneResult(Json data)
{
    Answer answer;
    // Indexing creates the missing levels, which gives one result in the same form as those of
    // ForEach.
    answer.json["results"][0]["data"] = std::move(data);
    return answer;
}

const Json& Optional(const Json& object, const char* key)
{
    // One shared null stands in for any absent member, so a reference can be returned. Otherwise
    // it refers into the object, which must outlive it.
    static const Json absent;
    const auto member = object.find(key);
    return member == object.end() ? absent : *member;
}

bool Lists(const Json& array, const std::string& text)
{
    return std::find(array.begin(), array.end(), text) != array.end();
}

}  // namespace LocalCloud
