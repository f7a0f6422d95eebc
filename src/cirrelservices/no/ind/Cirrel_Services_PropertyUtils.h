#pragma once

#include <initializer_list>
#include <vector>

#include "Cirrel_Services_Connector.h"
#include "connector_commands/data_types/Properties.h"
#include "platform/data_management/DocumentServices.h"

namespace Quor::Cirrel::Services {

/// The first value of the first of these properties that is there; empty when there is no such value.
UString FindFirstValue(const PropertyMap& properties, std::initializer_list<const char*> names);
/// The same, among the properties of one object type.
UString FindFirstValue(const Cloud::PropertyResult& properties, ObjectType type,
                       std::initializer_list<const char*> names);

/// The first value of each property, empty where it has none. Of two with one name, the first counts.
TextMap ConvertChildProperties(const std::vector<DataTypes::PendraProperty>& properties);

}  // namespace Quor::Cirrel::Services
