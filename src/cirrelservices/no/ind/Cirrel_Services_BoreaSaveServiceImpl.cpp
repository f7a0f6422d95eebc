#include "Cirrel_Services_BoreaSaveServiceImpl.h"

#include <utility>
#include <vector>

#include "Cirrel_Services_Requests_AddOrUpdateAttachedFileRequestEntry.h"
#include "Cirrel_Services_Requests_AddRelatedFileRequestEntry.h"
#include "Cirrel_Services_Requests_CreateOrUpdateDesignRequestEntry.h"
#include "Cirrel_Services_Requests_FileNameClaims.h"
#include "Cirrel_Services_Requests_FileUploadRequestEntry.h"
#include "Cirrel_Services_Requests_RefreshDesignRequestEntry.h"
#include "Cirrel_Services_Requests_SaveDesignAsRequestEntry.h"
#include "Cirrel_Services_SaveServiceUtils.h"
#include "platform/model/DocumentIdentifier.h"

namespace Quor::Cirrel::Services {
namespace {

using namespace Requests;
using namespace SaveServiceUtils;
using AssociatedFile = ISaveInput::AssociatedFile;

/// A save-as has made this part's design already. A revise has no way to, and must not overwrite its source instead.
bool IsSavedAsOrRevised(const ISaveInput& part)
{
    return part.GetSaveKind() == SaveKind::SaveAs && part.GetSaveAsType() != ISaveAsInfo::SAVE_AS_NONE &&
           part.GetDocumentIdentifier();
}

bool ShouldUploadAttachedFile(const AssociatedFile& file)
{
    return file.fileType != FileType::Scratch;
}

bool IsRelatedFile(SaveKind saveKind, const AssociatedFile& file)
{
    return saveKind != SaveKind::Attachments && (file.fileType == FileType::Jt || file.fileType == FileType::Image ||
                                                 file.fileType == FileType::ShadedImage);
}

void QueueAssociatedFiles(DesignSaveObject& design, SaveKind saveKind, OperationError& errors)
{
    const DocumentPtr document = design.GetDocumentIdentifier();
    auto& requests = design.m_attachmentRequests;

    FileNameClaims relatedNames;
    std::vector<AssociatedFile> attachedFiles;
    for (AssociatedFile& file : design.GetSaveInput().GetAssociatedFiles()) {
        if (!ShouldUploadAttachedFile(file)) continue;
        if (!IsRelatedFile(saveKind, file)) {
            attachedFiles.push_back(std::move(file));
        } else if (relatedNames.Claim(/*kind=*/{}, file.originalFileName, errors)) {
            requests.emplace_back(Queue<AddRelatedFileRequestEntry>(document, file, design.IsNew()));
        }
    }
    if (!attachedFiles.empty()) {
        requests.emplace_back(Queue<AddOrUpdateAttachedFileRequestEntry>(document, attachedFiles, design.IsNew()));
    }
}

/// Reads anew what an upload changes on the back end, so that the next save is not refused as stale.
class CommitRefresh {
public:
    explicit CommitRefresh(DesignSaveObject& design)
        : m_document(design.GetDocumentIdentifier()),
          m_wasUploaded(design.m_fileUploadRequest &&
                        !design.m_fileUploadRequest.WaitForErrors().HasAnyErrors(Severity::Error)),
          m_revisionStamp(GetDocument().GetRevisionConsistencyStamp()),
          m_documentStamp(GetDocument().GetDocumentConsistencyStamp())
    {
        // The request fills in only what is unset.
        GetDocument().SetRevisionConsistencyStamp({});
        // A save of attachments alone has not checked that the stored file is still the one that the user has. Taking
        // over its stamp would let the next save overwrite somebody else's work.
        if (design.m_fileUploadRequest) {
            GetDocument().SetDocumentConsistencyStamp({});
            GetDocument().SetDateModified({});
            GetDocument().SetFileCheckSum({});
            // It was issued for the version before the save, which a file service may go on serving. Without it the
            // next download asks for a ticket of the version saved.
            GetDocument().SetDownloadTicket({});
        }

        using namespace DesignProperty;
        using Names = RefreshDesignRequestEntry::PropertyNames;
        m_request = Queue<RefreshDesignRequestEntry>(m_document, Names{kConsistencyStamp},
                                                     Names{kConsistencyStamp, kLastModifiedDate, kMd5});
    }

    OperationError Finish()
    {
        OperationError errors = m_request.WaitForErrors();
        if (HasStamps()) return errors;

        // Without an upload the earlier stamps still hold, and the user will want to try again with them. After one
        // they are stale, and leaving them unset lets any later refresh fill them in.
        if (!m_wasUploaded) {
            GetDocument().SetRevisionConsistencyStamp(m_revisionStamp);
            GetDocument().SetDocumentConsistencyStamp(m_documentStamp);
        }
        if (!errors.HasAnyErrors(Severity::Error)) {
            errors.AddError(m_document->GetStringIdentifier(),
                            {.code = ErrorCode::Internal, .message = "The saved design could not be read back."});
        }
        return errors;
    }

private:
    Model::DocumentIdentifier& GetDocument() const { return Model::DocumentIdentifier::From(m_document); }

    bool HasStamps() const
    {
        return !GetDocument().GetRevisionConsistencyStamp().empty() &&
               !GetDocument().GetDocumentConsistencyStamp().empty();
    }

    DocumentPtr m_document;
    bool m_wasUploaded;
    UString m_revisionStamp;
    UString m_documentStamp;
    QueuedEntry<RefreshDesignRequestEntry> m_request;
};

/// Of the designs that had files to store, whether that succeeded or not.
void RefreshCommittedDesigns(const std::vector<DesignSaveObjectPtr>& designs, OperationError& errors)
{
    std::vector<CommitRefresh> refreshes;
    for (const DesignSaveObjectPtr& design : designs) {
        if (!design->m_fileUploadRequest && design->m_attachmentRequests.empty()) continue;
        const DocumentPtr docId = design->GetDocumentIdentifier();
        if (QUOR_ALWAYS(!docId.isNull())) refreshes.emplace_back(*design);
    }
    for (CommitRefresh& refresh : refreshes) {
        errors.MergeIn(refresh.Finish());
    }
}

}  // namespace

void BoreaSaveServiceImpl::StartSave(const Parts& parts, OperationError& /*errors*/)
{
    m_context->GetOrCreateDesignSaveObjects(parts);
}

void BoreaSaveServiceImpl::SaveAs(const Parts& parts, OperationError& errors)
{
    m_context->GetOrCreateDesignSaveObjects(parts);

    SaveDesignAsRequestEntry::Designs partsForSaveAs;
    for (const DesignSaveObjectPtr& design : GetRemainingDesigns(*m_context, parts)) {
        const bool isNativeSaveAs = design->GetSaveInput().GetSaveAsType() == ISaveAsInfo::SAVE_AS_NATIVE;
        if (isNativeSaveAs && design->GetDocumentIdentifier()) partsForSaveAs.push_back(design.get());
    }
    if (partsForSaveAs.empty()) return;

    SaveDesignAsRequestEntry request(partsForSaveAs);
    request.Execute();
    const Documents docIds = request.ParseTaskResults();
    errors.MergeIn(request.GetOperationError());

    for (std::size_t i = 0; i < partsForSaveAs.size(); ++i) {
        ISaveInput& part = partsForSaveAs[i]->GetSaveInput();
        if (docIds[i]) {
            part.SetDocumentIdentifier(docIds[i]);
        } else {
            FailPart(*m_context, part, "The part was not saved: its design could not be copied.", errors);
        }
    }
}

void BoreaSaveServiceImpl::CreateOrUpdate(const Parts& parts, OperationError& /*errors*/)
{
    for (const DesignSaveObjectPtr& design : GetRemainingDesigns(*m_context, parts)) {
        if (IsSavedAsOrRevised(design->GetSaveInput())) continue;
        design->m_createOrUpdateRequest =
            Queue<CreateOrUpdateDesignRequestEntry>(*design, /*requestUploadTicket=*/true);
    }
}

void BoreaSaveServiceImpl::UploadPartFiles(const Parts& parts, OperationError& errors)
{
    for (const ISaveInput* part : parts) {
        const DesignSaveObjectPtr designSaveObject = m_context->GetDesignSaveObject(part->GetPartTag());
        if (designSaveObject && !FinishCreateOrUpdate(*m_context, *designSaveObject, errors)) continue;

        if (QUOR_ALWAYS(!designSaveObject.isNull() && !designSaveObject->GetUploadTicket().empty())) {
            designSaveObject->m_fileUploadRequest = Queue<FileUploadRequestEntry>(designSaveObject);
        } else {
            FailPart(*m_context, *part, designSaveObject ? Failure::kNoUploadTicket : Failure::kNotInSave, errors);
        }
    }
}

void BoreaSaveServiceImpl::UploadAttachedFiles(const Parts& parts, OperationError& errors)
{
    errors.Clear();
    if (m_context->GetSaveKind() == SaveKind::Attachments) m_context->GetOrCreateDesignSaveObjects(parts);

    for (const ISaveInput* part : parts) {
        const DesignSaveObjectPtr design = m_context->GetDesignSaveObject(part->GetPartTag());
        if (design && design->HasFailed()) continue;

        const DocumentPtr docId = design ? design->GetDocumentIdentifier() : nullptr;
        if (QUOR_ALWAYS(docId != nullptr)) {
            QueueAssociatedFiles(*design, m_context->GetSaveKind(), errors);
        } else {
            FailPart(*m_context, *part, design ? Failure::kNoDocument : Failure::kNotInSave, errors);
        }
    }
}

void BoreaSaveServiceImpl::Commit(const Parts& parts, OperationError& errors)
{
    errors.Clear();
    QueueStructureAndRelationRequests(*m_context, parts, errors);

    const std::vector<DesignSaveObjectPtr> designs = GetRemainingDesigns(*m_context, parts);
    for (const DesignSaveObjectPtr& design : designs) {
        errors.MergeIn(WaitForFiles(*design));
    }
    // A back end may give a design new stamps for its children and relations, so the stamps are read once they are
    // all stored.
    for (const DesignSaveObjectPtr& design : designs) {
        errors.MergeIn(WaitForStructureAndRelations(*design));
    }
    RefreshCommittedDesigns(designs, errors);

    for (const DesignSaveObjectPtr& design : designs) {
        if (const DocumentPtr document = design->GetDocumentIdentifier()) {
            design->GetSaveInput().SetDateModified(document->GetDateModified());
        }
    }
}

}  // namespace Quor::Cirrel::Services
