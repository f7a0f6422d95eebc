#pragma once

#include <unordered_map>

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/DocumentServices.h"

namespace Quor::Cirrel::Services {

/// Remembers who last changed the open documents' files in the cloud.
class ExternalChangesService final : public Cloud::IExternalChangesService {
public:
    static ExternalChangesService* GetInstance();

    void RefreshExternalChanges(const DocumentSet& documents, OperationError& errors) override;
    void GetExternalChanges(const DocumentPtr& document, SharedPtr<ExternalChangesInformation>& information,
                            bool& changed) override;

    /// Drops the document's record, if it has one.
    void Forget(const DocumentPtr& document);

private:
    ExternalChangesService() = default;

    void RefreshThroughConnector(const Documents& docIds, OperationError& errors);
    void RefreshThroughRest(const Documents& docIds, OperationError& errors);
    void Remember(const DocumentPtr& document, ExternalChangesInformation information);

    /// By revision urn.
    std::unordered_map<UString, SharedPtr<ExternalChangesInformation>> m_records;
};

}  // namespace Quor::Cirrel::Services
