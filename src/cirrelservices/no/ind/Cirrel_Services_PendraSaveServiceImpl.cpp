#include "Cirrel_Services_PendraSaveServiceImpl.h"

#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_CoreService.h"
#include "Cirrel_Services_PendraAttachments.h"
#include "Cirrel_Services_ReservationService.h"
#include "Cirrel_Services_SaveServiceUtils.h"
#include "connector_commands/data_management/RevisionCommands.h"
#include "connector_commands/data_management/mcad/ReuseCommands.h"
#include "connector_commands/generic/PluginCommands.h"

namespace Quor::Cirrel::Services {
namespace {

using namespace CommandIO::DataManagement;
using namespace CommandIO::DataManagement::MCAD;
using namespace CommandIO::Generic;

void SaveAsFile(const FileIdentifier& source, const FileIdentifier& target, OperationError& errors)
{
    Connector::Send(PendraSaveAsInput{.SourceDocumentIdentifier = source.GetIdentifier().to_locale(),
                                      .SaveAsFilePath = target.GetIdentifier().to_locale()},
                    ErrorContext::SaveAs, errors);
}

/// Tells the connector which design the part's new file comes from.
OperationError RegisterCopy(const ISaveInput& part)
{
    const ISaveAsInfo::SaveAsType type = part.GetSaveAsType();
    if (type != ISaveAsInfo::SAVE_AS_NATIVE && type != ISaveAsInfo::SAVE_AS_REVISE) return {};

    const FileIdentifier source(part.GetSourceFilePath());
    const FileIdentifier target(part.GetFilePath());
    OperationError errors;
    if (!Utils::IsConnectedWithCloudGateway()) {
        errors.AddError(part.GetFileName(), {.code = ErrorCode::ConnectorNotRunning,
                                             .message = "A save-as or a revise needs the connector."});
    } else if (type == ISaveAsInfo::SAVE_AS_NATIVE) {
        SaveAsFile(source, target, errors);
    } else {
        PendraSaveServiceImpl::Revise(source, target, errors);
    }
    return errors;
}

/// The description takes a revised part's revision from this attribute.
void WriteNewRevision(const ISaveInput& part)
{
    const PartTag partTag = part.GetPartTag();
    const UString revIdAttrTitle = AttributeTitle::kRevision;
    if (QUOR_ALWAYS(Attr::HasDescription(partTag, revIdAttrTitle))) {
        Attr::SetUserAttribute(partTag, revIdAttrTitle, Attr::Value(part.GetNewRevision()));
    }
}

void CreateSaveTransaction(const Parts& parts, OperationError& errors)
{
    PendraInvokePluginOnFileCollectionSynchronizedInput input;
    for (const ISaveInput* part : parts) {
        input.Files.emplace_back(part->GetFileName().utf8_str());
    }
    const auto output = Connector::Send(std::move(input), ErrorContext::Save, errors);
    if (output.Errors.empty()) {
        ERROR_lprintf("Cloud Integration: Created Save Transaction [%s]\n", ToUString(output.CorelationID).utf8_str());
    }
}

/// What the connector knows of the files that a save-as or a revise has made.
struct Resolution {
    Cloud::ResolutionMap documents;
    OperationError errors;
};

/// Moves a part, and its version lock, from the source's document to that of its new file.
void SwitchDocument(ISaveInput& part, const FilePtr& file, const Resolution& resolution, OperationError& errors)
{
    auto* reservations = ReservationService::GetInstance();
    const DocumentPtr source = part.GetDocumentIdentifier();

    if (!resolution.errors.GetErrors(file->GetFilePath()).empty()) {
        part.SetDocumentIdentifier(nullptr);
    } else if (const auto it = resolution.documents.find(file);
               it != resolution.documents.end() && QUOR_ALWAYS(!it->second.empty() && !it->second[0].isNull())) {
        reservations->LockObjectsToCurrentVersion({it->second[0]}, errors);
        part.SetDocumentIdentifier(it->second[0]);
    }
    if (source) reservations->ClearObjectsVersionLocks({source}, errors);
}

void RefreshAfterCommit(const Parts& parts, OperationError& errors)
{
    std::vector<std::pair<ISaveInput*, FilePtr>> copies;
    std::vector<FilePtr> existingFiles;
    for (ISaveInput* part : parts) {
        if (part->GetSaveAsType() == ISaveAsInfo::SAVE_AS_NONE) continue;
        const FilePtr file = MakeShared<FileIdentifier>(part->GetFileName());
        copies.emplace_back(part, file);
        if (CFI_ask_file_exist(file->GetFilePath()) == CFI_SUCCESS) existingFiles.push_back(file);
    }
    if (existingFiles.empty()) return;

    // The connector may synchronise a file later, so one that does not resolve yet is no error of the save.
    Resolution resolution;
    CoreService::GetInstance()->ResolveDocumentIdentifiers(existingFiles, resolution.documents, resolution.errors);
    for (const auto& [part, file] : copies) {
        SwitchDocument(*part, file, resolution, errors);
    }
}

}  // namespace

void PendraSaveServiceImpl::StartSave(const Parts& parts, OperationError& errors)
{
    PrepareDesignSaveObjects(parts);
    if (!Utils::IsOffline()) CheckPendingSaveData(GetRemainingParts(parts, errors), errors);
}

void PendraSaveServiceImpl::PrepareDesignSaveObjects(const Parts& parts)
{
    m_context->GetOrCreateDesignSaveObjects(parts);
}

void PendraSaveServiceImpl::SaveAs(const Parts& parts, OperationError& errors)
{
    PrepareDesignSaveObjects(parts);
    for (const ISaveInput* part : GetRemainingParts(parts, errors)) {
        Judge(*part, RegisterCopy(*part), errors);
    }
}

void PendraSaveServiceImpl::CreateOrUpdate(const Parts& parts, OperationError& errors)
{
    const Parts remaining = GetRemainingParts(parts, errors);
    SaveServiceUtils::AssignNewItemNumbers(*m_context, remaining);
    if (m_context->GetSaveKind() != SaveKind::SaveAs) return;

    for (const ISaveInput* part : remaining) {
        if (part->GetSaveAsType() == ISaveAsInfo::SAVE_AS_REVISE) WriteNewRevision(*part);
    }
}

void PendraSaveServiceImpl::UploadPartFiles(const Parts& parts, OperationError& errors)
{
    for (const ISaveInput* part : GetRemainingParts(parts, errors)) {
        Judge(*part, DumpSaveData(GetDesign(*part)), errors);
        // A save of attachments looks at its files in the next phase.
        if (m_context->GetSaveKind() != SaveKind::Attachments) PendraAttachments::ReportMissing(*part, errors);
    }
}

void PendraSaveServiceImpl::UploadAttachedFiles(const Parts& parts, OperationError& errors)
{
    errors.Clear();
    if (m_context->GetSaveKind() != SaveKind::Attachments) return;

    PrepareDesignSaveObjects(parts);
    for (const ISaveInput* part : GetRemainingParts(parts, errors)) {
        PendraAttachments::Attach(*part, errors);
    }
}

void PendraSaveServiceImpl::Commit(const Parts& parts, OperationError& errors)
{
    const Parts remaining = GetRemainingParts(parts, errors);
    if (remaining.empty()) return;

    CreateSaveTransaction(remaining, errors);
    if (m_context->GetSaveKind() == SaveKind::SaveAs) RefreshAfterCommit(remaining, errors);
}

void PendraSaveServiceImpl::Revise(const FileIdentifier& source, const FileIdentifier& revised, OperationError& errors)
{
    Connector::Send(PendraReviseInput{.SourceRevisionDocumentIdentifier = source.GetIdentifier().to_locale(),
                                      .RevisedFilePath = revised.GetIdentifier().to_locale()},
                    ErrorContext::Revise, errors);
}

Parts PendraSaveServiceImpl::GetRemainingParts(const Parts& parts, OperationError& errors) const
{
    Parts remaining;
    for (ISaveInput* part : parts) {
        const DesignSaveObjectPtr design = m_context->GetDesignSaveObject(part->GetPartTag());
        if (!design) {
            SaveServiceUtils::FailPart(*m_context, *part, SaveServiceUtils::Failure::kNotInSave, errors);
        } else if (!design->HasFailed()) {
            remaining.push_back(part);
        }
    }
    return remaining;
}

DesignSaveObject& PendraSaveServiceImpl::GetDesign(const ISaveInput& part) const
{
    return *m_context->GetDesignSaveObject(part.GetPartTag());
}

void PendraSaveServiceImpl::Judge(const ISaveInput& part, const OperationError& outcome, OperationError& errors) const
{
    if (outcome.HasAnyErrors(Severity::Error)) GetDesign(part).MarkFailed();
    errors.MergeIn(outcome);
}

void PendraSaveServiceImpl::CheckPendingSaveData(const Parts& parts, OperationError& errors) const
{
    for (const ISaveInput* part : parts) {
        // A check that fails does not stand in the way of saving.
        OperationError ignored;
        if (!HasPendingSaveData(part->GetFileName(), /*discard=*/part->IsNew(), ignored)) continue;

        errors.AddError(CFI_ask_os_leaf(part->GetFileName()), {.code = ErrorCode::SavePending});
        GetDesign(*part).MarkFailed();
    }
}

}  // namespace Quor::Cirrel::Services
