#pragma once

#include "Cirrel_Services_Requests_RelationRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Creates relations. A secondary without a known document leaves an error, and the others go on.
class CreateRelationRequestEntry final : public RelationRequestEntry {
public:
    CreateRelationRequestEntry(DocumentPtr primaryDocId, RelationInfos relationsToCreate);

private:
    void BuildBody();
    /// Null, with an error filed, when the file has no known document.
    DocumentPtr FindSecondary(const UString& partSpec);

    RelationInfos m_relationsToCreate;
};

}  // namespace Quor::Cirrel::Services::Requests
