#pragma once

#include "Cirrel_Services_Requests_HttpRequestEntry.h"
#include "platform/data_management/SessionServices.h"

namespace Quor::Cirrel::Services::Requests {

/// Creates a project in the session's collaboration space.
class CreateProjectRequestEntry final : public HttpRequestEntry {
public:
    explicit CreateProjectRequestEntry(const Cloud::ProjectInfo& project);

    bool Execute() override;

    /// The new project; null, with an error filed, when the back end did not name one.
    ContainerPtr GetProject() const { return m_project; }

private:
    ContainerPtr m_project;
};

}  // namespace Quor::Cirrel::Services::Requests
