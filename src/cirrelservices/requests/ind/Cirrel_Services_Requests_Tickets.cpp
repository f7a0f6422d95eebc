#include "Cirrel_Services_Requests_Tickets.h"

#include "platform/model/DocumentIdentifier.h"

namespace Quor::Cirrel::Services::Requests {

JsonValue MakeTicketInfos(const DocumentPtr& document)
{
    return JsonValue::Array({JsonValue::Object({
        {"urn", document->GetDocumentUrn()},
        {"consistencyStamp", Model::DocumentIdentifier::From(document).GetDocumentConsistencyStamp()},
    })});
}

UString ReadTicket(const JsonResponse& response, const char* name)
{
    if (response.status != HttpStatus::Ok || response.body.IsNull()) return {};

    JsonValueRef results = response.body["results"];
    if (!QUOR_ALWAYS(results.GetArrayLength() == 1)) return {};

    JsonValueRef ticket = results.GetElement(0)["data"][name];
    return QUOR_ALWAYS(ticket.GetType() == JSON::STRING_TYPE) ? ticket.AsString() : UString();
}

}  // namespace Quor::Cirrel::Services::Requests
