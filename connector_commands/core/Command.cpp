/*
 * Reads the error records of a reply and decides whether they can be relied on.
 */
#include "connector_commands/core/Command.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO {

bool CommandOutputBase::FromJson(const XelString& reply)
{
    // The parsed tree is a temporary that lives until `ReadErrors` returns, so the node stays
    // usable throughout.
    return ReadErrors(reply, PropertyTree::ReadJson(reply).GetRoot());
}

bool CommandOutputBase::ReadErrors(const XelString& reply, PropertyNode root)
{
    constexpr auto kKey = "Errors";
    if (!root.IsObject()) return reply.IsEmpty();
    FieldReader{root}(kKey, Errors);
    const PropertyNode errors = root.GetChild(kKey);
    return errors.IsArray() || !errors.HasData();
}

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO
