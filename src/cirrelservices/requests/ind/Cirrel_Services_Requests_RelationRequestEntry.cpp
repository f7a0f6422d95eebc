/*
 * Checks the thread at construction and posts the body to the primary's container on Execute.
 */
#include "Cirrel_Services_Requests_RelationRequestEntry.h"

#include <utility>

#include "platform/system/Threading.h"

namespace Quor::Cirrel::Services::Requests {

RelationRequestEntry::RelationRequestEntry(const char* serviceName, const char* operation, DocumentPtr primaryDocId)
    : HttpRequestEntry(serviceName), m_primaryDocId(std::move(primaryDocId)), m_operation(operation)
{
    System::Threading::Thread::EnforceLogicalMainThread();
}

bool RelationRequestEntry::Execute()
{
    // An empty body means that there is nothing to ask, which is no error. The result is true in
    // each case, so callers must look at the error list.
    if (QUOR_NEVER(m_primaryDocId.isNull())) {
        AddMissingDocumentError();
    } else if (!m_body.Members().empty()) {
        PostToDesigns(m_primaryDocId->GetContextInfo(), m_operation);
    }
    return true;
}

}  // namespace Quor::Cirrel::Services::Requests
