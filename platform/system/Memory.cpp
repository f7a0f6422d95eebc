#include "platform/system/Memory.h"

namespace Quor {

INonTransferable::~INonTransferable() = default;

std::shared_ptr<INonTransferable> Memory::Share(std::unique_ptr<INonTransferable> object)
{
    return object;
}

}  // namespace Quor
