#pragma once

#include "Cirrel_Services_Requests_HttpRequestEntry.h"

namespace Quor::Cirrel::Services::Requests {

/// Deletes a project of the session's collaboration space. The back end does so in a task, whose status is read once:
/// no error means that the task was accepted, not that it has ended.
class DeleteProjectRequestEntry final : public HttpRequestEntry {
public:
    explicit DeleteProjectRequestEntry(UString projectId);

    bool Execute() override;

private:
    bool SendRequest(const UString& host, const RequestPath& path) override;

    UString m_projectId;
};

}  // namespace Quor::Cirrel::Services::Requests
