#pragma once

#include "backends/cloud/Request.h"

namespace LocalCloud {

/// Throws Refusal, naming the place, unless `value` has the given shape. A shape is itself JSON:
///
///     {"key": shape, "key?": shape}   an object with these members and no others; "?" marks an optional one
///     [shape]                         an array of such elements
///     "string", "name"                any text; a text that is not empty
///     "=Master"                       exactly the text after "="
///     "integer", "count"              any integer; one that is not negative
///     "boolean", "strings"            true or false; an object whose members are all texts
void RequireShape(const Json& value, const Json& shape, const std::string& place);

}  // namespace LocalCloud
