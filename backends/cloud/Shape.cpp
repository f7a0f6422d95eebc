/*
 * Checks a JSON value against a shape by walking both together. RequireShape handles arrays and
 * plain values and leaves objects to RequireMembers, which calls it back for each member. The
 * place grows on the way down, as in "x.items[].urn", and the first mismatch ends the walk with a
 * Refusal.
 */
#include "backends/cloud/Shape.h"

#include <algorithm>

#include "backends/cloud/Refusal.h"

namespace LocalCloud {

namespace {

bool IsOfType(const Json& value, const std::string& type)
{
    if (type == "string") return value.is_string();
    if (type == "name") return value.is_string() && !value.get_ref<const std::string&>().empty();
    if (type == "integer") return value.is_number_integer();
    // An unsigned number above the signed 64-bit range turns negative in this conversion and is
    // refused as well.
    if (type == "count") return value.is_number_integer() && value.get<std::int64_t>() >= 0;
    if (type == "boolean") return value.is_boolean();
    if (type == "strings") {
        return value.is_object() && std::all_of(value.begin(), value.end(), std::mem_fn(&Json::is_string));
    }
    // A type name that is none of the above matches nothing.
    return type.starts_with('=') && value == type.substr(1);
}

void RequireMembers(const Json& object, const Json& shape, const std::string& place)
{
    for (const auto& [key, memberShape] : shape.items()) {
        if (!key.ends_with('?') && !object.contains(key)) {
            throw Refusal(kInvalidRequest, place + '.' + key + " is missing");
        }
    }
    for (const auto& [key, member] : object.items()) {
        // A member is looked up as "key" first, then as "key?". The test below refuses a member
        // literally sent as "key?", which would otherwise match the optional entry's own spelling.
        const auto memberShape = shape.find(shape.contains(key) ? key : key + '?');
        if (memberShape == shape.end() || key.ends_with('?')) {
            throw Refusal(kInvalidRequest, place + '.' + key + " is unknown");
        }
        RequireShape(member, *memberShape, place + '.' + key);
    }
}

}  // namespace

void RequireShape(const Json& value, const Json& shape, const std::string& place)
{
    if (shape.is_object() && value.is_object()) {
        RequireMembers(value, shape, place);
    } else if (shape.is_array() && value.is_array()) {
        for (const Json& element : value) {
            // Only the shape's first element counts, and an empty array fits any array shape.
            RequireShape(element, shape.front(), place + "[]");
        }
    } else if (!shape.is_string() || !IsOfType(value, shape)) {
        throw Refusal(kInvalidRequest, place + " must be " + (shape.is_string() ? shape.dump() : shape.type_name()));
    }
}

}  // namespace LocalCloud
