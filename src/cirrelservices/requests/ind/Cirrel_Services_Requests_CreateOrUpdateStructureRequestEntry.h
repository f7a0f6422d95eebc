#pragma once

#include <memory>
#include <vector>

#include "Cirrel_Services_Requests_ReportingRequestEntry.h"
#include "platform/model/ChildComponent.h"

namespace Quor::Cirrel::Services::Requests {

/// Adds occurrences to a design and then removes others, in batches, and keeps the document's child list in step.
/// A batch that fails does not stop the others. Build it on the host's thread.
class CreateOrUpdateStructureRequestEntry final : public ReportingRequestEntry {
public:
    CreateOrUpdateStructureRequestEntry(const DocumentPtr& parentDocId, const Model::ChildComponentSet& childrenToAdd,
                                        const Model::ChildComponentSet& childrenToRemove);

    bool Execute() override;

private:
    std::vector<std::unique_ptr<ReportingRequestEntry>> m_addRequests;
    std::vector<std::unique_ptr<ReportingRequestEntry>> m_removeRequests;
};

}  // namespace Quor::Cirrel::Services::Requests
