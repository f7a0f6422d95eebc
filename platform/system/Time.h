#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <ctime>

#include "platform/system/Memory.h"
#include "platform/system/UString.h"

// Dates, timers and the clock. Any thread may call.

namespace Quor {

/// A calendar date and a time of day. Whether it is UTC or local time is up to its user.
struct date_s {
    int year = 0;
    int month = 0;  ///< From 1.
    int day = 0;    ///< From 1.
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend auto operator<=>(const date_s&, const date_s&) = default;
};

inline constexpr date_s null_date{};

/// The seconds since the epoch of a date in local time; 0 for the null date.
std::time_t CLOCK_date_to_time(const date_s& localDate);
std::int64_t CLOCK_date_to_time64(const date_s& localDate);

namespace System::Time {

/// Reads the start of `text` with a `strptime` format. On failure it returns false and leaves `date` as it was.
bool FromFormattedString(const UString& text, const char* format, date_s& date);

/// The null date stays the null date.
date_s UTCToLocal(const date_s& utcDate);

/// The present moment as an HTTP date: "Sat, 26 Dec 2026 16:00:00 GMT".
UString GetStandardTimestamp();

/// The source of all sleeps and timers. It is called from any thread.
class IClock : public INonTransferable {
public:
    virtual std::chrono::steady_clock::time_point Now() = 0;
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

IClock& GetClock();
/// Puts `clock`, which the caller keeps alive, in the place of the system's; null brings that back.
void SetClock(IClock* clock);

/// Measures the time since its construction.
class Timer {
public:
    std::chrono::duration<double> Elapsed() const { return GetClock().Now() - m_start; }

private:
    std::chrono::steady_clock::time_point m_start = GetClock().Now();
};

}  // namespace System::Time
}  // namespace Quor
