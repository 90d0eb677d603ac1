/*
 * Converts between calendar fields, text and TDateTime, a floating-point count of days whose
 * fraction is the time of day and whose day 0 is 1899-12-30. Encoding checks its arguments and
 * throws EConvertError; decoding and formatting go through split, which cuts a value into whole
 * days and milliseconds. The current time comes from the system clock or from a replacement
 * function guarded by a mutex. Formatting walks a pattern letter by letter and calls itself for
 * the letters that stand for a whole format from the settings.
 */
#include "foundation/vcl/util/datetime.h"

#include <cmath>
#include <ctime>
#include <mutex>

#include "foundation/vcl/core/exceptions.h"

namespace vcl {

namespace {

// Days from 0001-01-01 to 1899-12-31.
constexpr long long kDateDelta = 693594;

// Guards clockFn. Both are function-local statics, so they exist on first use, even during the
// start-up of other files.
std::mutex& clockMutex()
{
    static std::mutex m;
    return m;
}
std::function<TDateTime()>& clockFn()
{
    static std::function<TDateTime()> f;
    return f;
}

TDateTime systemNow()
{
    timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    time_t secs = ts.tv_sec;
    tm local {};
    localtime_r(&secs, &local);
    // tm counts years from 1900 and months from 0. A leap second arrives as 60, which EncodeTime
    // would reject, so it is held at 59.
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)
        + EncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
            int(ts.tv_nsec / 1000000));
}

// Whole days and milliseconds of the day; a negative TDateTime keeps its time of
// day as the positive fraction (-1.25 is 1899-12-29 06:00).
void split(TDateTime dt, long long& days, long long& ms)
{
    // Tested before the casts below, since NaN, infinity or a huge value has no valid integer
    // conversion. The formatter and the decoders all get this check from here.
    if (!std::isfinite(dt) || std::fabs(dt) > 3.0e6) throw EConvertError("Invalid date/time value");
    double whole = std::trunc(dt);
    days = static_cast<long long>(whole);
    ms = std::llround(std::fabs(dt - whole) * MSecsPerDay);
    if (ms >= MSecsPerDay) {
        ms -= MSecsPerDay;
        days += dt < 0 ? -1 : 1;
    }
}

// Days before each month, with a second row for leap years. The thirteenth entry lets DaysInMonth
// subtract neighbours for December too: 365 - 334 = 31.
const int kDaysBefore[2][13] = { { 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365 },
    { 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366 } };

} // namespace

// Returns the one shared object by reference, so a change made through it applies to later calls
// that use the defaults.
DateTimeSettings& DefaultDateTimeSettings()
{
    static DateTimeSettings s;
    return s;
}

bool IsLeapYear(int Year)
{
    return (Year % 4 == 0) && (Year % 100 != 0 || Year % 400 == 0);
}

// Returns 0 for a month outside 1 to 12 rather than throwing, which also keeps the table index in
// range.
int DaysInMonth(int Year, int Month)
{
    if (Month < 1 || Month > 12) return 0;
    int leap = IsLeapYear(Year) ? 1 : 0;
    return kDaysBefore[leap][Month] - kDaysBefore[leap][Month - 1];
}

TDateTime EncodeDate(int Year, int Month, int Day)
{
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1
        || Day > DaysInMonth(Year, Month))
        throw EConvertError("Invalid argument to date encode");
    // Counts the days of the full years before Year, leap days included, then those within it. For
    // 2000-01-01 that is 730119 + 0 + 1 = 730120, and taking off kDateDelta gives 36526.
    long long y = Year - 1;
    long long days = y * 365 + y / 4 - y / 100 + y / 400
        + kDaysBefore[IsLeapYear(Year) ? 1 : 0][Month - 1] + Day;
    return TDateTime(days - kDateDelta);
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec)
{
    if (Hour < 0 || Hour >= 24 || Min < 0 || Min >= 60 || Sec < 0 || Sec >= 60 || MSec < 0
        || MSec >= 1000)
        throw EConvertError("Invalid argument to time encode");
    // The result is a fraction of a day, 0.25 for 06:00, to be added to a date from EncodeDate.
    return (Hour * 3600000.0 + Min * 60000.0 + Sec * 1000.0 + MSec) / MSecsPerDay;
}

void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day)
{
    long long days = 0, ms = 0;
    split(Date, days, ms);
    long long t = days + kDateDelta; // days since 0001-01-01, counting from 1
    // Days before year 1 have no calendar form here and decode as 0, 0, 0; the formatter allows
    // for a zero month.
    if (t <= 0) {
        Year = Month = Day = 0;
        return;
    }
    // From here t counts from 0, and 400, 100, 4 and 1 year blocks of 146097, 36524, 1461 and 365
    // days are taken off in turn.
    --t;
    long long y = 1;
    y += (t / 146097) * 400;
    t %= 146097;
    long long c = t / 36524;
    // The last day of a 400-year block would start a fifth century. For 2000-12-31 t is 146096 and
    // c comes out as 4; held at 3, the day stays in 2000. The year step below has the same limit
    // for the last day of a leap year.
    if (c == 4) c = 3;
    y += c * 100;
    t -= c * 36524;
    y += (t / 1461) * 4;
    t %= 1461;
    long long k = t / 365;
    if (k == 4) k = 3;
    y += k;
    t -= k * 365;
    int leap = IsLeapYear(int(y)) ? 1 : 0;
    int m = 1;
    while (m < 12 && t >= kDaysBefore[leap][m])
        ++m;
    Year = int(y);
    Month = m;
    Day = int(t - kDaysBefore[leap][m - 1] + 1);
}

void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec)
{
    long long days = 0, ms = 0;
    split(Time, days, ms);
    // Each unit is divided out and reduced by the next larger one: 45296789 ms gives 12:34:56.789.
    Hour = int(ms / 3600000);
    Min = int(ms / 60000 % 60);
    Sec = int(ms / 1000 % 60);
    MSec = int(ms % 1000);
}

int DayOfWeek(TDateTime Date)
{
    long long days = 0, ms = 0;
    split(Date, days, ms);
    // 1899-12-30 was a Saturday.
    long long d = (days + kDateDelta) % 7;
    // Dates before year 1 leave a negative remainder. The result runs from 1 for Sunday to 7 for
    // Saturday: day 0 gives 693594 % 7 = 6, hence 7.
    if (d < 0) d += 7;
    return int(d) + 1;
}

TDateTime Now()
{
    std::function<TDateTime()> f;
    {
        // The function is copied under the lock and called after it is released, so a clock that
        // itself calls SetClockForTesting does not deadlock.
        std::lock_guard lock(clockMutex());
        f = clockFn();
    }
    return f ? f() : systemNow();
}

TDateTime Date()
{
    return std::trunc(Now());
}

TDateTime Time()
{
    TDateTime n = Now();
    return n - std::trunc(n);
}

// Replaces the source of Now, and through it of Date and Time. An empty function brings the system
// clock back.
void SetClockForTesting(std::function<TDateTime()> clock)
{
    std::lock_guard lock(clockMutex());
    clockFn() = std::move(clock);
}

namespace {

class DateFormatter {
public:
    // Decodes every field once, so a value that split rejects throws before any text is produced.
    // Settings are held by reference and have to outlive the formatter.
    DateFormatter(TDateTime dt, const DateTimeSettings& s)
        : s_(s)
    {
        DecodeDate(dt, year_, month_, day_);
        DecodeTime(dt, hour_, min_, sec_, msec_);
        long long days = 0, ms = 0;
        split(dt, days, ms);
        hasTime_ = ms != 0;
        dow_ = DayOfWeek(dt);
    }
    std::string out;

    void format(std::string_view f, int level)
    {
        // Formats in the settings may themselves contain letters such as C or T. The limit ends a
        // format that refers to itself; deeper levels add no text.
        if (level > 2) return;
        char lastToken = ' ';
        std::size_t i = 0;
        while (i < f.size()) {
            char c = f[i];
            char token = upper(c);
            if (token >= 'A' && token <= 'Z') {
                // M right after an hour means minutes. Separators leave lastToken alone, so
                // "hh:mm" works, while the second mm in "hh:mm mm" is a month again because the
                // first was recorded as N.
                if (token == 'M' && lastToken == 'H') token = 'N';
                lastToken = token;
            }
            int count = 0;
            switch (token) {
            case 'Y':
                count = run(f, i);
                if (count <= 2)
                    number(year_ % 100, 2);
                else
                    number(year_, 4);
                break;
            // One or two letters give the number, three the short name, more the long name. Month
            // 0, from a date before year 1, gives no name instead of indexing the array at -1.
            case 'M':
                count = run(f, i);
                if (count <= 2)
                    number(month_, count);
                else if (count == 3)
                    out += month_ >= 1 ? s_.ShortMonthNames[std::size_t(month_ - 1)]
                                       : std::string();
                else
                    out += month_ >= 1 ? s_.LongMonthNames[std::size_t(month_ - 1)] : std::string();
                break;
            case 'D':
                // Up to two letters give the day, three and four the weekday name, five the short
                // date format and more the long one.
                count = run(f, i);
                if (count <= 2)
                    number(day_, count);
                else if (count == 3)
                    out += s_.ShortDayNames[std::size_t(dow_ - 1)];
                else if (count == 4)
                    out += s_.LongDayNames[std::size_t(dow_ - 1)];
                else if (count == 5)
                    format(s_.ShortDateFormat, level + 1);
                else
                    format(s_.LongDateFormat, level + 1);
                break;
            case 'H': {
                count = run(f, i);
                int h = hour_;
                // run has already moved i past the hour, so the search for a marker begins after
                // it. With one, hour 0 shows as 12 and 13 as 1.
                if (twelveHour(f, i)) {
                    if (h == 0)
                        h = 12;
                    else if (h > 12)
                        h -= 12;
                }
                number(h, count > 2 ? 2 : count);
                break;
            }
            case 'N':
                count = run(f, i);
                number(min_, count > 2 ? 2 : count);
                break;
            case 'S':
                count = run(f, i);
                number(sec_, count > 2 ? 2 : count);
                break;
            case 'Z':
                count = run(f, i);
                number(msec_, count > 3 ? 3 : count);
                break;
            case 'T':
                count = run(f, i);
                format(count == 1 ? s_.ShortTimeFormat : s_.LongTimeFormat, level + 1);
                break;
            case 'C':
                ++i;
                format(s_.ShortDateFormat, level + 1);
                // Midnight to the millisecond prints as a date alone.
                if (hasTime_) {
                    out += ' ';
                    format(s_.LongTimeFormat, level + 1);
                }
                break;
            case 'A':
                // The text is copied from the pattern, so its case is kept: "am/pm" gives "pm"
                // from offset 3 in the afternoon. AMPM takes its text from the settings instead.
                if (startsWith(f, i, "AM/PM")) {
                    out.append(f.substr(i + (hour_ >= 12 ? 3 : 0), 2));
                    i += 5;
                } else if (startsWith(f, i, "A/P")) {
                    out += f[i + (hour_ >= 12 ? 2 : 0)];
                    i += 3;
                } else if (startsWith(f, i, "AMPM")) {
                    out += hour_ >= 12 ? s_.TimePMString : s_.TimeAMString;
                    i += 4;
                } else {
                    out += c;
                    ++i;
                }
                break;
            case '/':
                out += s_.DateSeparator;
                ++i;
                break;
            case ':':
                out += s_.TimeSeparator;
                ++i;
                break;
            case '\'':
            case '"': {
                // Quoted text is copied as it is and ends at the same kind of quote. Without a
                // closing quote it runs to the end of the pattern.
                std::size_t end = f.find(c, i + 1);
                if (end == std::string_view::npos) end = f.size();
                out.append(f.substr(i + 1, end - i - 1));
                i = end < f.size() ? end + 1 : end;
                break;
            }
            default:
                out += c;
                ++i;
                break;
            }
        }
    }

private:
    static char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
    // Counts the same letter in either case and moves i past the run, so callers must not advance
    // it again.
    static int run(std::string_view f, std::size_t& i)
    {
        char u = upper(f[i]);
        std::size_t start = i;
        while (i < f.size() && upper(f[i]) == u)
            ++i;
        return int(i - start);
    }
    static bool startsWith(std::string_view f, std::size_t i, std::string_view word)
    {
        if (f.size() - i < word.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (upper(f[i + k]) != word[k]) return false;
        return true;
    }
    // Looks ahead, up to the next hour, for an am/pm marker.
    static bool twelveHour(std::string_view f, std::size_t i)
    {
        // Quoted text is skipped, so a marker inside quotes does not switch the hour to
        // twelve-hour form.
        while (i < f.size() && upper(f[i]) != 'H') {
            if (f[i] == '\'' || f[i] == '"') {
                std::size_t end = f.find(f[i], i + 1);
                if (end == std::string_view::npos) return false;
                i = end + 1;
                continue;
            }
            if (startsWith(f, i, "AM/PM") || startsWith(f, i, "A/P") || startsWith(f, i, "AMPM"))
                return true;
            ++i;
        }
        return false;
    }
    // Pads with zeros but does not cut: 5 in three digits is "005", and 12 in one digit is still
    // "12".
    void number(int v, int digits)
    {
        std::string s = std::to_string(v);
        if (int(s.size()) < digits) out.append(std::size_t(digits) - s.size(), '0');
        out += s;
    }

    const DateTimeSettings& s_;
    int year_ = 0, month_ = 0, day_ = 0, hour_ = 0, min_ = 0, sec_ = 0, msec_ = 0, dow_ = 1;
    bool hasTime_ = false;
};

} // namespace

std::string FormatDateTime(
    std::string_view Format, TDateTime DateTime, const DateTimeSettings& Settings)
{
    DateFormatter f(DateTime, Settings);
    // An empty pattern is read as "c", the short date followed by the time if there is one.
    f.format(Format.empty() ? std::string_view("c") : Format, 0);
    return f.out;
}

std::string FormatDateTime(std::string_view Format, TDateTime DateTime)
{
    return FormatDateTime(Format, DateTime, DefaultDateTimeSettings());
}

std::string DateToStr(TDateTime Date)
{
    return FormatDateTime(DefaultDateTimeSettings().ShortDateFormat, Date);
}
std::string TimeToStr(TDateTime Time)
{
    return FormatDateTime(DefaultDateTimeSettings().LongTimeFormat, Time);
}
std::string DateTimeToStr(TDateTime DateTime)
{
    return FormatDateTime("c", DateTime);
}

} // namespace vcl
