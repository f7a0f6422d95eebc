/*
 * Reads a variable of the process's environment and tells whether its value means on or off.
 */
#include "platform/system/EnvironmentVariable.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace Quor::System {

bool EnvironmentVariable::IsSet() const
{
    return std::getenv(m_name) != nullptr;
}

bool EnvironmentVariable::IsEnabled() const
{
    static constexpr std::array<std::string_view, 5> kOffValues{"", "0", "false", "no", "off"};
    // Any value not listed counts as on, even "2" or "disabled".
    return std::ranges::find(kOffValues, GetValue().to_lower().str()) == kOffValues.end();
}

UString EnvironmentVariable::GetValue() const
{
    return UString::from_locale(std::getenv(m_name));
}

}  // namespace Quor::System
