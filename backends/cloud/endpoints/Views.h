#pragma once

#include "backends/cloud/endpoints/Endpoint.h"

// How the model appears in replies. `names` lists the properties asked for; those that an object lacks are left out.
namespace LocalCloud {

Json RevisionView(const Design& design, const Json& names);
Json OccurrenceView(const Child& child, const Json& names);
/// The file with a new download ticket, if `withTicket`.
Json ReadView(const Call& call, const File& file, const Json& names, bool withTicket);
/// A file that a request created or changed: with what its "outputProperties" and "outputAdhocProperties" ask for,
/// and with a new upload ticket if `fileInput` has a "ticketInfo".
Json WrittenView(const Call& call, const File& file, const Json& fileInput);

}  // namespace LocalCloud
