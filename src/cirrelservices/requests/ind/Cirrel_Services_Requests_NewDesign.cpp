#include "Cirrel_Services_Requests_NewDesign.h"

#include "Cirrel_Services_JsonUtils.h"
#include "platform/model/DocumentIdentifier.h"
#include "platform/model/DocumentManager.h"

namespace Quor::Cirrel::Services::Requests::NewDesign {
namespace {

using JSON::JsonValue;
using JSON::JsonValueRef;
using Model::DocumentIdentifier;

void FillRevision(DocumentIdentifier& document, const DesignSaveObject& design, JsonValueRef revision)
{
    document.SetRevisionConsistencyStamp(revision["consistencyStamp"].AsString());
    document.SetNumber(design.GetPartNumber());
    document.SetRevisionId(design.GetRevision());
    document.SetName(design.GetName());
    if (const auto description = design.GetDescription()) document.SetDescription(*description);
}

void FillMaster(DocumentIdentifier& document, const DesignSaveObject& design, JsonValueRef attachment)
{
    JsonValueRef properties = attachment["properties"];
    document.SetDocumentConsistencyStamp(attachment["consistencyStamp"].AsString());
    document.SetDatasetName(design.GetDatasetName());
    document.SetOwner(properties["owner"].AsString());
    // A save-as does not ask for the category back.
    document.SetCategory(properties.HasMember("category") ? properties["category"].AsString() : design.GetObjectType());
    document.SetDateModified(properties["lastModifiedDate"].AsString());
    document.SetAttachmentType(attachment["attachmentType"].AsString());
    document.SetTypeName(attachment["typeName"].AsString());
}

}  // namespace

JsonValue DescribeRevision(const DesignSaveObject& design)
{
    JsonValue properties = JsonValue::Object();
    SetUnlessEmpty(properties, "number", design.GetPartNumber());
    properties.Set("revid", design.GetRevision());
    properties.Set("name", design.GetName());
    if (const auto description = design.GetDescription()) properties.Set("description", *description);
    return properties;
}

JsonValue DescribeMaster(const DesignSaveObject& design, JsonValue properties)
{
    SetUnlessEmpty(properties, "category", design.GetObjectType());
    SetUnlessEmpty(properties, "partInfos", design.GetPartInfoFlags());
    SetUnlessEmpty(properties, "releaseString", design.GetReleaseString());
    return properties;
}

DocumentPtr RegisterDocument(DesignSaveObject& design, const ContextPtr& context, const UString& path,
                             JsonValueRef data)
{
    JsonValueRef attachments = data["attachments"];
    if (QUOR_NEVER(attachments.GetType() != JSON::ARRAY_TYPE || attachments.GetArrayLength() == 0)) return nullptr;

    JsonValueRef master = attachments.GetElement(0);
    DocumentPtr document = Session::DocumentManager::GetInstance()->AddDocumentIdentifier(
        data["revision"]["urn"].AsString(), FileIdentifier(context, master["urn"].AsString(), path));
    if (document.isNull()) return nullptr;

    FillRevision(DocumentIdentifier::From(document), design, data["revision"]);
    FillMaster(DocumentIdentifier::From(document), design, master);
    design.SetUploadTicket(master["uploadTicket"].AsString());
    return document;
}

}  // namespace Quor::Cirrel::Services::Requests::NewDesign
