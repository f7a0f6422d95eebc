#pragma once

#include <unordered_set>
#include <utility>
#include <vector>

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/DocumentServices.h"

namespace Quor::Cirrel::Services {

/// Checks documents out and in. A document's lock changes only when the back end has said that it did.
class ReservationService final : public Cloud::IReservationService {
public:
    static ReservationService* GetInstance();

    void CheckOut(const Documents& documents, bool manual, OperationError& errors) override;
    void CheckIn(const Documents& documents, bool manual, OperationError& errors) override;
    void CheckInAutomaticallyCheckedOut(OperationError& errors) override;
    void GetReservationInformation(
        const Documents& documents,
        std::vector<SharedPtr<DataManagement::Model::Core::IReservationInformation>>& information) override;
    std::unordered_set<UString> GetAutomaticallyCheckedOutNames() override;
    void GetExternalChangeStatus(const Documents& documents, bool refresh,
                                 std::vector<std::pair<DocumentPtr, bool>>& status, OperationError& errors) override;
    bool IsAutomaticallyCheckedOut(const DocumentPtr& document) override;
    void LockObjectsToCurrentVersion(const Documents& documents, OperationError& errors) override;
    void ClearObjectsVersionLocks(const Documents& documents, OperationError& errors) override;

private:
    ReservationService() = default;
};

}  // namespace Quor::Cirrel::Services
