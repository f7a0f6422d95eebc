/*
 * Gathers failures in m_errors: the helpers file their own through AddError, and RunAndMerge takes
 * over those of an inner entry.
 */
#include "Cirrel_Services_Requests_ReportingRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

void ReportingRequestEntry::AddError(const UString& message)
{
    m_errors.AddError(GetServiceName(), {.code = ErrorCode::Internal, .message = message});
}

void ReportingRequestEntry::EnsureError(const UString& message)
{
    if (!m_errors.HasAnyErrors(Severity::Error)) AddError(message);
}

void ReportingRequestEntry::AddMissingDocumentError()
{
    AddError("The request was not sent: its design has no document.");
}

bool ReportingRequestEntry::RequireContext(const ContextPtr& context)
{
    if (QUOR_NEVER(context.isNull())) {
        AddError("The request was not sent: it belongs to no container.");
        return false;
    }
    return true;
}

void ReportingRequestEntry::RunAndMerge(ReportingRequestEntry& entry)
{
    // Execute's return value is not used; the outcome is read from the error list. What the entry
    // filed before it threw is merged before the exception travels on.
    try {
        entry.Execute();
    } catch (...) {
        m_errors.MergeIn(entry.GetOperationError());
        throw;
    }
    m_errors.MergeIn(entry.GetOperationError());
}

}  // namespace Quor::Cirrel::Services::Requests
