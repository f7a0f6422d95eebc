#pragma once

#include "connector_commands/core/Record.h"

namespace Varnel::Pelk::Xel::SDK::Core::Registration {

/// The reply of `IAppProxy::RegisterClient`.
struct RegisterClientOutput {
    XelString SessionId;

    /// Leaves the id alone when the reply is unreadable or has none.
    void FromJson(const XelString& reply)
    {
        const auto tree = CommandIO::PropertyTree::ReadJson(reply);
        tree.GetRoot().GetChild("SessionId").GetValue(SessionId);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Core::Registration
