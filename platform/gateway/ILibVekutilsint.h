#pragma once

#include <cstdint>
#include <vector>

#include "platform/system/Memory.h"
#include "platform/system/UString.h"

namespace Quor::Gateway {

/// The host's part utilities, published with a `System::LibraryCallbackRegistrant` by a host that can draw its parts.
class ILibVekutilsint : public INonTransferable {
public:
    static constexpr const char* kLibraryName = "libvekutilsint";

    /// The part's preview images as texts, the main one first; none when it has no preview.
    virtual std::vector<UString> CreatePreviewImages(std::uint32_t partTag, int width, int height) = 0;
};

}  // namespace Quor::Gateway
