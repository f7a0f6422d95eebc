#include "Cirrel_Services_Requests_CreateRelationRequestEntry.h"

#include <utility>

#include "Cirrel_Services_CoreService.h"

namespace Quor::Cirrel::Services::Requests {

CreateRelationRequestEntry::CreateRelationRequestEntry(DocumentPtr primaryDocId, RelationInfos relationsToCreate)
    : RelationRequestEntry("CreateRelationRequestEntry", "createRelations", std::move(primaryDocId)),
      m_relationsToCreate(std::move(relationsToCreate))
{
    if (QUOR_ALWAYS(!m_primaryDocId.isNull() && !m_relationsToCreate.empty())) BuildBody();
}

void CreateRelationRequestEntry::BuildBody()
{
    JsonValue relationInfos = JsonValue::Array();
    for (const auto& [type, relation] : m_relationsToCreate) {
        for (const auto& target : relation.targets) {
            if (QUOR_NEVER(target.partSpec.empty())) continue;
            const DocumentPtr secondary = FindSecondary(target.partSpec);
            if (secondary.isNull()) continue;

            relationInfos.Append(JsonValue::Object({
                {"primaryUrn", m_primaryDocId->GetRevisionUrn()},
                {"secondaryUrn", secondary->GetRevisionUrn()},
                {"relationType", Model::PlmRelationDefinition::GetRelationTypeName(type)},
            }));
        }
    }
    m_body.Set("relationInfos", std::move(relationInfos)).Set("outputProperties", JsonValue::Array());
}

DocumentPtr CreateRelationRequestEntry::FindSecondary(const UString& partSpec)
{
    DocumentPtr secondary = CoreService::GetInstance()->GetDocumentIdentifier(MakeShared<FileIdentifier>(partSpec));
    if (secondary.isNull()) {
        ERROR_lprintf("Cloud Integration: Could not get the document for %s to establish relation\n",
                      partSpec.utf8_str());
        AddError("The relation to " + partSpec + " was not created: that file has no document.");
    }
    return secondary;
}

}  // namespace Quor::Cirrel::Services::Requests
