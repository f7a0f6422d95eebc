#include "Cirrel_Services_PropertyUtils.h"

namespace Quor::Cirrel::Services {

UString FindFirstValue(const PropertyMap& properties, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const auto property = properties.find(name);
        if (property != properties.end()) return property->second.empty() ? UString() : property->second.front();
    }
    return {};
}

UString FindFirstValue(const Cloud::PropertyResult& properties, ObjectType type,
                       std::initializer_list<const char*> names)
{
    const auto object = properties.find(type);
    return object != properties.end() ? FindFirstValue(object->second, names) : UString();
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
