#pragma once

#include <set>

#include "platform/data_management/CloudModel.h"

namespace Quor::Cirrel::Model {

using namespace DataManagement::Model::Cloud;
namespace PlmRelationType = DataManagement::Model::PlmRelationType;

class Relation final : public IRelation {
public:
    Relation(DocumentPtr document, DocumentPtr relatedDocument, UString urn, PlmRelationType::Relation type,
             TextMap properties);
    ~Relation() override;

    DocumentPtr GetDocument() const override { return m_document; }
    DocumentPtr GetRelatedDocument() const override { return m_relatedDocument; }
    UString GetUrn() const override { return m_urn; }
    PlmRelationType::Relation GetType() const override { return m_type; }
    TextMap GetProperties() const override { return m_properties; }

private:
    DocumentPtr m_document;
    DocumentPtr m_relatedDocument;
    UString m_urn;
    PlmRelationType::Relation m_type;
    TextMap m_properties;
};

/// The relation types that the back ends know: all but `Unknown`, each under its enumerator's name.
namespace PlmRelationDefinition {

std::set<PlmRelationType::Relation> GetSupportedPlmRelationTypes();
bool IsPlmRelationTypeSupported(PlmRelationType::Relation type);
/// Empty for a type that is not supported.
UString GetRelationTypeName(PlmRelationType::Relation type);
/// `Unknown` for any other name.
PlmRelationType::Relation GetPlmRelationType(const UString& name);

}  // namespace PlmRelationDefinition
}  // namespace Quor::Cirrel::Model
