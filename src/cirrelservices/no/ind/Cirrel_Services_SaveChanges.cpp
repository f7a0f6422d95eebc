#include "Cirrel_Services_SaveChanges.h"

#include <optional>
#include <utility>

#include "Cirrel_Services_CoreService.h"
#include "Cirrel_Services_Requests_ListSecondariesRequestEntry.h"
#include "Cirrel_Services_SaveServiceUtils.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/model/Relation.h"

namespace Quor::Cirrel::Services::SaveServiceUtils {
namespace {

using Model::ChildComponentSet;
using RelationInfo = ISaveInput::RelationInfo;
using RelationInfos = ISaveInput::RelationInfos;
namespace PlmRelationDefinition = Model::PlmRelationDefinition;

/// Null when the file, or the urn, has no known document.
DocumentPtr FindDocument(const UString& partSpec)
{
    if (partSpec.empty()) return nullptr;
    return CoreService::GetInstance()->GetDocumentIdentifier(MakeShared<FileIdentifier>(partSpec));
}

void AddError(const ISaveInput& part, const UString& message, OperationError& errors)
{
    errors.AddError(part.GetFileName(), {.code = ErrorCode::Internal, .message = message});
}

/// The files to which a part links although they have no document.
class UnknownTargets {
public:
    UnknownTargets(const ISaveInput& part, const FailedFiles& failedFiles) : m_part(part), m_failedFiles(failedFiles) {}

    void Add(const UString& partSpec, OperationError& errors)
    {
        m_fileNames.insert(CFI_ask_os_leaf(partSpec).to_lower());
        if (!m_failedFiles.contains(partSpec)) return;

        m_anyHasFailed = true;
        AddError(m_part, "The link to " + partSpec + " was not saved, because that part was not.", errors);
    }

    /// Whether one of the files may be, or may replace, the target of a stored link. `stored` may be null.
    bool MayStandFor(const DocumentPtr& stored) const
    {
        if (m_fileNames.empty()) return false;
        return m_anyHasFailed || stored.isNull() || m_fileNames.contains(stored->GetDisplayName().to_lower());
    }

private:
    const ISaveInput& m_part;
    const FailedFiles& m_failedFiles;
    std::unordered_set<UString> m_fileNames;
    bool m_anyHasFailed = false;
};

ChildComponentSet MakeChildComponents(const ISaveInput& part, UnknownTargets& unknown, OperationError& errors)
{
    const DocumentPtr parent = part.GetDocumentIdentifier();
    ChildComponentSet components;
    for (const auto& [partSpec, document, occurrenceProperties] : part.GetChildPartInfos()) {
        if (const DocumentPtr child = document ? document : FindDocument(partSpec)) {
            components.insert(MakeShared<Model::ChildComponent>(parent, child, UString(), occurrenceProperties));
        } else {
            ERROR_lprintf("Cloud Integration: Failed to get child document %s for parent %s\n", partSpec.utf8_str(),
                          parent->GetDisplayName().utf8_str());
            unknown.Add(partSpec, errors);
        }
    }
    return components;
}

/// Nothing, and errors, when the back end cannot list them.
std::optional<RelationInfos> ListStoredRelations(const ISaveInput& part, OperationError& errors)
{
    if (part.IsNew()) return RelationInfos();

    Requests::ListSecondariesRequestEntry request(part.GetDocumentIdentifier(),
                                                  PlmRelationDefinition::GetSupportedPlmRelationTypes());
    request.Execute();
    std::optional<RelationInfos> relations = request.ParseRelations();
    errors.MergeIn(request.GetOperationError());
    return relations;
}

void CollectUnknownTargets(const RelationInfos& relations, UnknownTargets& unknown, OperationError& errors)
{
    for (const auto& [type, info] : relations) {
        if (!PlmRelationDefinition::IsPlmRelationTypeSupported(type)) continue;
        for (const auto& target : info.targets) {
            if (target.partSpec.empty() || FindDocument(target.partSpec)) continue;
            ERROR_lprintf("Cloud Integration: Could not get the document for %s to establish relation\n",
                          target.partSpec.utf8_str());
            unknown.Add(target.partSpec, errors);
        }
    }
}

/// One side names a target by its file and the other by its urn, so they meet in the revision urn.
std::unordered_set<UString> GetRevisionUrns(const RelationInfo& info)
{
    std::unordered_set<UString> urns;
    for (const auto& target : info.targets) {
        if (const DocumentPtr document = FindDocument(target.partSpec)) urns.insert(document->GetRevisionUrn());
    }
    return urns;
}

/// The relations that `other` lacks, each once, without those whose target has no document or is one to `spare`.
RelationInfos DiffRelationInfos(RelationInfos relations, const RelationInfos& other, const auto& spare)
{
    for (auto& [type, info] : relations) {
        const auto counterpart = other.find(type);
        const bool isComparable = counterpart != other.end() && counterpart->second.isPrimary == info.isPrimary;
        auto met = isComparable ? GetRevisionUrns(counterpart->second) : std::unordered_set<UString>();

        for (auto& target : std::exchange(info.targets, {})) {
            const DocumentPtr document = FindDocument(target.partSpec);
            if (document && !spare(document) && met.insert(document->GetRevisionUrn()).second) {
                info.targets.push_back(std::move(target));
            }
        }
    }
    std::erase_if(relations, [](const auto& entry) {
        return entry.second.targets.empty() || !PlmRelationDefinition::IsPlmRelationTypeSupported(entry.first);
    });
    return relations;
}

}  // namespace

ChildComponentChanges CollectChildComponentChanges(const ISaveInput& part, const FailedFiles& failedFiles,
                                                   OperationError& errors)
{
    const DocumentPtr parentDocId = part.GetDocumentIdentifier();
    if (QUOR_NEVER(parentDocId.isNull())) {
        AddError(part, Failure::kNoDocument, errors);
        return {};
    }

    UnknownTargets unknown(part, failedFiles);
    const ChildComponentSet current = MakeChildComponents(part, unknown, errors);

    ChildComponentChanges changes{.added = current};
    for (const auto& stored : Model::DocumentIdentifier::From(parentDocId).GetChildren()) {
        changes.added.erase(stored);
        if (!current.contains(stored) && !unknown.MayStandFor(stored->GetChildDocument())) {
            changes.removed.insert(stored);
        }
    }
    return changes;
}

RelationChanges CollectRelationChanges(const ISaveInput& part, const FailedFiles& failedFiles, OperationError& errors)
{
    const DocumentPtr docId = part.GetDocumentIdentifier();
    if (QUOR_NEVER(docId.isNull())) {
        AddError(part, Failure::kNoDocument, errors);
        return {};
    }

    const std::optional<RelationInfos> stored = ListStoredRelations(part, errors);
    if (!stored) return {};

    const RelationInfos current = part.GetRelationInfos();
    UnknownTargets unknown(part, failedFiles);
    CollectUnknownTargets(current, unknown, errors);

    const auto none = [](const DocumentPtr&) { return false; };
    const auto doubtful = [&](const DocumentPtr& target) { return unknown.MayStandFor(target); };
    return {.toCreate = DiffRelationInfos(current, *stored, none),
            .toDelete = DiffRelationInfos(*stored, current, doubtful)};
}

}  // namespace Quor::Cirrel::Services::SaveServiceUtils
