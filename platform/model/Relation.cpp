/*
 * Pairs a value object for one link between two documents with a fixed table that ties relation
 * types to names. The object has no setters, so a link keeps what its constructor was given. The
 * lookups in both directions scan the same table, so a row added there is listed, supported, named
 * and parsed without further changes.
 */
#include "platform/model/Relation.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Quor::Cirrel::Model {

Relation::Relation(DocumentPtr document, DocumentPtr relatedDocument, UString urn, PlmRelationType::Relation type,
                   TextMap properties)
    : m_document(std::move(document)),
      m_relatedDocument(std::move(relatedDocument)),
      m_urn(std::move(urn)),
      m_type(type),
      m_properties(std::move(properties))
{}

Relation::~Relation() = default;

namespace PlmRelationDefinition {
namespace {

struct Definition {
    PlmRelationType::Relation type;
    const char* name;
};

constexpr Definition kDefinitions[] = {
    {PlmRelationType::Relation::DrawingOf, "DrawingOf"},
    {PlmRelationType::Relation::DerivedFrom, "DerivedFrom"},
    {PlmRelationType::Relation::DependsOn, "DependsOn"},
};

}  // namespace

std::set<PlmRelationType::Relation> GetSupportedPlmRelationTypes()
{
    std::set<PlmRelationType::Relation> types;
    std::ranges::transform(kDefinitions, std::inserter(types, types.end()), &Definition::type);
    return types;
}

bool IsPlmRelationTypeSupported(PlmRelationType::Relation type)
{
    // Support is judged by the name alone, so each row of the table needs a name that is not
    // empty.
    return !GetRelationTypeName(type).empty();
}

UString GetRelationTypeName(PlmRelationType::Relation type)
{
    // `Unknown` has no row, so it ends here with the empty name and counts as unsupported.
    const auto* const found = std::ranges::find(kDefinitions, type, &Definition::type);
    return found != std::end(kDefinitions) ? found->name : "";
}

PlmRelationType::Relation GetPlmRelationType(const UString& name)
{
    const auto* const found =
        std::ranges::find_if(kDefinitions, [&name](const Definition& each) { return name == each.name; });
    return found != std::end(kDefinitions) ? found->type : PlmRelationType::Relation::Unknown;
}

}  // namespace PlmRelationDefinition
}  // namespace Quor::Cirrel::Model
