#pragma once

#include "Cirrel_Services_Requests_HttpRequestEntry.h"
#include "platform/data_management/ISaveInput.h"
#include "platform/model/Relation.h"

namespace Quor::Cirrel::Services::Requests {

/// Base of the requests on the relations of one design, their primary. Build them on the host's thread.
class RelationRequestEntry : public HttpRequestEntry {
public:
    using RelationInfos = DataManagement::Services::Save::ISaveInput::RelationInfos;

    /// Posts to the primary's own container; the session's does not stand in for it.
    bool Execute() final;

protected:
    RelationRequestEntry(const char* serviceName, const char* operation, DocumentPtr primaryDocId);

    const DocumentPtr m_primaryDocId;

private:
    const char* m_operation;
};

}  // namespace Quor::Cirrel::Services::Requests
