// The core service's ways from a file to its document.

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_CoreService.h"
#include "Cirrel_Services_PropertyUtils.h"
#include "Cirrel_Services_Requests_GetDesignRequestEntry.h"
#include "Cirrel_Services_Requests_QueryDesignRequestEntry.h"
#include "Cirrel_Services_Requests_QueuedEntry.h"
#include "Cirrel_Services_Requests_RefreshDesignRequestEntry.h"
#include "connector_commands/data_management/PathCommands.h"
#include "platform/data_management/IServiceFactory.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/model/DocumentManager.h"
#include "platform/model/SessionManager.h"

namespace Quor::Cirrel::Services {
namespace {

using namespace CommandIO::DataManagement;
using Cloud::PropertyResult;
using Cloud::ResolutionMap;
using Requests::RefreshDesignRequestEntry;
using Session::DocumentManager;

constexpr const char* kUrnProperty = "URN";

bool Exists(const UString& path)
{
    return CFI_ask_file_exist(path) == CFI_SUCCESS;
}

/// A record with code 0 reports no failure.
bool HasFailure(ErrorMappingUtils::ErrorRecords records)
{
    return std::ranges::any_of(records, [](const auto& record) { return record.ErrorCode != 0; });
}

/// The error goes under the best name that the file has: where it was found, where it was expected, or its uid.
DocumentPtr FailResolution(const FileIdentifier& file, const UString& localPath, OperationError& errors)
{
    const UString& path = localPath.empty() ? file.GetIdentifier() : localPath;
    errors.AddError(path.empty() ? file.GetUid() : path,
                    {.code = ErrorCode::DocumentNotFound, .message = "Failed to get document"});
    return nullptr;
}

PropertyResult FetchProperties(const FileIdentifier& file)
{
    PropertyResult properties;
    Cloud::ServiceFactory::GetBasicPartService()->GetProperties(file, properties);
    return properties;
}

void StoreProperties(const DocumentPtr& document, const PropertyResult& properties)
{
    for (const auto& [type, values] : properties) {
        Model::DocumentIdentifier::From(document).SetProperties(type, values);
    }
}

/// The document of a local file, from the connector's properties; null when they do not name one.
DocumentPtr RegisterDocument(const ContextPtr& context, const UString& path)
{
    const PropertyResult properties = FetchProperties(FileIdentifier(path));
    const UString revisionUrn = FindFirstValue(properties, ObjectType::DesignRevision, {kUrnProperty});
    const UString documentUrn = FindFirstValue(properties, ObjectType::Document, {kUrnProperty});

    DocumentPtr document =
        DocumentManager::GetInstance()->AddDocumentIdentifier(revisionUrn, FileIdentifier(context, documentUrn, path));
    if (document != nullptr) StoreProperties(document, properties);
    return document;
}

DataTypes::PendraFileUidAndContextInformationPair IdentifyByUid(const FileIdentifier& file)
{
    DataTypes::PendraFileUidAndContextInformationPair pair{.FileUid = ToXelString(file.GetUid())};
    if (const ContextPtr& context = file.GetContextInfo()) {
        pair.ContextInformation = {.CollaborationSpaceId = ToXelString(context->GetCollaborationSpaceId()),
                                   .ContainerType = ToXelString(context->GetContainerType()),
                                   .ContainerId = ToXelString(context->GetContainerId())};
    }
    return pair;
}

Requests::QueuedEntry<RefreshDesignRequestEntry> QueueRefresh(const DocumentPtr& document)
{
    using namespace Requests::DesignProperty;
    using Names = RefreshDesignRequestEntry::PropertyNames;

    return Requests::Queue<RefreshDesignRequestEntry>(
        document, Names{kConsistencyStamp}, Names{kConsistencyStamp, kLastModifiedDate, kMd5, kDownloadTicket});
}

void LookUpById(const std::vector<FilePtr>& files, ResolutionMap& resolved, OperationError& errors)
{
    Requests::GetDesignRequestEntry request(files, {Requests::kMasterAttachment}, /*fetchDownloadTicket=*/true);
    request.Execute();
    errors.MergeIn(request.GetOperationError());

    const Documents masters = request.ParseResults();
    for (std::size_t i = 0; i < files.size(); ++i) {
        resolved[files[i]].push_back(masters[i]);
    }
}

void LookUpByName(const std::vector<FilePtr>& files, ResolutionMap& resolved, OperationError& errors)
{
    Requests::QueryDesignRequestEntry request(files);
    request.Execute();
    errors.MergeIn(request.GetOperationError());

    for (const auto& [file, documents] : request.ParseResults()) {
        std::ranges::copy(documents, std::back_inserter(resolved[file]));
    }
}

}  // namespace

DocumentPtr CoreService::GetDocumentIdentifier(const FilePtr& file)
{
    const DocumentManager& manager = *DocumentManager::GetInstance();
    const ContextPtr sessionContext = Session::SessionManager::GetInstance()->GetContextInfo();
    if (file->GetContextInfo().isNull() && !sessionContext.isNull()) {
        const FileIdentifier inSessionContainer(sessionContext, file->GetUid(), file->GetIdentifier());
        if (DocumentPtr document = manager.GetDocumentIdentifier(inSessionContainer)) return document;
    }
    return manager.GetDocumentIdentifier(*file);
}

DocumentPtr CoreService::FindOrResolveDocumentIdentifier(const FilePtr& file, bool refresh)
{
    DocumentPtr document = GetDocumentIdentifier(file);
    if (Utils::IsRunningInBoreaMode() || !Utils::IsPathFromCloudRootDir(file->GetFilePath())) return document;
    if (document != nullptr && !refresh) return document;

    ResolveDocument(file);
    return DocumentManager::GetInstance()->GetDocumentIdentifier(*file);
}

void CoreService::ResolveDocumentIdentifiers(const std::vector<FilePtr>& files, ResolutionMap& resolved,
                                             OperationError& errors)
{
    if (Utils::IsRunningInBoreaMode()) {
        ResolveThroughRest(files, resolved, errors);
    } else {
        ResolveThroughConnector(files, resolved, errors);
    }
}

DocumentPtr CoreService::ResolveDocument(const FilePtr& file, OperationError& errors)
{
    ResolutionMap resolved;
    ResolveDocumentIdentifiers({file}, resolved, errors);

    const Documents& documents = resolved[file];
    return documents.empty() ? nullptr : documents.front();
}

DocumentPtr CoreService::ResolveDocument(const FilePtr& file)
{
    OperationError unread;
    return ResolveDocument(file, unread);
}

UString CoreService::GetFilePathByUid(const FilePtr& file)
{
    if (QUOR_NEVER(Utils::IsRunningInBoreaMode())) return {};

    const DocumentPtr document = GetDocumentIdentifier(file);
    if (document != nullptr && Exists(document->GetFilePath())) return document->GetFilePath();

    const auto reply =
        Connector::Send(PendraGetFilePathByUidInput{.ListOfFileUidAndContextInformation = {IdentifyByUid(*file)}});
    if (HasFailure(reply.Errors) || reply.DocumentIdToFilePathMap.empty()) return {};

    const std::vector<XelString>& paths = reply.DocumentIdToFilePathMap.front().Values;
    return paths.empty() ? UString() : ToUString(paths.front());
}

void CoreService::RefreshDocumentProperties(const DocumentPtr& document)
{
    StoreProperties(document, FetchProperties(document->GetFileIdentifier()));
}

ContextPtr CoreService::GetFileContextInformation(const FilePtr& file)
{
    if (QUOR_NEVER(Utils::IsRunningInBoreaMode())) return nullptr;

    const auto reply =
        Connector::Send(PendraGetFileContextInformationInput{.Files = {ToXelString(file->GetIdentifier())}});
    if (HasFailure(reply.Errors)) {
        ERROR_lprintf("Cloud Integration: Failed to get context information for %s\n",
                      file->GetIdentifier().utf8_str());
        return nullptr;
    }
    if (!System::Assertion::Always(reply.FileContextInformation.size() == 1,
                                   "fileContextInformationVec.GetSize() == 1")) {
        return nullptr;
    }

    const auto& context = reply.FileContextInformation.front().ContextInformation;
    if (!context) return nullptr;
    return DocumentManager::GetInstance()->AddDocumentContext(ToUString(context->CollaborationSpaceId),
                                                              ToUString(context->ContainerId),
                                                              ToUString(context->ContainerType).to_lower());
}

void CoreService::ResolveThroughConnector(const std::vector<FilePtr>& files, ResolutionMap& resolved,
                                          OperationError& errors)
{
    for (const FilePtr& file : files) {
        if (const DocumentPtr known = GetDocumentIdentifier(file)) {
            resolved[file].push_back(known);
            RefreshDocumentProperties(known);
        } else if (const DocumentPtr found = LookUpThroughConnector(file, errors)) {
            resolved.try_emplace(file, Documents{found});
        }
    }
}

DocumentPtr CoreService::LookUpThroughConnector(const FilePtr& file, OperationError& errors)
{
    const UString& givenPath = file->GetIdentifier();
    if (file->GetUid().empty() && !IsPathMonitored(givenPath)) return nullptr;

    if (file->GetContextInfo().isNull()) file->SetContextInfo(GetFileContextInformation(file));
    if (file->GetContextInfo().isNull()) return FailResolution(*file, /*localPath=*/{}, errors);

    // The connector gives properties by path only, so the path comes first.
    const UString localPath = Exists(givenPath) ? givenPath : GetFilePathByUid(file);
    const DocumentPtr document = Exists(localPath) ? RegisterDocument(file->GetContextInfo(), localPath) : nullptr;
    return document != nullptr ? document : FailResolution(*file, localPath, errors);
}

void CoreService::ResolveThroughRest(const std::vector<FilePtr>& files, ResolutionMap& resolved, OperationError& errors)
{
    std::vector<Requests::QueuedEntry<RefreshDesignRequestEntry>> refreshes;
    std::vector<FilePtr> byId;
    std::vector<FilePtr> byName;
    for (const FilePtr& file : files) {
        if (const DocumentPtr known = GetDocumentIdentifier(file)) {
            resolved[file].push_back(known);
            refreshes.push_back(QueueRefresh(known));
        } else {
            (file->GetUid().empty() ? byName : byId).push_back(file);
        }
    }

    LookUpById(byId, resolved, errors);
    LookUpByName(byName, resolved, errors);
    for (auto& refresh : refreshes) {
        errors.MergeIn(refresh.WaitForErrors());
    }
}

}  // namespace Quor::Cirrel::Services
