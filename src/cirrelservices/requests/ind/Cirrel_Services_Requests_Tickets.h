#pragma once

#include "Cirrel_Services_Requests_Transport.h"

// What the requests for an upload ticket and for a download ticket have in common.

namespace Quor::Cirrel::Services::Requests {

/// The list that asks for one ticket, for the version of the document's file that the host knows.
JsonValue MakeTicketInfos(const DocumentPtr& document);

/// The ticket that the response holds under `name`; empty unless it is a success with exactly one result.
UString ReadTicket(const JsonResponse& response, const char* name);

}  // namespace Quor::Cirrel::Services::Requests
