/*
 * Sends a part's associated files to the connector as attachments of its document. Attach decides
 * by whether the part has a document: with one, the usable files go out together in one command;
 * without one, nothing is sent and the files are only checked and reported.
 */
#include "Cirrel_Services_PendraAttachments.h"

#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_Requests_ServiceUtils.h"
#include "Cirrel_Services_SaveDescription.h"
#include "connector_commands/data_management/AttachmentCommands.h"

namespace Quor::Cirrel::Services::PendraAttachments {
namespace {

namespace ServiceUtils = Requests::ServiceUtils;
using CommandIO::DataManagement::PendraAddAttachmentsInput;
using AssociatedFile = ISaveInput::AssociatedFile;

void AttachToDocument(const ISaveInput& part, const IDocumentIdentifier& document, OperationError& errors)
{
    PendraAddAttachmentsInput input{.MasterDatasetInfo = IdentifyByPath(document.GetFilePath())};
    for (const AssociatedFile& file : part.GetAssociatedFiles()) {
        if (const auto info = ServiceUtils::MakeSaveFileInfo(file)) {
            const UString type = ServiceUtils::GetAttachedFileTypeAndName(info->GetContentType()).attachmentType;
            input.AttachedDocumentsInfo.push_back(
                {.FilePath = info->GetFilePath().utf8_str(), .AttachmentType = type.utf8_str()});
        } else {
            ServiceUtils::ReportUnusable(file, errors);
        }
    }
    // When no file was usable there is nothing to attach, so no command goes out.
    if (!input.AttachedDocumentsInfo.empty()) Connector::Send(std::move(input), ErrorContext::Upload, errors);
}

// Covers the files whose type the description does not carry, and ReportMissing covers those whose
// type it does. The two conditions exclude each other, so Attach never reports one file twice; a
// change to one needs the same change to the other.
void ReportUndescribed(const ISaveInput& part, OperationError& errors)
{
    for (const AssociatedFile& file : part.GetAssociatedFiles()) {
        if (SaveDescription::CarriesFileType(file.fileType)) continue;
        errors.AddError(file.originalFileName, {.code = ErrorCode::DocumentNotFound,
                                                .message = "The file cannot be attached before its part is saved."});
    }
}

}  // namespace

void Attach(const ISaveInput& part, OperationError& errors)
{
    if (const DocumentPtr document = part.GetDocumentIdentifier()) {
        AttachToDocument(part, *document, errors);
    } else {
        ReportMissing(part, errors);
        ReportUndescribed(part, errors);
    }
}

void ReportMissing(const ISaveInput& part, OperationError& errors)
{
    for (const AssociatedFile& file : part.GetAssociatedFiles()) {
        // A file without a name is passed over silently, before the disk is asked.
        if (!SaveDescription::CarriesFileType(file.fileType) || file.originalFileName.empty()) continue;
        if (CFI_ask_file_exist(file.originalFileName) != CFI_SUCCESS) ServiceUtils::ReportUnusable(file, errors);
    }
}

}  // namespace Quor::Cirrel::Services::PendraAttachments
