#pragma once

#include "Cirrel_Services_SaveContext.h"

namespace Quor::Cirrel::Services {

/// The phases of a save on the REST back end. One phase queues requests, and a later one waits for them and reports
/// their errors. A part whose design could not be created, updated or saved as takes no part in the later phases.
/// Calling thread only.
class BoreaSaveServiceImpl final : public INonTransferable {
public:
    explicit BoreaSaveServiceImpl(SaveContext& context) : m_context(&context) {}

    void StartSave(const Parts& parts, OperationError& errors);
    /// Copies the design of each part that is natively saved as, and gives the part the copy's document.
    void SaveAs(const Parts& parts, OperationError& errors);
    void CreateOrUpdate(const Parts& parts, OperationError& errors);
    /// Reports the creations and updates, and starts the uploads.
    void UploadPartFiles(const Parts& parts, OperationError& errors);
    /// Clears `errors` first.
    void UploadAttachedFiles(const Parts& parts, OperationError& errors);
    /// Clears `errors` first. Publishes structure and relations, and waits for everything.
    void Commit(const Parts& parts, OperationError& errors);

private:
    SaveContext* m_context;
};

}  // namespace Quor::Cirrel::Services
