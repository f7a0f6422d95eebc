/*
 * Answers the host's questions about ids, property values, file names and revisions, and applies
 * statuses to documents. Most calls build one connector command, send it and translate the reply,
 * while GetNextIds fetches its ids through REST requests in batches. Where a REST client is
 * configured, ValidatePropertyValues and CheckFileNameInUse return early without their own checks.
 * The service holds no data between calls, so they need no particular order.
 */
#include "Cirrel_Services_OperationService.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_CoreService.h"
#include "Cirrel_Services_PathUtils.h"
#include "Cirrel_Services_Requests_GetNextIdsRequestEntry.h"
#include "Cirrel_Services_SessionService.h"
#include "connector_commands/data_management/PathCommands.h"
#include "connector_commands/data_management/RevisionCommands.h"
#include "connector_commands/data_management/mcad/NumberingCommands.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/model/SessionManager.h"

namespace Quor::Cirrel::Services {
namespace {

using namespace CommandIO::DataManagement;
using Session::SessionManager;

constexpr int kMaxIdsPerRequest = 100;
constexpr std::size_t kNumberLength = 6;
constexpr std::size_t kMaxRevisionIdLength = 2;

bool HasRestClient()
{
    return !SessionManager::GetInstance()->GetClientConfiguration().isNull();
}

/// Returns whether `ids` has grown; when it has not, `errors` says why.
bool AddBatchOfIds(int count, TextMap& ids, OperationError& errors)
{
    Requests::GetNextIdsRequestEntry entry(count);
    entry.Execute();
    if (entry.GetOperationError().HasAnyErrors()) {
        errors.MergeIn(entry.GetOperationError());
        return false;
    }

    // GetNextIds adds to the ids already held, so success is measured as growth. A reply that
    // brings nothing new, or only ids already held, is reported as NoContent, and the false ends
    // the caller's loop, which would otherwise repeat the request without end.
    const std::size_t held = ids.size();
    entry.GetNextIds(ids);
    if (ids.size() > held) return true;

    using Requests::HttpStatus::NoContent;
    errors.AddError(entry.GetServiceName(),
                    {.code = NoContent, .message = ErrorMappingUtils::GetMessageForHttpStatus(NoContent)});
    return false;
}

// An empty text passes, because all_of holds for an empty range. The callers test the length
// themselves.
bool ConsistsOf(const UString& text, char first, char last)
{
    return std::ranges::all_of(text.str(), [=](char character) { return character >= first && character <= last; });
}

// A property without a rule is acceptable. For a number, "001234" and an empty text pass, while
// "1234" fails by its length and "12A456" by its letter. For a revision id, "B" and "AZ" pass,
// while "a", "ABC" and an empty text fail.
bool IsAcceptable(const UString& name, const UString& value)
{
    if (name.equal_i("name")) return !value.empty();
    if (name.equal_i("number")) return value.empty() || (value.size() == kNumberLength && ConsistsOf(value, '0', '9'));
    if (name.equal_i("revid")) {
        return !value.empty() && value.size() <= kMaxRevisionIdLength && ConsistsOf(value, 'A', 'Z');
    }
    return true;
}

PendraGetLocalFilePathOutput AskLocalFilePaths(const std::vector<UString>& fileNames, bool flag)
{
    PendraGetLocalFilePathInput input;
    for (const UString& name : fileNames) {
        input.FilePathToBoolArray.push_back({.Key = ToXelString(name), .Value = flag});
    }
    return Connector::Send(std::move(input));
}

OperationService::LocalPathMap ReadLocalFilePaths(const PendraGetLocalFilePathOutput& reply)
{
    OperationService::LocalPathMap localPaths;
    for (const auto& [name, values] : reply.FileNameToLocalFilePathsArray) {
        // The vector gets its full size first, since transform writes over existing elements and
        // does not add any.
        std::vector<UString> paths(values.size());
        std::ranges::transform(values, paths.begin(), ToUString);
        // If the reply names a file twice, try_emplace keeps the first entry.
        localPaths.try_emplace(ToUString(name), std::move(paths));
    }
    return localPaths;
}

void AppendStatus(const DocumentPtr& document, const UString& status)
{
    // The new status is added to a copy of the present list and the whole list is set again, so
    // the earlier statuses stay.
    std::vector<UString> statuses = document->GetStatuses();
    statuses.push_back(status);
    Model::DocumentIdentifier::From(document).SetStatuses(std::move(statuses));
}

}  // namespace

OperationService* OperationService::GetInstance()
{
    static OperationService instance;
    return &instance;
}

OperationService::IdMap OperationService::GetNextIdsForDirectory(const UString& directory, const UString& fileExtension,
                                                                 int count, OperationError& errors)
{
    const auto reply = Connector::Send(
        MCAD::PendraGetNextIdInput{.FileExtension = ToXelString(fileExtension.to_lower()),
                                   .NumberOfIds = count,
                                   .GetInitialRevId = true,
                                   .Properties = {"number"},
                                   .DirectoryPath = ToXelString(PathUtils::WithoutFinalDelimiter(directory))},
        ErrorContext::None, errors);
    // One error voids the whole reply: the caller gets an empty map even if some ids came with it.
    if (!reply.Errors.empty()) return {};

    IdMap ids;
    for (const auto& id : reply.NextIdInfo) {
        ids[ToUString(id.Number)] = ToUString(id.Revid);
    }
    return ids;
}

OperationService::IdMap OperationService::GetNextIds(int count, OperationError& errors)
{
    IdMap ids;
    // When the direct call is not allowed, the result is empty and nothing is added to `errors`.
    if (!SessionManager::GetInstance()->CanMakeDirectKronelCall("GetNextIds")) return ids;

    // For a count of 250 the loop asks for 100, 100 and 50. A batch that brings fewer ids than
    // asked does not end it, as the missing number is worked out anew each time. It stops at the
    // first batch that fails or adds nothing, so the caller may get fewer ids than `count`. A
    // count of zero or less asks for nothing.
    while (std::ssize(ids) < count) {
        const int missing = count - static_cast<int>(ids.size());
        if (!AddBatchOfIds(std::min(missing, kMaxIdsPerRequest), ids, errors)) break;
    }
    return ids;
}

std::unordered_map<UString, OperationService::Validity> OperationService::ValidatePropertyValues(const TextMap& values)
{
    // With a REST client nothing is checked here, so a name that is absent from the result has no
    // verdict.
    if (HasRestClient()) return {};

    // The checks are fixed, but the host finds the connector's rules in its session manager afterwards.
    SessionService::GetInstance()->GetComponentNamingRules();

    std::unordered_map<UString, Validity> validities;
    for (const auto& [name, value] : values) {
        if (!name.empty()) validities[name] = IsAcceptable(name, value) ? Validity::Valid : Validity::Invalid;
    }
    return validities;
}

// The return value says whether the question could be answered, and `status` holds the answer. An
// empty path, an unmanaged directory or a failed command gives false with `status` at Free, so
// callers must read the return value first.
bool OperationService::CheckFileNameInUse(const UString& fileNameWithPath, FileNameStatus& status)
{
    status = FileNameStatus::Free;
    if (QUOR_NEVER(fileNameWithPath.empty())) return false;
    if (HasRestClient()) return true;

    const auto [directory, fileName] = CFI_split_filespec(fileNameWithPath);
    if (!CoreService::GetInstance()->IsManagedFile(directory)) return false;

    const auto reply = AskLocalFilePaths({fileName}, true);
    // A path that was found settles the matter, even if the reply also carries errors.
    if (!ReadLocalFilePaths(reply)[fileName].empty()) status = FileNameStatus::InUse;

    // A command that failed as a whole has not shown the name to be free.
    return status == FileNameStatus::InUse || !ErrorMappingUtils::HasApiLevelError(reply.Errors);
}

UString OperationService::GetNextRevisionId(const UString& filePath, OperationError& errors)
{
    const auto reply =
        Connector::Send(MCAD::PendraGetNextRevisionIdInput{.DesignRevisionIdentifiers = {IdentifyByPath(filePath)},
                                                           .Properties = {"revid"}},
                        ErrorContext::Revise, errors);
    // The test for an empty list must come before front(), which is undefined on an empty vector.
    // One path was sent, so the first entry is the one to read.
    if (!reply.Errors.empty() || reply.NextRevisionIdInfo.empty()) return {};
    return ToUString(reply.NextRevisionIdInfo.front().Revid);
}

UString OperationService::GetInitialRevisionId(const UString& /*filePath*/, OperationError& errors)
{
    // No request is made, so errors left from an earlier call are cleared rather than taken for
    // this one's.
    errors.Clear();
    return kInitialRevisionId;
}

void OperationService::ApplyStatus(const UString& status, const Documents& documents)
{
    PendraApplyStatusInput input;
    // The reply speaks of names, not documents. Several documents can share a display name, so
    // each name keeps a list.
    std::unordered_map<UString, Documents> documentsByName;
    for (const DocumentPtr& document : documents) {
        if (QUOR_NEVER(document.isNull())) continue;

        const UString name = document->GetDisplayName();
        input.ApplyStatusInfos.push_back({.DesignIdentifier = IdentifyByPath(name), .Status = status.str()});
        documentsByName[name].push_back(document);
    }

    const auto reply = Connector::Send(std::move(input));
    for (const auto& [name, errorCode] : reply.FilePathToErrorCode) {
        // A document changes here only after the connector has accepted the status for its name,
        // which code 0 tells. A refused one keeps its statuses.
        if (errorCode != 0) continue;
        for (const DocumentPtr& document : documentsByName[ToUString(name)]) {
            AppendStatus(document, status);
        }
    }
}

OperationService::LocalPathMap OperationService::GetLocalFilePaths(const std::vector<UString>& fileNames, bool flag,
                                                                   OperationError& errors)
{
    const auto reply = AskLocalFilePaths(fileNames, flag);
    ErrorMappingUtils::MapPendraErrorsNoContext(reply.Errors, errors);
    return ReadLocalFilePaths(reply);
}

}  // namespace Quor::Cirrel::Services
