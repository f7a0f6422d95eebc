#pragma once

#include "platform/system/UString.h"

namespace Quor::System {

/// One variable of the process's environment, read anew at every call.
class EnvironmentVariable {
public:
    /// `name` must outlive the object.
    explicit constexpr EnvironmentVariable(const char* name) : m_name(name) {}

    /// Whether the variable exists, with whatever value.
    bool IsSet() const;
    /// Whether it has a value other than "", "0", "false", "no" and "off", in any case.
    bool IsEnabled() const;
    /// Its value; empty when it is not set.
    UString GetValue() const;

private:
    const char* m_name;
};

}  // namespace Quor::System
