// How the texts of a back end become a document's fields.

#include <optional>
#include <utility>

#include "platform/model/DocumentState.h"

namespace Quor::Cirrel::Model {
namespace {

constexpr const char* kDescription = "DESIGN_PART_DESC";

/// Nothing for a property that is absent; the empty text for one without values.
std::optional<UString> FirstValue(const PropertyMap& properties, const UString& name)
{
    const auto found = properties.find(name);
    if (found == properties.end()) return std::nullopt;
    return found->second.empty() ? UString() : found->second.front();
}

void Take(const PropertyMap& properties, const UString& name, UString& field)
{
    if (auto value = FirstValue(properties, name)) field = std::move(*value);
}

UString ToChecksum(UString text)
{
    const bool isPlaceholder = text == "PLACEHOLDER_CHECKSUM" || text == "MD5+NOT+PROVIDED+WITH+INPUT";
    return isPlaceholder ? UString() : std::move(text);
}

date_s ToDate(const UString& text)
{
    date_s date;
    return System::Time::FromFormattedString(text, "%Y-%m-%dT%H:%M:%S", date) ? date : null_date;
}

}  // namespace

void DocumentIdentifier::State::TakeRevisionProperties(const PropertyMap& update)
{
    // The connector spells the stamp in two ways. Where it sends both, the second counts.
    Take(update, "ConsistencyStamp", revisionStamp);
    Take(update, "consistencyStamp", revisionStamp);
    Take(update, "DESIGN_PART_NO", number);
    Take(update, "DESIGN_PART_REV", revisionId);
    Take(update, "DESIGN_PART_NAME", name);
    Take(update, "LockedAt", lockInformation.lockedAt);
    Take(update, "LockExpires", lockInformation.lockExpires);
    Take(update, "LockedBy", lockInformation.lockedBy);
}

void DocumentIdentifier::State::TakeDocumentProperties(const PropertyMap& update)
{
    Take(update, "consistencyStamp", documentStamp);
    Take(update, "DESIGN_PART_CATEGORY", category);
    Take(update, "owner", owner);
    if (const auto text = FirstValue(update, "FileCheckSum")) checksum = ToChecksum(*text);
    if (const auto text = FirstValue(update, "lastModifiedDate")) dateModified = ToDate(*text);
}

void DocumentIdentifier::State::TakeDescription()
{
    // Both layers have one, and they arrive in no fixed order.
    description = FirstValue(properties[ObjectType::DesignRevision], kDescription).value_or("");
    if (description.empty()) Take(properties[ObjectType::Document], kDescription, description);
}

PropertyMap DocumentIdentifier::GetProperties(ObjectType type) const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->properties[type];
}

void DocumentIdentifier::SetProperties(ObjectType type, const PropertyMap& properties)
{
    const std::lock_guard lock(m_state->mutex);
    for (const auto& [name, values] : properties) {
        m_state->properties[type][name] = values;
    }

    if (type == ObjectType::DesignRevision) m_state->TakeRevisionProperties(properties);
    if (type == ObjectType::Document) m_state->TakeDocumentProperties(properties);
    if (type != ObjectType::Design && properties.contains(kDescription)) m_state->TakeDescription();
}

void DocumentIdentifier::SetFileCheckSum(UString checksum)
{
    m_state->Write(&State::checksum, ToChecksum(std::move(checksum)));
}

void DocumentIdentifier::SetDateModified(const UString& text)
{
    m_state->Write(&State::dateModified, ToDate(text));
}

}  // namespace Quor::Cirrel::Model
