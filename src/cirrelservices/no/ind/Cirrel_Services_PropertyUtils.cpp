#include "Cirrel_Services_PropertyUtils.h"

namespace Quor::Cirrel::Services {

UString FindFirstValue(const Cloud::PropertyResult& properties, ObjectType type,
                       std::initializer_list<const char*> names)
{
    const auto object = properties.find(type);
    if (object == properties.end()) return {};

    for (const char* name : names) {
        const auto property = object->second.find(name);
        if (property != object->second.end()) return property->second.empty() ? UString() : property->second.front();
    }
    return {};
}

TextMap ConvertChildProperties(const std::vector<DataTypes::PendraProperty>& properties)
{
    TextMap values;
    for (const auto& property : properties) {
        values.try_emplace(ToUString(property.Name),
                           property.PropertyValues.empty() ? UString() : ToUString(property.PropertyValues.front()));
    }
    return values;
}

}  // namespace Quor::Cirrel::Services
