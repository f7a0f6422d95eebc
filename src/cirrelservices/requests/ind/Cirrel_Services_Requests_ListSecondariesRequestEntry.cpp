#include "Cirrel_Services_Requests_ListSecondariesRequestEntry.h"

#include <algorithm>
#include <utility>

namespace Quor::Cirrel::Services::Requests {
namespace {

namespace Definition = Model::PlmRelationDefinition;

bool HoldsRelations(JsonValueRef result)
{
    JsonValueRef relationInfos = result["data"]["relationInfos"];
    return result["data"].IsObject() && !QUOR_NEVER(relationInfos.GetType() != JSON::ARRAY_TYPE);
}

void ReadRelation(JsonValueRef info, RelationRequestEntry::RelationInfos& relations)
{
    const auto type = Definition::GetPlmRelationType(info["typeName"].AsString());
    auto& relation = relations[type];
    relation.type = type;
    relation.targets.push_back({.partSpec = info["secondaryInfo"]["urn"].AsString(),
                                .relationUrn = info["urn"].AsString(),
                                .consistencyStamps = {info["consistencyStamp"].AsString()}});
}

}  // namespace

ListSecondariesRequestEntry::ListSecondariesRequestEntry(DocumentPtr primaryDocId, RelationTypes relationTypes)
    : RelationRequestEntry("ListSecondariesRequestEntry", "listSecondaries", std::move(primaryDocId)),
      m_relationTypes(std::move(relationTypes))
{
    if (QUOR_ALWAYS(!m_primaryDocId.isNull() && !m_relationTypes.empty())) BuildBody();
}

std::optional<RelationRequestEntry::RelationInfos> ListSecondariesRequestEntry::ParseRelations()
{
    if (!IsAnswerComplete()) {
        EnsureError("The list of the design's relations is incomplete.");
        return std::nullopt;
    }

    RelationInfos relations;
    for (JsonValueRef result : GetResults().Elements()) {
        for (JsonValueRef info : result["data"]["relationInfos"].Elements()) {
            ReadRelation(info, relations);
        }
    }
    return relations;
}

void ListSecondariesRequestEntry::BuildBody()
{
    const auto describe = [this](Model::PlmRelationType::Relation type) {
        return JsonValue::Object({
            {"primaryUrn", m_primaryDocId->GetRevisionUrn()},
            {"relationType", Definition::GetRelationTypeName(type)},
            {"secondaryTypes", JsonValue::Array({"DesignRevision"})},
        });
    };
    m_body = JsonValue::Object({
        {"primariesInfos", JsonValue::ArrayOf(m_relationTypes, describe)},
        {"fetchRelationCount", false},
        {"outputProperties", JsonValue::Array()},
    });
}

bool ListSecondariesRequestEntry::IsAnswerComplete() const
{
    const auto results = GetResults().Elements();
    return !m_errors.HasAnyErrors(Severity::Error) && results.size() >= m_relationTypes.size() &&
           std::ranges::all_of(results, HoldsRelations);
}

}  // namespace Quor::Cirrel::Services::Requests
