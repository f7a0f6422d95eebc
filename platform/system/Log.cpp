#include "platform/system/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "platform/system/EnvironmentVariable.h"
#include "platform/system/Immortal.h"

namespace Quor {
namespace {

struct Log {
    std::mutex mutex;
    System::LogSink sink;
};

class DebugFlags {
public:
    DebugFlags()
    {
        for (const UString& flag : System::EnvironmentVariable("QUOR_DEBUG").GetValue().split(',')) {
            if (!flag.empty()) Set(flag.str(), 1);
        }
    }

    void Set(const std::string& flag, int level)
    {
        const std::lock_guard lock(m_mutex);
        m_levels.erase(flag);
        if (level > 0) m_levels.emplace(flag, level);
        m_anySet = !m_levels.empty();
    }

    bool Reaches(std::string_view flag, int level) const
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_levels.find(flag);
        return found != m_levels.end() && found->second >= level;
    }

    bool AnySet() const { return m_anySet; }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, int, std::less<>> m_levels;
    std::atomic<bool> m_anySet = false;  ///< Spares every trace statement the lock.
};

[[gnu::format(printf, 1, 0)]] std::string FormatList(const char* format, std::va_list arguments)
{
    std::va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);
    if (length < 0) return format;

    std::string text(length, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

void Write(const std::string& message)
{
    auto& log = Immortal<Log>();
    const std::lock_guard lock(log.mutex);
    if (log.sink) {
        log.sink(message);
    } else {
        std::fprintf(stderr, "%s%s", message.c_str(), message.ends_with('\n') ? "" : "\n");
    }
}

void ReportCondition(const char* prefix, const char* text, const std::source_location& where)
{
    ERROR_assertion_failed_with_lprintf(where.file_name(), static_cast<int>(where.line()), "%s%s", prefix, text);
}

}  // namespace

void ERROR_lprintf(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const std::string message = FormatList(format, arguments);
    va_end(arguments);
    Write(message);
}

void ERROR_assertion_failed_with_lprintf(const char* file, int line, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::string message = FormatList(format, arguments);
    va_end(arguments);
    if (message.ends_with('\n')) message.pop_back();
    ERROR_lprintf("%s:%d: Assertion failed: %s\n", file, line, message.c_str());
}

bool RDEBUG__enabled()
{
    return Immortal<DebugFlags>().AnySet();
}

int RDEBUG_ask_flag(const char* flag, int level)
{
    return Immortal<DebugFlags>().Reaches(flag, level) ? 1 : 0;
}

namespace System {

UString Format(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = FormatList(format, arguments);
    va_end(arguments);
    return text;
}

void SetLogSink(LogSink sink)
{
    auto& log = Immortal<Log>();
    const std::lock_guard lock(log.mutex);
    log.sink.swap(sink);
}

void SetDebugFlag(const char* flag, int level)
{
    Immortal<DebugFlags>().Set(flag, level);
}

bool Assertion::Never(bool condition, const char* text, std::source_location where)
{
    if (condition) ReportCondition("Never condition true: ", text, where);
    return condition;
}

bool Assertion::Always(bool condition, const char* text, std::source_location where)
{
    if (!condition) ReportCondition("Always condition false: ", text, where);
    return condition;
}

bool Assertion::Check(bool condition, const char* text, std::source_location where)
{
    if (!condition && IsDebugFlagSet("Checking")) ReportCondition("", text, where);
    return condition;
}

}  // namespace System
}  // namespace Quor
