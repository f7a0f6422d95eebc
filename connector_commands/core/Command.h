#pragma once

#include <cstdint>
#include <vector>

#include "connector_commands/core/Record.h"
#include "connector_commands/errors/ErrorInfo.h"

// What all requests and replies share. Inputs and outputs are plain values: a sender names the fields it needs,
// `PendraGetChildrenInput{.Identifier = path}`, and `RoundTrip` fills the envelope.

namespace Varnel::Pelk::Xel::SDK::Core::CommandIO {

struct CommandInputBase {
    XelString Command;
    XelString SessionId;

    static void Fields(auto& self, auto& field)
    {
        field("Command", self.Command);
        field("SessionId", self.SessionId);
    }
};

struct VersionedCommandInputBase : CommandInputBase {
    /// A command of another version declares its own.
    static constexpr std::int32_t kVersion = 1;
    std::int32_t Version = 0;

    static void Fields(auto& self, auto& field)
    {
        CommandInputBase::Fields(self, field);
        field("Version", self.Version);
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Core::CommandIO

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO {

using Core::CommandIO::CommandInputBase;
using Core::CommandIO::FieldReader;
using Core::CommandIO::FieldWriter;
using Core::CommandIO::PropertyNode;
using Core::CommandIO::PropertyTree;
using Core::CommandIO::VersionedCommandInputBase;

/// Base of the input `Self`, which is answered by a `Reply`. `Self` declares its command word as `kCommand`, and
/// `Fields` when it has any.
template <class Self, class Reply, class Envelope = VersionedCommandInputBase>
struct Input : Envelope {
    using Output = Reply;

    static void Fields(auto& /*self*/, auto& /*field*/) {}

    /// The request: the envelope, then the input's own keys. Empty when one of its texts is not UTF-8.
    XelString ToJson() const
    {
        PropertyTree request = PropertyTree::CreateEmpty();
        FieldWriter writer(request);
        Envelope::Fields(*this, writer);
        Self::Fields(static_cast<const Self&>(*this), writer);
        return request.ToJson().value_or(XelString());
    }
};

/// A reply that holds nothing but error records, and the base of all others.
struct CommandOutputBase {
    /// In reply order; empty on success.
    std::vector<Error::ErrorInfo> Errors;

    /// Reads what can be read of `reply`. Returns whether `Errors` can be trusted to tell success from failure: the
    /// text is empty, or an object whose "Errors" is an array, null or missing.
    bool FromJson(const XelString& reply);

protected:
    /// `FromJson` for a reply that the caller has parsed into `root`.
    bool ReadErrors(const XelString& reply, PropertyNode root);
};

/// Base of the output `Self`, which declares `Fields`.
template <class Self>
struct Output : CommandOutputBase {
    /// As the base's, and reads the output's own keys too.
    bool FromJson(const XelString& reply)
    {
        const PropertyTree tree = PropertyTree::ReadJson(reply);
        const FieldReader reader(tree.GetRoot());
        Self::Fields(static_cast<Self&>(*this), reader);
        return ReadErrors(reply, tree.GetRoot());
    }
};

}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO
