#include "platform/model/DocumentDescriptions.h"

namespace Quor::Cirrel::Model {
namespace {

template <class Setter>
void Take(JSON::JsonValueRef member, DocumentIdentifier& document, Setter setter)
{
    if (member.IsString()) (document.*setter)(member.AsString());
}

template <class Setter>
void Take(const PropertyMap& properties, const UString& name, DocumentIdentifier& document, Setter setter)
{
    const auto found = properties.find(name);
    if (found != properties.end() && !found->second.empty()) (document.*setter)(found->second.front());
}

}  // namespace

void DescribeRevision(DocumentIdentifier& document, JSON::JsonValueRef revision)
{
    Take(revision["consistencyStamp"], document, &DocumentIdentifier::SetRevisionConsistencyStamp);

    JSON::JsonValueRef properties = revision["properties"];
    Take(properties["number"], document, &DocumentIdentifier::SetNumber);
    Take(properties["revid"], document, &DocumentIdentifier::SetRevisionId);
    Take(properties["name"], document, &DocumentIdentifier::SetName);
    Take(properties["description"], document, &DocumentIdentifier::SetDescription);

    if (JSON::JsonValueRef lock = revision["lockInfo"]; lock.HasMember("lockedBy")) {
        document.SetLockInformation(
            {lock["lockedAt"].AsString(), lock["lockExpires"].AsString(), lock["lockedBy"].AsString()});
    }
}

void DescribeAttachment(DocumentIdentifier& document, JSON::JsonValueRef attachment)
{
    Take(attachment["consistencyStamp"], document, &DocumentIdentifier::SetDocumentConsistencyStamp);
    Take(attachment["attachmentType"], document, &DocumentIdentifier::SetAttachmentType);
    Take(attachment["typeName"], document, &DocumentIdentifier::SetTypeName);
    Take(attachment["downloadTicket"], document, &DocumentIdentifier::SetDownloadTicket);

    JSON::JsonValueRef properties = attachment["properties"];
    Take(properties["name"], document, &DocumentIdentifier::SetDatasetName);
    Take(properties["owner"], document, &DocumentIdentifier::SetOwner);
    Take(properties["category"], document, &DocumentIdentifier::SetCategory);
    Take(properties["lastModifiedDate"], document, &DocumentIdentifier::SetDateModified);
    Take(properties["md5"], document, &DocumentIdentifier::SetFileCheckSum);
    if (JSON::JsonValueRef length = properties["length"]; length.GetType() == JSON::INTEGER_TYPE) {
        document.SetFileSize(length.AsInteger());
    }
}

void DescribeAssociatedDocument(DocumentIdentifier& document, const PropertyMap& properties)
{
    document.SetProperties(ObjectType::Document, properties);
    Take(properties, "AttachmentType", document, &DocumentIdentifier::SetAttachmentType);
    Take(properties, "DatasetType", document, &DocumentIdentifier::SetTypeName);
}

}  // namespace Quor::Cirrel::Model
