// The basic part service's ways from a design to its children and its attachments.

#include <string>
#include <utility>
#include <vector>

#include "Cirrel_Services_BasicPartService.h"
#include "Cirrel_Services_BoreaLoadContext.h"
#include "Cirrel_Services_Connector.h"
#include "Cirrel_Services_CoreService.h"
#include "Cirrel_Services_PendraLoadContext.h"
#include "Cirrel_Services_PropertyUtils.h"
#include "connector_commands/data_management/AttachmentCommands.h"
#include "connector_commands/data_management/mcad/RelationCommands.h"
#include "connector_commands/data_management/mcad/ReuseCommands.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/model/DocumentManager.h"

namespace Quor::Cirrel::Services {
namespace {

using namespace CommandIO::DataManagement;

// Gathers the attachment's own properties and three of its fields in one map, in which
// BuildAssociatedDocument then looks up the file name.
PropertyMap ReadProperties(const DataTypes::PendraAssociatedDocumentInfo& attachment)
{
    PropertyMap properties;
    for (const auto& property : attachment.Properties) {
        // Properties with the same name are joined: one with "A" and another with "B" give {"A",
        // "B"}. A property without values still gets an entry, with an empty list.
        std::vector<UString>& values = properties[ToUString(property.Name)];
        for (const XelString& value : property.PropertyValues) {
            values.push_back(ToUString(value));
        }
    }
    // Inserting does not overwrite, so a property that is itself named "DatasetType" wins over the
    // field.
    properties.insert({{"AttachmentType", {ToUString(attachment.AttachmentType)}},
                       {"DatasetType", {ToUString(attachment.DatasetType)}},
                       {"DownloadStatus", {UString(std::to_string(attachment.Status))}}});
    return properties;
}

/// Its file lies beside the design's. Null, and logged, when the attachment has no id or its name would lead elsewhere.
DocumentPtr BuildAssociatedDocument(const IDocumentIdentifier& design,
                                    const DataTypes::PendraAssociatedDocumentInfo& attachment)
{
    const PropertyMap properties = ReadProperties(attachment);
    const UString name = FindFirstValue(properties, {"FileName"});
    // The name comes from the connector's reply and is joined to a local folder below. A name such
    // as "../spec.pdf" would place the file outside the design's folder.
    if (!CFI_is_plain_name(name)) {
        ERROR_lprintf("Cloud Integration: Ignoring the attachment \"%s\" of %s: that is not a file name\n",
                      name.utf8_str(), design.GetFilePath().utf8_str());
        return nullptr;
    }

    // For the design "/work/top.prt" and the name "spec.pdf" the file is "/work/spec.pdf". It
    // takes over the design's context.
    const FileIdentifier file(design.GetContextInfo(), ToUString(attachment.DocumentId),
                              CFI_merge_filespec(CFI_split_filespec(design.GetFilePath()).directory, name));
    DocumentPtr docPtr = Session::DocumentManager::GetInstance()->ConstructDocIdForAssocDocument(
        design.GetRevisionUrn(), file, properties);
    QUOR_ALWAYS(!docPtr.isNull());
    return docPtr;
}

/// Null, and logged, when the occurrence leads to no file or to one that does not resolve.
DocumentPtr ResolveChild(const IDocumentIdentifier& parent, const DataTypes::PendraChildRelationInfo& occurrence)
{
    const auto& child = occurrence.ChildDocumentInfo;
    if (System::Assertion::Never(!child || child->FilePaths.empty(), "childFilePaths.IsEmpty()")) return nullptr;

    // If the child has several paths, the first one counts.
    const UString path = ToUString(child->FilePaths.front());
    DocumentPtr document = CoreService::GetInstance()->ResolveDocument(MakeShared<FileIdentifier>(path));
    if (document == nullptr) {
        ERROR_lprintf("Cloud Integration: Couldn't get child document %s in parent %s\n", path.utf8_str(),
                      parent.GetFilePath().utf8_str());
    }
    return document;
}

}  // namespace

SharedPtr<Cloud::ILoadContext> BasicPartService::CreateLoadContext(const DocumentPtr& topAssembly, bool loadAll)
{
    // `loadAll` matters in Borea mode alone; the other context is built without it.
    if (Utils::IsRunningInBoreaMode()) return MakeShared<BoreaLoadContext>(topAssembly, loadAll);
    return MakeShared<PendraLoadContext>(topAssembly);
}

void BasicPartService::AddContainerReference(const ContainerReference& reference, OperationError& errors)
{
    // In Borea mode this does nothing and leaves `errors` as it is.
    if (Utils::IsRunningInBoreaMode()) return;

    Connector::Send(
        MCAD::PendraAddContainerReferenceInput{.SourceContainerId = ToXelString(reference.sourceContainerId),
                                               .DestinationContainerId = ToXelString(reference.destinationContainerId),
                                               .DestinationFolderPath = ToXelString(reference.destinationFolderPath),
                                               .InputIdentifiers = {ToXelString(reference.identifier)},
                                               .IdentifiersType = DataTypes::IdentifierType::ReferencedDesign},
        ErrorContext::Load, errors);
}

// An empty list can mean that there is no design, that the request failed or that there is nothing
// to list; the caller cannot tell these apart.
Documents BasicPartService::ListAssociatedDocuments(const DocumentPtr& design)
{
    if (design.isNull()) return {};

    const auto reply =
        Connector::Send(PendraListAssociatedDocumentsInput{.Identifier = IdentifyByPath(design->GetFilePath())});
    if (!reply.Errors.empty()) return {};

    Documents documents;
    for (const auto& attachment : reply.AssociatedDocuments) {
        // The master attachment is left out before a document is built for it.
        if (ToUString(attachment.AttachmentType).equal_i(Model::kMasterAttachmentType)) continue;
        // An attachment that yields no document is skipped, and the rest are still listed.
        if (DocumentPtr document = BuildAssociatedDocument(*design, attachment)) {
            documents.push_back(std::move(document));
        }
    }
    return documents;
}

void BasicPartService::GetChildComponents(const DocumentPtr& parent)
{
    if (QUOR_NEVER(parent.isNull() || Utils::IsRunningInBoreaMode())) return;

    const auto reply = Connector::Send(MCAD::PendraGetChildrenInput{.Identifier = ToXelString(parent->GetFilePath())});
    if (!reply.Errors.empty()) return;

    // Both collections are filled here first and handed to the parent at the end, so that
    // returning early on a failed reply leaves its old children in place.
    Model::ChildComponents components;
    DocumentSet children;
    // A reply without errors and without relations is a valid answer: both collections stay empty,
    // and the parent loses the children that it had.
    if (!reply.ParentChildRelationInfo.empty()) {
        // The request names a single parent, so the first entry is the one to read.
        for (const auto& occurrence : reply.ParentChildRelationInfo.front().ChildRelationInfos) {
            const DocumentPtr child = ResolveChild(*parent, occurrence);
            // A child that does not resolve is dropped, while the others still replace the
            // parent's children.
            if (child == nullptr) continue;

            // The set holds a document once, the component list once per occurrence: a bolt that
            // occurs four times and resolves to the same document gives one child and four
            // components.
            children.insert(child);
            components.push_back(
                MakeShared<Model::ChildComponent>(parent, child, ToUString(occurrence.RelationUrn),
                                                  ConvertChildProperties(occurrence.RelationProperties)));
        }
    }
    // Components and children describe the same structure, so the two are replaced together.
    Model::DocumentIdentifier::From(parent).SetChildComponents(std::move(components));
    Model::DocumentIdentifier::From(parent).SetChildren(children);
}

}  // namespace Quor::Cirrel::Services
