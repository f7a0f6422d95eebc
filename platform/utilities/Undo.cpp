/*
 * Journals copies of raw memory ranges and writes them back on undo, which then empties the
 * journal.
 */
#include <algorithm>
#include <ranges>

#include "platform/system/Immortal.h"
#include "platform/utilities/Attributes.h"

namespace Quor {
namespace {

struct SavedBytes {
    std::byte* address;
    std::vector<std::byte> bytes;
};

std::vector<SavedBytes>& Journal()
{
    return Immortal<std::vector<SavedBytes>>();
}

}  // namespace

void UNDO_save_bytes(void* address, std::size_t size)
{
    auto* const first = static_cast<std::byte*>(address);
    Journal().push_back({first, {first, first + size}});
}

void UNDO_undo()
{
    // Newest first: if an address was saved holding 1 and later holding 2, the 1 is written last
    // and stays.
    for (const SavedBytes& saved : std::views::reverse(Journal())) {
        std::ranges::copy(saved.bytes, saved.address);
    }
    UNDO_forget();
}

void UNDO_forget()
{
    Journal().clear();
}

}  // namespace Quor
