/*
 * Finds a request header by scanning the list, where the first name that matches wins.
 */
#include "backends/cloud/http/Message.h"

#include <strings.h>

namespace LocalCloud {

std::string RequestHead::Header(const std::string& name) const
{
    for (const auto& [sentName, value] : headers) {
        if (::strcasecmp(sentName.c_str(), name.c_str()) == 0) return value;
    }
    return {};
}

}  // namespace LocalCloud
