#pragma once

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/RequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

using DataManagement::Services::Requests::RequestEntry;

/// A request entry whose outcome is its error list. Read that once the entry has run.
class ReportingRequestEntry : public RequestEntry {
public:
    using RequestEntry::RequestEntry;

    const OperationError& GetOperationError() const { return m_errors; }

protected:
    /// Files, under the service name, a failure that no back end reported.
    void AddError(const UString& message);
    /// The same, unless there is an error already, which then tells the cause better.
    void EnsureError(const UString& message);
    void AddMissingDocumentError();

    /// The soft assertion that there is a context. When there is none, it files an error and returns false.
    bool RequireContext(const ContextPtr& context);

    /// Runs an inner entry on this thread and takes over its errors, also when it throws.
    void RunAndMerge(ReportingRequestEntry& entry);

    OperationError m_errors;
};

}  // namespace Quor::Cirrel::Services::Requests
