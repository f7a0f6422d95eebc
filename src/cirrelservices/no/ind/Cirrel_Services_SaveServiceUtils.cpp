#include "Cirrel_Services_SaveServiceUtils.h"

#include <utility>

#include "Cirrel_Services_OperationService.h"
#include "Cirrel_Services_Requests_AttachPreviewRequestEntry.h"
#include "Cirrel_Services_Requests_CreateOrUpdateDesignRequestEntry.h"
#include "Cirrel_Services_Requests_CreateOrUpdateRelationRequestEntry.h"
#include "Cirrel_Services_Requests_CreateOrUpdateStructureRequestEntry.h"
#include "Cirrel_Services_SaveChanges.h"
#include "platform/system/EnvironmentVariable.h"

namespace Quor::Cirrel::Services::SaveServiceUtils {
namespace {

using namespace Requests;

constexpr System::EnvironmentVariable g_publishParentChild("TOLM_CLOUD_PUBLISH_PARENT_CHILD");

FailedFiles CollectFailedFiles(const SaveContext& context)
{
    FailedFiles files;
    for (const DesignSaveObjectPtr& design : context.GetDesignSaveObjects()) {
        if (design->HasFailed()) files.insert({design->GetFilePath(), design->GetSaveAsFilePath()});
    }
    files.erase(UString());
    return files;
}

void QueueStructureRequest(DesignSaveObject& design, const FailedFiles& failedFiles, OperationError& errors)
{
    const auto [added, removed] = CollectChildComponentChanges(design.GetSaveInput(), failedFiles, errors);
    if (added.empty() && removed.empty()) return;

    design.m_structureRequest =
        Queue<CreateOrUpdateStructureRequestEntry>(design.GetDocumentIdentifier(), added, removed);
}

void QueueRelationRequest(DesignSaveObject& design, const FailedFiles& failedFiles, OperationError& errors)
{
    const auto [toCreate, toDelete] = CollectRelationChanges(design.GetSaveInput(), failedFiles, errors);
    if (toCreate.empty() && toDelete.empty()) return;

    design.m_relationRequest =
        Queue<CreateOrUpdateRelationRequestEntry>(design.GetDocumentIdentifier(), toCreate, toDelete);
}

}  // namespace

void FailPart(SaveContext& context, const ISaveInput& part, const char* failure, OperationError& errors)
{
    errors.AddError(part.GetFileName(), {.code = ErrorCode::Internal, .message = failure});
    if (const DesignSaveObjectPtr design = context.GetDesignSaveObject(part.GetPartTag())) design->MarkFailed();
}

std::vector<DesignSaveObjectPtr> GetRemainingDesigns(const SaveContext& context, const Parts& parts)
{
    std::vector<DesignSaveObjectPtr> designs;
    for (const ISaveInput* part : parts) {
        DesignSaveObjectPtr design = context.GetDesignSaveObject(part->GetPartTag());
        if (design && !design->HasFailed()) designs.push_back(std::move(design));
    }
    return designs;
}

void AssignNewItemNumbers(SaveContext& context, const Parts& parts)
{
    std::vector<DesignSaveObjectPtr> unnumbered = GetRemainingDesigns(context, parts);
    std::erase_if(unnumbered, [](const DesignSaveObjectPtr& design) { return !design->GetPartNumber().empty(); });
    if (unnumbered.empty()) return;

    OperationError ignored;
    const auto ids = OperationService::GetInstance()->GetNextIds(static_cast<int>(unnumbered.size()), ignored);
    auto design = unnumbered.begin();
    for (auto id = ids.begin(); id != ids.end() && design != unnumbered.end(); ++id, ++design) {
        (*design)->SetNumberAndRevision(id->first, id->second);
    }
}

bool FinishCreateOrUpdate(SaveContext& context, DesignSaveObject& design, OperationError& errors)
{
    if (design.HasFailed()) return false;
    auto& request = design.m_createOrUpdateRequest;
    if (!request) return true;

    if (const OperationError outcome = request.WaitForErrors(); outcome.HasAnyErrors(Severity::Error)) {
        errors.MergeIn(outcome);
        design.MarkFailed();
    } else if (const DocumentPtr docId = request.Wait().GetDocumentIdentifier(); QUOR_ALWAYS(!docId.isNull())) {
        design.GetSaveInput().SetDocumentIdentifier(docId);
    } else {
        FailPart(context, design.GetSaveInput(), Failure::kNoDocument, errors);
    }
    return !design.HasFailed();
}

void QueueStructureAndRelationRequests(SaveContext& context, const Parts& parts, OperationError& errors)
{
    if (!Utils::IsRunningInBoreaMode()) return;

    const FailedFiles failedFiles = CollectFailedFiles(context);
    for (const ISaveInput* part : parts) {
        const DesignSaveObjectPtr designSaveObject = context.GetDesignSaveObject(part->GetPartTag());
        if (QUOR_NEVER(designSaveObject.isNull())) {
            FailPart(context, *part, Failure::kNotInSave, errors);
        } else if (!designSaveObject->HasFailed() && !part->IsExcludedFromPublish()) {
            if (g_publishParentChild.IsEnabled()) QueueStructureRequest(*designSaveObject, failedFiles, errors);
            QueueRelationRequest(*designSaveObject, failedFiles, errors);
        }
    }
}

void UploadPreviews(SaveContext& context, const Parts& parts, OperationError& errors)
{
    if (!Utils::IsRunningInBoreaMode()) return;

    std::vector<QueuedEntry<AttachPreviewRequestEntry>> pending;  // Each waits for its entry when it goes.
    for (const DesignSaveObjectPtr& design : GetRemainingDesigns(context, parts)) {
        const ISaveInput& part = design->GetSaveInput();
        if (part.IsExcludedFromPublish()) continue;

        UString preview;
        if (part.GetPreviewImage(preview) != ErrorCode::None) {
            errors.AddError(part.GetFileName(),
                            {.message = "Failed to get preview", .severity = Severity::Information});
        }
        if (!preview.empty()) pending.push_back(Queue<AttachPreviewRequestEntry>(*design, std::move(preview)));
    }
}

OperationError WaitForFiles(DesignSaveObject& design)
{
    OperationError errors = design.m_fileUploadRequest.WaitForErrors();
    for (auto& attachment : design.m_attachmentRequests) {
        errors.MergeIn(attachment.WaitForErrors());
    }
    return errors;
}

OperationError WaitForStructureAndRelations(DesignSaveObject& design)
{
    OperationError errors = design.m_structureRequest.WaitForErrors();
    errors.MergeIn(design.m_relationRequest.WaitForErrors());
    return errors;
}

}  // namespace Quor::Cirrel::Services::SaveServiceUtils
