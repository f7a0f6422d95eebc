/*
 * Lists which kinds a part has as plain numbers, and supplies a fixed release text.
 */
#include "platform/data_management/ISaveInput.h"

namespace Quor::DataManagement::Utils {

std::vector<std::uint32_t> GetPartInfoFlags(const IPartObject::PartApplicationInfoMap& infos)
{
    std::vector<std::uint32_t> flags;
    // The map iterates by key: Drawing and Assembly present give 7, 19.
    for (const auto& [info, state] : infos) {
        if (state == IPartObject::PartApplicationInfoState::Present) flags.push_back(static_cast<std::uint32_t>(info));
    }
    return flags;
}

UString GetCurrentReleaseString()
{
    return "Quor 1.0";
}

}  // namespace Quor::DataManagement::Utils
