/*
 * Runs an import save in phases over the design save objects that the save context holds. The
 * calls need their order: StartSave has the objects created, CreateOrUpdate leaves a request in
 * each remaining design, UploadPartFiles finishes those requests and queues the uploads, and
 * Commit publishes the rest and waits. A part that fails adds its error, and the loops go on with
 * the next part.
 */
#include "Cirrel_Services_ImportSaveServiceImpl.h"

#include <vector>

#include "Cirrel_Services_Requests_CreateOrUpdateDesignRequestEntry.h"
#include "Cirrel_Services_Requests_FileUploadRequestEntry.h"
#include "Cirrel_Services_SaveServiceUtils.h"

namespace Quor::Cirrel::Services {

using namespace Requests;
using namespace SaveServiceUtils;

void ImportSaveServiceImpl::StartSave(const Parts& parts, OperationError& errors)
{
    errors.Clear();
    if (!QUOR_NEVER(!m_context->IsImportSave())) m_context->GetOrCreateDesignSaveObjects(parts);
}

void ImportSaveServiceImpl::CreateOrUpdate(const Parts& parts, OperationError& /*errors*/)
{
    AssignNewItemNumbers(*m_context, parts);

    const bool uploadFiles = m_context->ShouldUploadFilesDuringImport();
    const std::vector<DesignSaveObjectPtr> designs = GetRemainingDesigns(*m_context, parts);
    for (const DesignSaveObjectPtr& design : designs) {
        design->m_createOrUpdateRequest = Queue<CreateOrUpdateDesignRequestEntry>(*design, uploadFiles);
    }
    if (uploadFiles) return;

    // Without uploads, an update is complete when this phase ends. Its errors stay with it for the next phase.
    for (const DesignSaveObjectPtr& design : designs) {
        if (!design->IsNew()) design->m_createOrUpdateRequest.Wait();
    }
}

void ImportSaveServiceImpl::UploadPartFiles(const Parts& parts, OperationError& errors)
{
    const bool uploadFiles = m_context->ShouldUploadFilesDuringImport();
    for (const ISaveInput* part : parts) {
        const DesignSaveObjectPtr saveObj = m_context->GetDesignSaveObject(part->GetPartTag());
        if (QUOR_NEVER(saveObj.isNull())) {
            FailPart(*m_context, *part, Failure::kNotInSave, errors);
            continue;
        }
        // The order of the two conditions matters: FinishCreateOrUpdate must run for each part,
        // even when no files are uploaded, because it gets `errors` to report how the request
        // went.
        if (!FinishCreateOrUpdate(*m_context, *saveObj, errors) || !uploadFiles) continue;

        // The upload needs the ticket, so this test has to follow the finished request.
        if (QUOR_ALWAYS(!saveObj->GetUploadTicket().empty())) {
            saveObj->m_fileUploadRequest = Queue<FileUploadRequestEntry>(saveObj);
        } else {
            FailPart(*m_context, *part, Failure::kNoUploadTicket, errors);
        }
    }
}

void ImportSaveServiceImpl::Commit(const Parts& parts, OperationError& errors)
{
    errors.Clear();
    QueueStructureAndRelationRequests(*m_context, parts, errors);
    UploadPreviews(*m_context, parts, errors);

    // The structure and relation requests of all parts are queued before the first wait, so that
    // one part's wait does not hold back the start of another's.
    for (const ISaveInput* part : parts) {
        const DesignSaveObjectPtr saveObj = m_context->GetDesignSaveObject(part->GetPartTag());
        if (QUOR_NEVER(saveObj.isNull())) {
            FailPart(*m_context, *part, Failure::kNotInSave, errors);
            continue;
        }
        errors.MergeIn(WaitForFiles(*saveObj));
        errors.MergeIn(WaitForStructureAndRelations(*saveObj));
    }
}

}  // namespace Quor::Cirrel::Services
