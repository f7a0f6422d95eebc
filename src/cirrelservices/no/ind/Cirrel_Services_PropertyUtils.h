#pragma once

#include <initializer_list>

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/DocumentServices.h"

namespace Quor::Cirrel::Services {

/// The first value of the first of these properties that the object has; empty when there is no such value.
UString FindFirstValue(const Cloud::PropertyResult& properties, ObjectType type,
                       std::initializer_list<const char*> names);

}  // namespace Quor::Cirrel::Services
