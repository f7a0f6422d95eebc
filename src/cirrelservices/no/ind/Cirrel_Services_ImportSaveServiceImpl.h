#pragma once

#include "Cirrel_Services_SaveContext.h"

namespace Quor::Cirrel::Services {

/// The phases of an import: a REST save that also numbers its parts, mirrors their directories as folders and attaches
/// their previews, and that may leave out the files. Calling thread only.
class ImportSaveServiceImpl final : public INonTransferable {
public:
    explicit ImportSaveServiceImpl(SaveContext& context) : m_context(&context) {}

    /// Clears `errors` first.
    void StartSave(const Parts& parts, OperationError& errors);
    void CreateOrUpdate(const Parts& parts, OperationError& errors);
    /// Reports the creations and updates, and starts the uploads.
    void UploadPartFiles(const Parts& parts, OperationError& errors);
    /// Clears `errors` first. Publishes structure, relations and previews, and waits for everything.
    void Commit(const Parts& parts, OperationError& errors);

private:
    SaveContext* m_context;
};

}  // namespace Quor::Cirrel::Services
