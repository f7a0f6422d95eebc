#pragma once

#include "backends/cloud/http/Message.h"

namespace LocalCloud {

/// Answers the requests of a connected socket until it ends or breaks. The caller closes it.
void ServeConnection(int socket, const RequestHandler& handler);

}  // namespace LocalCloud
