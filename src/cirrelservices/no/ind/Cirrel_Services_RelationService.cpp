#include "Cirrel_Services_RelationService.h"

#include <utility>

#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_CoreService.h"
#include "Cirrel_Services_PropertyUtils.h"
#include "connector_commands/data_management/mcad/RelationCommands.h"
#include "platform/model/Relation.h"

namespace Quor::Cirrel::Services {
namespace {

using namespace CommandIO::DataManagement::MCAD;
using namespace Model::PlmRelationDefinition;

/// The wire names of the wanted types. Each type that the host does not support is an error.
std::vector<XelString> NameRelationTypes(const RelationService::Query& query, OperationError& errors)
{
    const auto supported = GetSupportedPlmRelationTypes();
    std::vector<XelString> names;
    for (const auto type : query.relationTypes) {
        if (supported.contains(type)) {
            names.push_back(ToXelString(GetRelationTypeName(type)));
        } else {
            errors.AddError(query.document->GetFilePath(),
                            {.code = ErrorCode::DocumentNotFound, .message = "Failed to get relation type"});
        }
    }
    return names;
}

/// Null, and logged, when the relation leads to no file or to one that does not resolve.
DocumentPtr ResolveRelatedDocument(const DataTypes::PendraRelation& relation, OperationError& errors)
{
    const auto targetObjectFilePaths =
        relation.RelatedDocument ? relation.RelatedDocument->FilePaths : std::vector<XelString>();
    if (System::Assertion::Never(targetObjectFilePaths.empty(), "targetObjectFilePaths.IsEmpty()")) return nullptr;

    const auto file = MakeShared<FileIdentifier>(ToUString(targetObjectFilePaths.front()));
    DocumentPtr document = CoreService::GetInstance()->ResolveDocument(file, errors);
    if (!document) {
        ERROR_lprintf("Cloud Integration: Couldn't find document identifier for %s", file->GetIdentifier().utf8_str());
    }
    return document;
}

template <class Input>
void QueryObjects(const RelationService::Query& query, RelationService::RelationMap& relations, OperationError& errors)
{
    Input input{.Identifier = query.document->GetFilePath().str(), .RelationTypes = NameRelationTypes(query, errors)};
    if (input.RelationTypes.empty()) return;

    const QueryObjectsOutput reply = Connector::Send(std::move(input), ErrorContext::None, errors);
    if (reply.QueryRelationInfos.empty()) return;

    std::vector<SharedPtr<IRelation>> found;
    for (const auto& record : reply.QueryRelationInfos.front().Relations) {
        if (const DocumentPtr related = ResolveRelatedDocument(record, errors)) {
            found.emplace_back(MakeShared<Model::Relation>(query.document, related, ToUString(record.RelationUrn),
                                                           GetPlmRelationType(ToUString(record.RelationType)),
                                                           ConvertChildProperties(record.RelationProperties)));
        }
    }
    relations.try_emplace(query.document, std::move(found));
}

constexpr auto QueryPrimaryObjects = &QueryObjects<PendraQueryPrimaryObjectsInput>;
constexpr auto QuerySecondaryObjects = &QueryObjects<PendraQuerySecondaryObjectsInput>;

}  // namespace

RelationService* RelationService::GetInstance()
{
    static RelationService instance;
    return &instance;
}

void RelationService::QueryRelations(const std::vector<Query>& queries, bool primary, RelationMap& relations,
                                     OperationError& errors)
{
    const auto queryObjects = primary ? QueryPrimaryObjects : QuerySecondaryObjects;
    for (const Query& query : queries) {
        if (!QUOR_NEVER(query.document.isNull())) queryObjects(query, relations, errors);
    }
}

}  // namespace Quor::Cirrel::Services
