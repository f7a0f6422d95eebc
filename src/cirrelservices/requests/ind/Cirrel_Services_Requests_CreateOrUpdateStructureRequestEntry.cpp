#include "Cirrel_Services_Requests_CreateOrUpdateStructureRequestEntry.h"

#include <iterator>

#include "Cirrel_Services_Requests_AddChildDesignRequestEntry.h"
#include "Cirrel_Services_Requests_RemoveChildDesignRequestEntry.h"
#include "platform/system/Threading.h"

namespace Quor::Cirrel::Services::Requests {
namespace {

constexpr std::ptrdiff_t kBatchSize = 25;

template <class Entry>
auto MakeBatches(const DocumentPtr& parent, const Model::ChildComponentSet& children)
{
    std::vector<std::unique_ptr<ReportingRequestEntry>> entries;
    for (auto next = children.begin(); next != children.end();) {
        const auto first = next;
        std::ranges::advance(next, kBatchSize, children.end());
        entries.push_back(std::make_unique<Entry>(parent, Model::ChildComponents(first, next)));
    }
    return entries;
}

}  // namespace

CreateOrUpdateStructureRequestEntry::CreateOrUpdateStructureRequestEntry(
    const DocumentPtr& parentDocId, const Model::ChildComponentSet& childrenToAdd,
    const Model::ChildComponentSet& childrenToRemove)
    : ReportingRequestEntry("CreateOrUpdateStructureRequestEntry")
{
    System::Threading::Thread::EnforceLogicalMainThread();
    if (!QUOR_ALWAYS(!parentDocId.isNull())) {
        AddMissingDocumentError();
        return;
    }
    m_addRequests = MakeBatches<AddChildDesignRequestEntry>(parentDocId, childrenToAdd);
    m_removeRequests = MakeBatches<RemoveChildDesignRequestEntry>(parentDocId, childrenToRemove);
}

bool CreateOrUpdateStructureRequestEntry::Execute()
{
    for (const auto& request : m_addRequests) {
        RunAndMerge(*request);
    }
    for (const auto& request : m_removeRequests) {
        RunAndMerge(*request);
    }
    return true;
}

}  // namespace Quor::Cirrel::Services::Requests
