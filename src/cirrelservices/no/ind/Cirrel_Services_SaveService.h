#pragma once

#include "Cirrel_Services_SaveContext.h"

namespace Quor::Cirrel::Services {

/// Hands each phase of a save to the implementation for an import, for the REST back end or for the connector.
class SaveService final : public Cloud::ISaveService {
public:
    using ISaveContext = Cloud::ISaveContext;

    static SaveService* GetInstance();

    std::unique_ptr<ISaveContext> CreateSaveContext(SaveKind saveKind) override;
    void StartSave(ISaveContext& context, const Parts& parts, OperationError& errors) override;
    void CreateOrUpdate(ISaveContext& context, const Parts& parts, OperationError& errors) override;
    void UploadPartFiles(ISaveContext& context, const Parts& parts, OperationError& errors) override;
    void Commit(ISaveContext& context, const Parts& parts, OperationError& errors) override;
    void EndSave(ISaveContext& context, const Parts& parts, OperationError& errors) override;
    void SaveAs(ISaveContext& context, const Parts& parts, OperationError& errors) override;
    void PrepareDesignSaveObjects(ISaveContext& context, const Parts& parts, OperationError& errors) override;
    void Revise(const FileIdentifier& source, const FileIdentifier& revised, OperationError& errors) override;
    void UploadAttachedFiles(ISaveContext& context, const Parts& parts, OperationError& errors) override;

private:
    SaveService() = default;
};

}  // namespace Quor::Cirrel::Services
