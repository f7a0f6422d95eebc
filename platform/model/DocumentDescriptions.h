#pragma once

#include "platform/json/Json.h"
#include "platform/model/DocumentIdentifier.h"

// Fill a document from a back end's description of it. What the description lacks stays as it is.

namespace Quor::Cirrel::Model {

/// From the REST back end.
void DescribeRevision(DocumentIdentifier& document, JSON::JsonValueRef revision);
void DescribeAttachment(DocumentIdentifier& document, JSON::JsonValueRef attachment);

/// From the connector.
void DescribeAssociatedDocument(DocumentIdentifier& document, const PropertyMap& properties);

}  // namespace Quor::Cirrel::Model
