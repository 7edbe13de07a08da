/*
 * Turns numbers and dates into text and reads the date texts back. Number formatting starts with
 * printf output in plain form, then repairs the sign of zero and swaps in the separators held by
 * the current runtime, so a changed separator shows from the next call on. Each date parser first
 * checks length and punctuation, then reads digits at known offsets, then has the calendar
 * checked, and only then builds a time point; the later steps rely on the earlier ones for bounds
 * and ranges. Failure at any of these steps gives nullopt.
 */
#include "platform/core/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/core/Runtime.h"

namespace {

// The device's number format, kept by the runtime.
struct Separators {
    std::string group = ",";
    std::string decimal = ".";
};

// Returns a reference into the runtime's state, so the setter below assigns through it and each
// runtime keeps its own value.
std::string& GroupSeparatorSetting() { return Runtime::currentState<Separators>().group; }

std::string& DecimalSeparatorSetting() { return Runtime::currentState<Separators>().decimal; }

// printf into a std::string of exactly the needed size.
[[gnu::format(printf, 1, 2)]] std::string Printf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // The first vsnprintf only measures and uses up the list it is given, so it gets a copy and
    // args stays fresh for the real pass.
    std::va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The size passed includes the terminator, which lands on the string's own closing null. A
    // negative length, printf's error result, leaves the text empty.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}

// Texts for values printf would spell its own way; empty for finite values.
std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return {};
}

// "-0", "-0.00": a value shown as zero carries no sign.
void DropSignOfZero(std::string& text) {
    // Looks for a nonzero digit in the finished text rather than at the value, because rounding
    // decides: -0.001 with two decimals prints "-0.00" and becomes "0.00", while "-0.01" keeps its
    // sign.
    if (!text.empty() && text[0] == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
}

// Expects printf's "." and changes the first one only; a text without a point, such as "30", stays
// as it is.
void ReplaceDecimalPoint(std::string& text) {
    const size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, DecimalSeparatorSetting());
}

// Indexed by weekday number with Sunday as 0, and the months below by month minus one, so the
// order matters. Both writing and parsing use these tables, which keeps the two in step.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// Reads count decimal digits at text[at]; nullopt if any is not a digit.
std::optional<int> Digits(std::string_view text, size_t at, size_t count) {
    // Does no bounds check: the caller must already know that at + count lies within the text.
    // Signs and spaces are refused too, so a result is never negative.
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string Format::N0(double value) {
    if (std::string named = NonFinite(value); !named.empty()) return named;
    // nearbyint follows the default rounding mode, round-to-nearest-even; nothing here changes it.
    const double rounded = std::nearbyint(value);
    // The digits are taken without the sign so that grouping counts digits alone. For 1234567 the
    // remaining lengths 6 and 3 each put a separator in front, giving "1,234,567". A value of -0.4
    // rounds to negative zero, which is not below 0, so it reads "0".
    const std::string digits = Printf("%.0f", std::fabs(rounded));
    std::string text = rounded < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += GroupSeparatorSetting();
        text += digits[i];
    }
    return text;
}

std::string Format::Fixed(double value, int decimals) {
    if (std::string named = NonFinite(value); !named.empty()) return named;
    // The clamp is needed because printf treats a negative precision as absent and would print six
    // decimals.
    std::string text = Printf("%.*f", std::max(0, decimals), value);
    DropSignOfZero(text);
    ReplaceDecimalPoint(text);
    return text;
}

std::string Format::Pad2(int value) {
    // Widened so that the magnitude of INT_MIN fits.
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    // The sign is printed apart because %02 would count it in the width, turning -5 into "-5"
    // instead of "-05".
    return Printf("%s%02lld", value < 0 ? "-" : "", magnitude);
}

std::string Format::DefaultFloat(float value) {
    if (std::string named = NonFinite(value); !named.empty()) return named;
    // %g already drops trailing zeros and switches to exponent form below 1e-4 and from 1e7 on.
    std::string text = Printf("%.7g", static_cast<double>(value));
    DropSignOfZero(text);
    // NaN and infinities have already returned, so an "e" here can only be the exponent's: 1e7
    // prints as "1e+07" and becomes "1E+07".
    std::replace(text.begin(), text.end(), 'e', 'E');
    ReplaceDecimalPoint(text);
    return text;
}

namespace {
struct Fields {
    int year, month, day, hour, minute, second;
};

// The fields of a calendar date and time of day; nullopt for an impossible one.
std::optional<Fields> Checked(std::optional<int> year, std::optional<int> month, std::optional<int> day,
                              std::optional<int> hour, std::optional<int> minute, std::optional<int> second) {
    // Taking optionals lets callers pass the results of Digits straight in; one unreadable field
    // rejects the whole date.
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // ok() knows month lengths and leap years, so 29 February passes for 2024 but not for 2023.
    // Only upper limits are tested for the time, as Digits yields nothing negative; a leap second
    // of 60 is refused.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    return Fields{*year, *month, *day, *hour, *minute, *second};
}

// "MM/dd/yyyy HH:mm:ss": fixed width, so every field sits at a known offset.
std::optional<Fields> DefaultFields(std::string_view text) {
    // The length comes first, so the indexing here and the unchecked reads in Digits stay inside
    // the text.
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    return Checked(Digits(text, 6, 4), Digits(text, 0, 2), Digits(text, 3, 2), Digits(text, 11, 2),
                   Digits(text, 14, 2), Digits(text, 17, 2));
}

Format::TimePoint FromUtcFields(const Fields& f) {
    using namespace std::chrono;
    // Needs fields that went through Checked. sys_days counts days in UTC, so no time zone enters
    // the result.
    const sys_days date{year{f.year} / month{static_cast<unsigned>(f.month)} / day{static_cast<unsigned>(f.day)}};
    return date + hours{f.hour} + minutes{f.minute} + seconds{f.second};
}

std::string DefaultText(const std::tm& t) {
    return Printf("%02d/%02d/%04d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, t.tm_hour, t.tm_min,
                  t.tm_sec);
}
}  // namespace

std::string Format::DateTimeDefault(TimePoint time) {
    // Floor rather than truncation, so half a second before 1970 belongs to second -1 and not to
    // second 0.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm local{};
    localtime_r(&seconds, &local);
    return DefaultText(local);
}

std::optional<Format::TimePoint> Format::ParseDateTimeDefault(std::string_view text) {
    const auto f = DefaultFields(text);
    if (!f) return std::nullopt;
    std::tm local{};
    // std::tm counts years from 1900 and months from 0. mktime would silently carry 30 February
    // over into March, which is why the fields are checked beforehand.
    local.tm_year = f->year - 1900;
    local.tm_mon = f->month - 1;
    local.tm_mday = f->day;
    local.tm_hour = f->hour;
    local.tm_min = f->minute;
    local.tm_sec = f->second;
    local.tm_isdst = -1;  // let the time zone rules decide whether summer time applies
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string Format::DateTimeDefaultUtc(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return DefaultText(utc);
}

std::optional<Format::TimePoint> Format::ParseDateTimeDefaultUtc(std::string_view text) {
    const auto f = DefaultFields(text);
    if (!f) return std::nullopt;
    return FromUtcFields(*f);
}

std::string Format::UniversalFull(TimePoint time) {
    using namespace std::chrono;
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto date = floor<days>(seconds);
    const year_month_day ymd{date};
    // Both values are floored, so the difference is a time of day from 0 to 86399 seconds, even
    // before 1970.
    const hh_mm_ss clock{seconds - date};
    return Printf("%s, %02u %s %04d %02d:%02d:%02d", kDayNames[weekday{date}.c_encoding()],
                  static_cast<unsigned>(ymd.day()), kMonthNames[static_cast<unsigned>(ymd.month()) - 1],
                  static_cast<int>(ymd.year()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
}

std::optional<Format::TimePoint> Format::ParseUniversalFull(std::string_view text) {
    // "dddd, dd MMMM yyyy HH:mm:ss": the names vary in length, the rest does not.
    const size_t comma = text.find(", ");
    if (comma == std::string_view::npos) return std::nullopt;
    // For "Tuesday, 05 March 2024 07:08:09" the comma is at 7 and rest is "05 March 2024
    // 07:08:09"; the space after the month is at 8 in rest, leaving the 13 characters "2024
    // 07:08:09" as clock.
    const std::string_view dayName = text.substr(0, comma), rest = text.substr(comma + 2);
    // A rough minimum that makes rest[2], the search from 3 and the day's two digits valid; the
    // exact length is settled on clock below.
    if (rest.size() < 3 + 1 + 5 + 9 || rest[2] != ' ') return std::nullopt;
    const size_t monthEnd = rest.find(' ', 3);
    if (monthEnd == std::string_view::npos) return std::nullopt;
    const std::string_view monthName = rest.substr(3, monthEnd - 3), clock = rest.substr(monthEnd + 1);
    int month = 0;
    for (int m = 0; m < 12; ++m)
        if (monthName == kMonthNames[m]) month = m + 1;
    // Month 0 means no name matched; the comparison is exact, so case and abbreviations matter.
    // The size test must precede the indexing of clock.
    if (month == 0 || clock.size() != 13 || clock[4] != ' ' || clock[7] != ':' || clock[10] != ':') return std::nullopt;
    const auto f = Checked(Digits(clock, 0, 4), month, Digits(rest, 0, 2), Digits(clock, 5, 2), Digits(clock, 8, 2),
                           Digits(clock, 11, 2));
    if (!f) return std::nullopt;
    const TimePoint time = FromUtcFields(*f);
    // The day's name must be the date's own.
    const std::chrono::weekday weekday{std::chrono::floor<std::chrono::days>(time)};
    if (dayName != kDayNames[weekday.c_encoding()]) return std::nullopt;
    return time;
}

std::optional<Format::TimePoint> Format::ParseIsoUtc(std::string_view text) {
    // "yyyy-MM-ddTHH:mm:ssZ"
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    const auto f = Checked(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2), Digits(text, 11, 2),
                           Digits(text, 14, 2), Digits(text, 17, 2));
    if (!f) return std::nullopt;
    return FromUtcFields(*f);
}

void Format::SetGroupSeparator(std::string separator) { GroupSeparatorSetting() = std::move(separator); }

void Format::SetDecimalSeparator(std::string separator) { DecimalSeparatorSetting() = std::move(separator); }
