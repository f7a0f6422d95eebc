#pragma once

#include <initializer_list>
#include <vector>

#include "Cirrel_Services_Connector.h"
#include "connector_commands/data_types/Properties.h"
#include "platform/data_management/DocumentServices.h"

namespace Quor::Cirrel::Services {

/// The first value of the first of these properties that the object has; empty when there is no such value.
UString FindFirstValue(const Cloud::PropertyResult& properties, ObjectType type,
                       std::initializer_list<const char*> names);

/// The first value of each property of an occurrence or a relation. Of two with one name, the first counts.
TextMap ConvertChildProperties(const std::vector<DataTypes::PendraProperty>& properties);

}  // namespace Quor::Cirrel::Services
