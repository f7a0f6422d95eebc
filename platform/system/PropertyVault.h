#pragma once

#include <mutex>
#include <unordered_map>

#include "platform/system/Immortal.h"
#include "platform/system/Memory.h"
#include "platform/system/UString.h"

namespace Quor::System {

/// Named texts that the host shares with its modules. Any thread may call.
class PropertyVault : public INonTransferable {
public:
    static PropertyVault* GetInstance();

    /// Empty when the vault has no such value.
    UString GetValue(const UString& name) const;
    void SetValue(const UString& name, UString value);

private:
    friend PropertyVault& Immortal<PropertyVault>();

    PropertyVault() = default;

    mutable std::mutex m_mutex;
    std::unordered_map<UString, UString> m_values;
};

}  // namespace Quor::System
