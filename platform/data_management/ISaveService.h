#pragma once

#include <memory>

#include "platform/data_management/ISaveInput.h"
#include "platform/data_management/OperationError.h"

namespace Quor::DataManagement::Services::Cloud {

/// The state of one save. Deleting it, at any point, waits for whatever the save has started.
class ISaveContext : public INonTransferable {
public:
    virtual bool IsImportSave() const = 0;
    virtual bool ShouldUploadFilesDuringImport() const = 0;
    /// The part's file specification, without its extension where the part's name includes one.
    virtual UString GetPartFileSpec(const Save::ISaveInput& part) const = 0;
};

/// Saves parts in phases, on the host's calling thread.
///
/// The order is `StartSave`, `SaveAs`, `CreateOrUpdate`, `UploadPartFiles`, `UploadAttachedFiles`, `Commit`, `EndSave`,
/// all with one context that this service made. Read `errors` after each phase, since later ones clear it. When no
/// phase leaves an error, the work is stored.
class ISaveService : public INonTransferable {
public:
    virtual std::unique_ptr<ISaveContext> CreateSaveContext(Save::SaveKind saveKind) = 0;
    virtual void StartSave(ISaveContext& context, const Save::Parts& parts, OperationError& errors) = 0;
    virtual void CreateOrUpdate(ISaveContext& context, const Save::Parts& parts, OperationError& errors) = 0;
    virtual void UploadPartFiles(ISaveContext& context, const Save::Parts& parts, OperationError& errors) = 0;
    virtual void Commit(ISaveContext& context, const Save::Parts& parts, OperationError& errors) = 0;
    virtual void EndSave(ISaveContext& context, const Save::Parts& parts, OperationError& errors) = 0;
    virtual void SaveAs(ISaveContext& context, const Save::Parts& parts, OperationError& errors) = 0;
    /// Connector only: `StartSave` without its check for an earlier save that is still pending.
    virtual void PrepareDesignSaveObjects(ISaveContext& context, const Save::Parts& parts, OperationError& errors) = 0;
    /// Connector only: makes `revised` the next revision of `source`.
    virtual void Revise(const Model::Cloud::FileIdentifier& source, const Model::Cloud::FileIdentifier& revised,
                        OperationError& errors) = 0;
    virtual void UploadAttachedFiles(ISaveContext& context, const Save::Parts& parts, OperationError& errors) = 0;
};

}  // namespace Quor::DataManagement::Services::Cloud
