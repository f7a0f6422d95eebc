#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/system/Memory.h"

namespace Testing {

/// Sets an environment variable while it lives, or removes it when given `std::nullopt`. No other thread may read the
/// environment while the object is made or destroyed.
class ScopedEnvironment : public Quor::INonTransferable {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value) : m_name(std::move(name))
    {
        if (const char* previous = std::getenv(m_name.c_str())) m_previous = previous;
        Apply(value);
    }
    ~ScopedEnvironment() override { Apply(m_previous); }

private:
    void Apply(const std::optional<std::string>& value) const
    {
        if (value) {
            setenv(m_name.c_str(), value->c_str(), /*replace=*/1);
        } else {
            unsetenv(m_name.c_str());
        }
    }

    std::string m_name;
    std::optional<std::string> m_previous;
};

}  // namespace Testing
