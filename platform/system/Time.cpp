#include "platform/system/Time.h"

#include <atomic>
#include <iomanip>
#include <locale>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/system/Immortal.h"

namespace Quor {
namespace {

constexpr int kTmBaseYear = 1900;

class SystemClock : public System::Time::IClock {
public:
    std::chrono::steady_clock::time_point Now() override { return std::chrono::steady_clock::now(); }
    void Sleep(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

std::atomic<System::Time::IClock*> g_replacementClock = nullptr;

/// The C library reloads the process's time zone in the course of a conversion.
struct TimeZoneMutex : std::mutex {};

std::tm ToTm(const date_s& date)
{
    return {.tm_sec = date.second,
            .tm_min = date.minute,
            .tm_hour = date.hour,
            .tm_mday = date.day,
            .tm_mon = date.month - 1,
            .tm_year = date.year - kTmBaseYear,
            .tm_isdst = -1};
}

date_s ToDate(const std::tm& time)
{
    return {time.tm_year + kTmBaseYear, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec};
}

bool IsInCalendar(const date_s& date)
{
    return (std::chrono::year(date.year) / date.month / date.day).ok();
}

}  // namespace

std::time_t CLOCK_date_to_time(const date_s& localDate)
{
    if (localDate == null_date) return 0;
    std::tm local = ToTm(localDate);
    const std::lock_guard lock(Immortal<TimeZoneMutex>());
    return std::mktime(&local);
}

std::int64_t CLOCK_date_to_time64(const date_s& localDate)
{
    return CLOCK_date_to_time(localDate);
}

namespace System::Time {

bool FromFormattedString(const UString& text, const char* format, date_s& date)
{
    std::tm fields{.tm_mday = 1};
    if (strptime(text.utf8_str(), format, &fields) == nullptr || !IsInCalendar(ToDate(fields))) return false;
    date = ToDate(fields);
    return true;
}

date_s UTCToLocal(const date_s& utcDate)
{
    if (utcDate == null_date) return null_date;
    std::tm fields = ToTm(utcDate);
    const std::lock_guard lock(Immortal<TimeZoneMutex>());
    tzset();
    const std::time_t moment = timegm(&fields);
    return localtime_r(&moment, &fields) != nullptr ? ToDate(fields) : null_date;
}

UString GetStandardTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    std::ostringstream text;
    text.imbue(std::locale::classic());  // HTTP wants the English names, whatever the user's language.

    const std::lock_guard lock(Immortal<TimeZoneMutex>());
    text << std::put_time(gmtime_r(&now, &utc), "%a, %d %b %Y %H:%M:%S GMT");
    return text.str();
}

IClock& GetClock()
{
    IClock* const replacement = g_replacementClock;
    return replacement != nullptr ? *replacement : Immortal<SystemClock>();
}

void SetClock(IClock* clock)
{
    g_replacementClock = clock;
}

}  // namespace System::Time
}  // namespace Quor
