// Dates and times: TDateTime counts days since 1899-12-30, the fraction being the time
// of day. The time of day comes from one clock that tests (and the clocks of later
// components under test) can replace with SetClockForTesting.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vcl {

using TDateTime = double;

inline constexpr int HoursPerDay = 24;
inline constexpr int MinsPerDay = 24 * 60;
inline constexpr int SecsPerDay = 24 * 60 * 60;
inline constexpr int MSecsPerDay = 24 * 60 * 60 * 1000;

// Separators, formats and names used by FormatDateTime, DateToStr and TimeToStr.
struct DateTimeSettings {
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "M/d/yyyy";
    std::string LongDateFormat = "dddd, MMMM d, yyyy";
    std::string ShortTimeFormat = "h:mm AMPM";
    std::string LongTimeFormat = "h:mm:ss AMPM";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::array<std::string, 12> ShortMonthNames { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
        "Aug", "Sep", "Oct", "Nov", "Dec" };
    std::array<std::string, 12> LongMonthNames { "January", "February", "March", "April", "May",
        "June", "July", "August", "September", "October", "November", "December" };
    std::array<std::string, 7> ShortDayNames { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    std::array<std::string, 7> LongDayNames { "Sunday", "Monday", "Tuesday", "Wednesday",
        "Thursday", "Friday", "Saturday" };
};

// The process-wide settings (read and changed in the main thread).
DateTimeSettings& DefaultDateTimeSettings();

// Raise EConvertError "Invalid argument to date encode" / "... time encode".
TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day);
void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec);
bool IsLeapYear(int Year);
int DaysInMonth(int Year, int Month);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime Date);

// The current local date and time, through the replaceable clock.
TDateTime Now();
TDateTime Date();
TDateTime Time();
// Replaces the clock; an empty function restores the system clock. Thread-safe.
void SetClockForTesting(std::function<TDateTime()> clock);

// The classic format letters: c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy
// h hh n nn s ss z zzz t tt am/pm a/p ampm / : and quoted text. "m" right after an
// hour means minutes; an am/pm, a/p or ampm after the hour gives a 12-hour clock.
std::string FormatDateTime(std::string_view Format, TDateTime DateTime);
std::string FormatDateTime(
    std::string_view Format, TDateTime DateTime, const DateTimeSettings& Settings);
std::string DateToStr(TDateTime Date);
std::string TimeToStr(TDateTime Time);
std::string DateTimeToStr(TDateTime DateTime);

} // namespace vcl
