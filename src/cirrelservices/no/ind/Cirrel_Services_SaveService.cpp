#include "Cirrel_Services_SaveService.h"

#include "Cirrel_Services_BoreaSaveServiceImpl.h"
#include "Cirrel_Services_ImportSaveServiceImpl.h"
#include "Cirrel_Services_PendraSaveServiceImpl.h"

namespace Quor::Cirrel::Services {
namespace {

/// Every context comes from `CreateSaveContext`.
SaveContext& Own(Cloud::ISaveContext& context)
{
    return dynamic_cast<SaveContext&>(context);
}

void RunOnBackEnd(Cloud::ISaveContext& context, const auto& phase)
{
    if (Utils::IsRunningInBoreaMode()) {
        phase(BoreaSaveServiceImpl(Own(context)));
    } else {
        phase(PendraSaveServiceImpl(Own(context)));
    }
}

void RunAsImportOrOnBackEnd(Cloud::ISaveContext& context, const auto& phase)
{
    if (context.IsImportSave()) {
        phase(ImportSaveServiceImpl(Own(context)));
    } else {
        RunOnBackEnd(context, phase);
    }
}

void TracePhase(const char* phase, const Parts& parts)
{
    if (!IsDebugFlagSet(DebugFlag::kSave)) return;
    for (const ISaveInput* part : parts) {
        ERROR_lprintf("Cloud::SaveService::%s: %s\n", phase, part->GetPartName().utf8_str());
    }
}

void TracePartFiles(const Parts& parts)
{
    if (!IsDebugFlagSet(DebugFlag::kSave)) return;
    for (const ISaveInput* part : parts) {
        ERROR_lprintf("Cloud::SaveService::UploadPartFiles for part: %s\n", part->GetPartName().utf8_str());
        for (const auto& file : part->GetAssociatedFiles()) {
            ERROR_lprintf("File name: %s ---- Path: %s\n", file.fileName.utf8_str(),
                          part->GetAssociatedFilePath(file).utf8_str());
        }
    }
}

}  // namespace

SaveService* SaveService::GetInstance()
{
    static SaveService instance;
    return &instance;
}

std::unique_ptr<Cloud::ISaveContext> SaveService::CreateSaveContext(SaveKind saveKind)
{
    return std::make_unique<SaveContext>(saveKind);
}

void SaveService::StartSave(ISaveContext& context, const Parts& parts, OperationError& errors)
{
    TracePhase("StartSave", parts);
    RunAsImportOrOnBackEnd(context, [&](auto&& save) { save.StartSave(parts, errors); });
}

void SaveService::CreateOrUpdate(ISaveContext& context, const Parts& parts, OperationError& errors)
{
    TracePhase("CreateOrUpdate", parts);
    RunAsImportOrOnBackEnd(context, [&](auto&& save) { save.CreateOrUpdate(parts, errors); });
}

void SaveService::UploadPartFiles(ISaveContext& context, const Parts& parts, OperationError& errors)
{
    TracePartFiles(parts);
    RunAsImportOrOnBackEnd(context, [&](auto&& save) { save.UploadPartFiles(parts, errors); });
}

void SaveService::Commit(ISaveContext& context, const Parts& parts, OperationError& errors)
{
    TracePhase("Commit", parts);
    RunAsImportOrOnBackEnd(context, [&](auto&& save) { save.Commit(parts, errors); });
}

void SaveService::EndSave(ISaveContext& /*context*/, const Parts& /*parts*/, OperationError& /*errors*/)
{
    // The commit leaves nothing to do in either back end.
}

void SaveService::SaveAs(ISaveContext& context, const Parts& parts, OperationError& errors)
{
    RunOnBackEnd(context, [&](auto&& save) { save.SaveAs(parts, errors); });
}

void SaveService::PrepareDesignSaveObjects(ISaveContext& context, const Parts& parts, OperationError& /*errors*/)
{
    if (!Utils::IsRunningInBoreaMode()) PendraSaveServiceImpl(Own(context)).PrepareDesignSaveObjects(parts);
}

void SaveService::Revise(const FileIdentifier& source, const FileIdentifier& revised, OperationError& errors)
{
    if (!Utils::IsRunningInBoreaMode()) PendraSaveServiceImpl::Revise(source, revised, errors);
}

void SaveService::UploadAttachedFiles(ISaveContext& context, const Parts& parts, OperationError& errors)
{
    RunOnBackEnd(context, [&](auto&& save) { save.UploadAttachedFiles(parts, errors); });
}

}  // namespace Quor::Cirrel::Services
