#include "platform/data_management/OperationError.h"

#include <algorithm>
#include <utility>

#include "platform/system/Error.h"
#include "platform/system/Log.h"

namespace Quor::DataManagement {
namespace {

bool HasSeverity(const std::vector<ErrorValue>& values, Severity severity)
{
    return std::ranges::any_of(values, [severity](const ErrorValue& value) {
        return severity == Severity::Any || value.severity == severity;
    });
}

}  // namespace

void OperationError::AddError(const UString& key, ErrorValue value)
{
    m_errors[key].push_back(std::move(value));
}

void OperationError::MergeIn(const OperationError& other)
{
    if (&other == this) return;
    for (const auto& [key, values] : other.m_errors) {
        auto& own = m_errors[key];
        own.insert(own.end(), values.begin(), values.end());
    }
}

std::vector<ErrorValue> OperationError::TakeErrors(const UString& key)
{
    auto node = m_errors.extract(key);
    return node ? std::move(node.mapped()) : std::vector<ErrorValue>();
}

void OperationError::Clear()
{
    m_errors.clear();
}

bool OperationError::HasAnyErrors(Severity severity) const
{
    return std::ranges::any_of(m_errors, [severity](const auto& entry) { return HasSeverity(entry.second, severity); });
}

std::vector<ErrorValue> OperationError::GetErrors(const UString& key) const
{
    const auto found = m_errors.find(key);
    return found != m_errors.end() ? found->second : std::vector<ErrorValue>();
}

std::vector<UString> OperationError::GetErrorStringIdentifiers(Severity severity) const
{
    std::vector<UString> keys;
    for (const auto& [key, values] : m_errors) {
        if (HasSeverity(values, severity)) keys.push_back(key);
    }
    return keys;
}

UString OperationError::ToString() const
{
    UString text;
    for (const auto& [key, values] : m_errors) {
        for (const ErrorValue& value : values) {
            const UString message = value.message.empty() ? ERROR_decode(value.code) : value.message;
            text += System::Format("%s: %s (%d)\n", key.utf8_str(), message.utf8_str(), value.code);
        }
    }
    return text;
}

}  // namespace Quor::DataManagement
