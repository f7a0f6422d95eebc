#pragma once

#include <utility>

#include "platform/json/Json.h"

namespace Quor::Cirrel::Services {

/// Leaves out an empty text, and an array or object that is still null because nothing was put into it.
inline void SetUnlessEmpty(JSON::JsonValue& object, const char* name, JSON::JsonValue value)
{
    const bool isEmpty = value.IsNull() || (value.IsString() && value.AsString().empty());
    if (!isEmpty) object.Set(name, std::move(value));
}

}  // namespace Quor::Cirrel::Services
