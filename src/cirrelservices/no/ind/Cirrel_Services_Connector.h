#pragma once

#include <utility>

#include "Cirrel_Services_ErrorMappingUtils.h"
#include "Cirrel_Services_HostTypes.h"
#include "connector_commands/core/RoundTrip.h"
#include "connector_commands/data_types/Identifiers.h"

// How the services talk to the desktop connector. Calling thread only.

namespace Quor::Cirrel::Services {

namespace Pendra = Varnel::Pelk::Xel::SDK::Pendra;
namespace CommandIO = Pendra::CommandIO;
namespace DataTypes = Pendra::DataTypes;
using Varnel::Pelk::Xel::Core::XelString;

/// The gateway's conversions. Without a gateway both keep the text's UTF-8 form.
XelString ToXelString(const UString& text);
UString ToUString(const XelString& text);

/// Names a design to the connector by its local file.
DataTypes::PendraDesignIdentifier IdentifyByPath(const UString& path);

namespace Connector {

/// The id of the host's session, as every command carries it.
XelString GetSessionId();

/// Sends a command and waits for its reply. Every failure, a missing connector included, shows in the reply's `Errors`.
template <class Input>
typename Input::Output Send(Input input)
{
    return CommandIO::RoundTrip(std::move(input), GetSessionId());
}

/// Sends a command, and files the reply's error records in `errors` too.
template <class Input>
typename Input::Output Send(Input input, ErrorContext context, OperationError& errors)
{
    auto output = Send(std::move(input));
    ErrorMappingUtils::MapPendraErrors(output.Errors, context, errors);
    return output;
}

}  // namespace Connector
}  // namespace Quor::Cirrel::Services
