#include "Cirrel_Services_Requests_DeleteRelationRequestEntry.h"

#include <utility>

namespace Quor::Cirrel::Services::Requests {

DeleteRelationRequestEntry::DeleteRelationRequestEntry(DocumentPtr primaryDocId, RelationInfos relationsToDelete)
    : RelationRequestEntry("DeleteRelationRequestEntry", "deleteRelations", std::move(primaryDocId)),
      m_relationsToDelete(std::move(relationsToDelete))
{
    if (QUOR_ALWAYS(!m_primaryDocId.isNull() && !m_relationsToDelete.empty())) BuildBody();
}

void DeleteRelationRequestEntry::BuildBody()
{
    JsonValue relationInfos = JsonValue::Array();
    for (const auto& [type, relation] : m_relationsToDelete) {
        for (const auto& target : relation.targets) {
            relationInfos.Append(JsonValue::Object({
                {"relationUrn", target.relationUrn},
                {"consistencyStamp", target.consistencyStamps.empty() ? UString() : target.consistencyStamps.front()},
            }));
        }
    }
    m_body.Set("relationInfos", std::move(relationInfos));
}

}  // namespace Quor::Cirrel::Services::Requests
