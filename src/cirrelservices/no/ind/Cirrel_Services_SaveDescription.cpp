#include "Cirrel_Services_SaveDescription.h"

#include <algorithm>
#include <array>
#include <map>

#include "Cirrel_Services_CoreService.h"
#include "Cirrel_Services_JsonUtils.h"
#include "platform/gateway/ILibVekutilsint.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/model/Relation.h"
#include "platform/system/Callbacks.h"

namespace Quor::Cirrel::Services {
namespace {

using JSON::JsonValue;

constexpr int kPreviewWidth = 1024;
constexpr int kPreviewHeight = 768;

/// These have members of their own, so they are no ad-hoc properties.
constexpr std::array kDesignAttributes = {AttributeTitle::kNumber, AttributeTitle::kRevision, AttributeTitle::kName,
                                          AttributeTitle::kDescription, AttributeTitle::kCategory};

JsonValue DescribeProperty(const UString& name, const UString& value)
{
    return JsonValue::Object({{"name", name}, {"value", value}});
}

JsonValue DescribeContext(const ContextInfo& context)
{
    return JsonValue::Object({{"collaborationSpaceId", context.GetCollaborationSpaceId()},
                              {"containerId", context.GetContainerId()},
                              {"containerType", context.GetContainerType()}});
}

JsonValue DescribeOwnContext(const ISaveInput& part)
{
    const FilePtr file = part.GetFileIdentifier();
    const ContextPtr contextInfoPtr = file ? file->GetContextInfo() : nullptr;
    return QUOR_ALWAYS(!contextInfoPtr.isNull()) ? DescribeContext(*contextInfoPtr) : JsonValue();
}

/// The state that the save builds on, by which the connector notices that someone else has saved meanwhile.
void SetBase(JsonValue& description, const Model::DocumentIdentifier& document)
{
    description.Set("revUrn", document.GetRevisionUrn());
    description.Set("revStamp", document.GetRevisionConsistencyStamp());
    description.Set("docUrn", document.GetDocumentUrn());
    description.Set("docStamp", document.GetDocumentConsistencyStamp());
}

JsonValue DescribeDesignProperties(const DesignSaveObject& design)
{
    JsonValue properties;
    SetUnlessEmpty(properties, "number", design.GetPartNumber());
    SetUnlessEmpty(properties, "revid", design.GetRevision());
    SetUnlessEmpty(properties, "name", design.GetName());
    SetUnlessEmpty(properties, "description", design.GetDescription().value_or(""));
    return properties;
}

JsonValue DescribeAdhocProperties(const DesignSaveObject& design)
{
    JsonValue properties;
    for (const auto& [title, value] : design.GetModifiedAttributes()) {
        if (std::ranges::count(kDesignAttributes, title.str()) == 0) properties.Append(DescribeProperty(title, value));
    }
    return properties;
}

JsonValue DescribeDocumentProperties(const DesignSaveObject& design)
{
    auto properties = JsonValue::Object({{"name", design.GetDatasetName()}, {"filename", design.GetFileName()}});
    SetUnlessEmpty(properties, "category", design.GetObjectType());
    SetUnlessEmpty(properties, "partInfos", design.GetPartInfoFlags());
    SetUnlessEmpty(properties, "releaseString", design.GetReleaseString());
    SetUnlessEmpty(properties, "adhocProperties", DescribeAdhocProperties(design));
    return properties;
}

/// A child or a relation's secondary. Its container is named only where it is not the parent's.
JsonValue DescribeLinkedPart(const UString& partSpec, const ContextPtr& parentContext)
{
    auto info = JsonValue::Object({{"partFileSpec", partSpec}});
    const DocumentPtr document =
        CoreService::GetInstance()->GetDocumentIdentifier(MakeShared<FileIdentifier>(partSpec));
    if (!document) return info;

    info.Set("revUrn", document->GetRevisionUrn());
    const ContextPtr context = document->GetContextInfo();
    if (context && context != parentContext) info.Set("contextInfo", DescribeContext(*context));
    return info;
}

JsonValue DescribeOccurrenceProperties(const TextMap& unordered)
{
    JsonValue properties;
    // Sorted, so that a part's description does not depend on the order of a hash table.
    for (const auto& [name, value] : std::map(unordered.begin(), unordered.end())) {
        properties.Append(DescribeProperty(name, value));
    }
    return properties;
}

JsonValue DescribeChildren(const ISaveInput& part, const ContextPtr& parentContext)
{
    JsonValue children;
    Model::ChildComponentSet described;
    for (const auto& [partSpec, document, properties] : part.GetChildPartInfos()) {
        if (!described.insert(MakeShared<Model::ChildComponent>(partSpec, partSpec, "", properties)).second) continue;

        auto child = JsonValue::Object({{"childPartInfo", DescribeLinkedPart(partSpec, parentContext)}});
        SetUnlessEmpty(child, "occProperties", DescribeOccurrenceProperties(properties));
        children.Append(std::move(child));
    }
    return children;
}

JsonValue DescribeRelations(const ISaveInput& part, const ContextPtr& parentContext)
{
    JsonValue relations;
    for (const auto& [type, info] : part.GetRelationInfos()) {
        if (!Model::PlmRelationDefinition::IsPlmRelationTypeSupported(type)) continue;
        for (const auto& target : info.targets) {
            if (target.partSpec.empty()) continue;
            relations.Append(
                JsonValue::Object({{"relationType", Model::PlmRelationDefinition::GetRelationTypeName(type)},
                                   {"secondaryPartInfo", DescribeLinkedPart(target.partSpec, parentContext)}}));
        }
    }
    return relations;
}

UString CreatePreview(PartTag partTag)
{
    auto* utilities = System::LibraryCallbackRegistrant::GetInterface<Gateway::ILibVekutilsint>();
    if (utilities == nullptr) return {};

    const auto images = utilities->CreatePreviewImages(partTag, kPreviewWidth, kPreviewHeight);
    return images.empty() ? UString() : images.front();
}

JsonValue DescribeAssociatedFile(const ISaveInput::AssociatedFile& file, SaveKind saveKind)
{
    const bool isAuxiliary = file.fileType == FileType::CaeAuxiliary;
    const bool isAttached = isAuxiliary || (file.fileType == FileType::Jt && saveKind == SaveKind::Attachments);

    auto description = JsonValue::Object({{"associateType", isAttached ? "attachedFile" : "relatedFile"}});
    if (isAuxiliary) description.Set("attachmentType", "CAEAuxiliaryRelation");
    description.Set("associatedFile", file.originalFileName);
    return description;
}

JsonValue DescribeAssociatedFiles(const ISaveInput& part)
{
    JsonValue files;
    for (const auto& file : part.GetAssociatedFiles()) {
        if (SaveDescription::CarriesFileType(file.fileType) &&
            CFI_ask_file_exist(file.originalFileName) == CFI_SUCCESS) {
            files.Append(DescribeAssociatedFile(file, part.GetSaveKind()));
        }
    }
    return files;
}

}  // namespace

bool SaveDescription::CarriesFileType(FileType type)
{
    return type == FileType::CaeAuxiliary || type == FileType::Jt || type == FileType::Plot;
}

JsonValue DesignSaveObject::ToJson() const
{
    const ISaveInput& part = *m_saveInput;
    const DocumentPtr document = GetDocumentIdentifier();
    const ContextPtr parentContext = document ? document->GetContextInfo() : GetContextInfo();

    auto description = JsonValue::Object({{"partFileSpec", GetFilePath()}});
    SetUnlessEmpty(description, "contextInfo", DescribeOwnContext(part));
    // In a save-as or a revise the document is still the source, which must not change.
    if (document && part.GetSaveKind() != SaveKind::SaveAs) {
        SetBase(description, Model::DocumentIdentifier::From(document));
    }
    SetUnlessEmpty(description, "designProperties", DescribeDesignProperties(*this));
    description.Set("documentProperties", DescribeDocumentProperties(*this));
    SetUnlessEmpty(description, "children", DescribeChildren(part, parentContext));
    SetUnlessEmpty(description, "relationInfos", DescribeRelations(part, parentContext));
    SetUnlessEmpty(description, "previewImage", CreatePreview(part.GetPartTag()));
    SetUnlessEmpty(description, "associatedFiles", DescribeAssociatedFiles(part));
    return description;
}

}  // namespace Quor::Cirrel::Services
