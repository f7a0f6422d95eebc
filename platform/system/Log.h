#pragma once

#include <functional>
#include <source_location>
#include <string_view>

#include "platform/system/UString.h"

// Logging, debug flags and soft assertions. Any thread may call everything here.

namespace Quor {

/// Writes one message to the host's log. Messages of different threads never interleave.
[[gnu::format(printf, 1, 2)]] void ERROR_lprintf(const char* format, ...);

/// Logs a failed soft assertion as one line, with its source position, and returns.
[[gnu::format(printf, 3, 4)]] void ERROR_assertion_failed_with_lprintf(const char* file, int line, const char* format,
                                                                       ...);

/// Whether any debug flag is set.
bool RDEBUG__enabled();
/// 1 when the debug flag is set to `level` or higher, else 0.
int RDEBUG_ask_flag(const char* flag, int level);

namespace System {

[[gnu::format(printf, 1, 2)]] UString Format(const char* format, ...);

/// Receives the log's messages one at a time. It must not log.
using LogSink = std::function<void(std::string_view message)>;

/// Sends the log to `sink`, or to standard error when that is empty. The previous sink is not called afterwards.
void SetLogSink(LogSink sink);

/// Sets a debug flag; level 0 clears it. Flags start as the environment variable QUOR_DEBUG lists them, with commas.
void SetDebugFlag(const char* flag, int level = 1);

inline bool IsDebugFlagSet(const char* flag)
{
    return RDEBUG__enabled() && RDEBUG_ask_flag(flag, 1) == 1;
}

namespace Assertion {

bool Never(bool condition, const char* text, std::source_location where = std::source_location::current());
bool Always(bool condition, const char* text, std::source_location where = std::source_location::current());
/// Logs only while the checking level, the debug flag "Checking", is on.
bool Check(bool condition, const char* text, std::source_location where = std::source_location::current());

}  // namespace Assertion
}  // namespace System
}  // namespace Quor

// Soft assertions: each yields the value of its condition, and logs the condition's text when it is the unexpected one.

/// Logs "Never condition true: <condition>".
#define QUOR_NEVER(...) ::Quor::System::Assertion::Never((__VA_ARGS__), #__VA_ARGS__)
/// Logs "Always condition false: <condition>".
#define QUOR_ALWAYS(...) ::Quor::System::Assertion::Always((__VA_ARGS__), #__VA_ARGS__)
/// Logs the bare condition when it is false and the checking level is on.
#define QUOR_CHECK(...) ::Quor::System::Assertion::Check((__VA_ARGS__), #__VA_ARGS__)
