/*
 * Pins down the exact texts Format produces for numbers and dates, and which texts its parsers
 * accept. Number tests run through a table of values and then change a separator to see it take
 * effect. Date tests build instants with the Utc and Local helpers, compare the written text, and
 * read it back. Because texts carry whole seconds only, several tests add milliseconds to show
 * that the fraction is dropped.
 */
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <string>

#include "platform/core/Runtime.h"

namespace {

using namespace std::chrono;

// Each test formats in a runtime of its own, so a separator it sets ends with it.
class FormatTest : public ::testing::Test {
protected:
    // Not named by the tests, but as a fixture member it is built anew for each one, which keeps a
    // comma or dot set in one test out of the next.
    Runtime runtime;
};

// sys_days is midnight UTC of the date, so the result does not depend on the machine's time zone.
Format::TimePoint Utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

// The instant at which local clocks show the given fields, as the platform's time zone sees it.
Format::TimePoint Local(int y, int mo, int d, int h, int mi, int s) {
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
    fields.tm_year = y - 1900;
    fields.tm_mon = mo - 1;
    fields.tm_mday = d;
    fields.tm_hour = h;
    fields.tm_min = mi;
    fields.tm_sec = s;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    // With 0, a July time would come out an hour off in zones that observe it.
    fields.tm_isdst = -1;
    return system_clock::from_time_t(std::mktime(&fields));
}

}  // namespace

TEST_F(FormatTest, N0GroupsThousandsAndRoundsHalvesToEven) {
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 999.5 gives 1000, which then
    // needs a separator. Grouping must therefore follow rounding. A negative value that rounds to
    // zero, such as -0.5, loses its sign, and NaN and infinity are written as words without
    // grouping.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1500, "1,500"},   {-1234567, "-1,234,567"}, {2.5, "2"},        {3.5, "4"},
        {0, "0"},          {999, "999"},             {1000, "1,000"},   {999.5, "1,000"},
        {-999, "-999"},    {-0.4, "0"},              {-0.5, "0"},       {-1.5, "-2"},
        {10000, "10,000"}, {100000, "100,000"},      {25000.49, "25,000"},
        {1e15, "1,000,000,000,000,000"},             {NAN, "NaN"},      {-INFINITY, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::N0(c.value), c.text) << c.value;
}

TEST_F(FormatTest, N0UsesThePlatformGroupSeparator) {
    Format::SetGroupSeparator(".");
    EXPECT_EQ(Format::N0(-1234567), "-1.234.567");
    Format::SetGroupSeparator("\u00a0");  // no-break space, two bytes in UTF-8
    EXPECT_EQ(Format::N0(1500), "1\u00a0500");
    Format::SetGroupSeparator("");
    EXPECT_EQ(Format::N0(1500), "1500");
}

TEST_F(FormatTest, FixedShowsExactlyTheGivenDecimals) {
    // Rounding may carry into the whole part (0.999 gives 1.00), and a result of zero has no sign
    // (-0.001 gives 0.00). Thousands are not grouped here, unlike in N0, and a negative count of
    // decimals acts like 0.
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {2, 2, "2.00"},    {3.14159, 2, "3.14"}, {2.675, 2, "2.67"},  // 2.675 is stored just below the tie
        {0.999, 2, "1.00"}, {-1.5, 2, "-1.50"},  {-0.001, 2, "0.00"}, {1234.5, 2, "1234.50"},
        {3.7, 0, "4"},      {3.7, -1, "4"},      {INFINITY, 2, "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::Fixed(c.value, c.decimals), c.text) << c.value;
    Format::SetDecimalSeparator(",");
    EXPECT_EQ(Format::Fixed(12.5, 2), "12,50");
}

TEST_F(FormatTest, Pad2KeepsTheSignInFrontOfTwoDigits) {
    // The sign does not count towards the two digits, so -5 becomes -05. INT_MIN is included
    // because its positive counterpart does not fit in an int, so simply negating the value would
    // overflow.
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "00"},    {5, "05"},   {12, "12"},   {123, "123"},
                 {-5, "-05"},  {-12, "-12"}, {-123, "-123"}, {INT_MIN, "-2147483648"}};
    for (const auto& c : cases) EXPECT_EQ(Format::Pad2(c.value), c.text) << c.value;
}

TEST_F(FormatTest, DefaultFloatShowsSevenSignificantDigitsWithoutTrailingZeros) {
    // Seven digits decide the form: 1234567 still fits, while 12345678 has eight digits before the
    // point and becomes 1.234568E+07, its last digit rounded. On the small side 0.0001 stays plain
    // and 0.00001 switches to an exponent, which has a sign and at least two digits.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {344.93873f, "344.9387"}, {30, "30"},
        {0.1f, "0.1"},            {0, "0"},
        {-0.0f, "0"},             {-2.5f, "-2.5"},
        {1234567, "1234567"},     {12345678, "1.234568E+07"},
        {0.0001f, "0.0001"},      {0.00001f, "1E-05"},
        {1.0f / 3, "0.3333333"},  {100.5f, "100.5"},
        {NAN, "NaN"},             {INFINITY, "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::DefaultFloat(c.value), c.text) << c.value;
    Format::SetDecimalSeparator(",");
    EXPECT_EQ(Format::DefaultFloat(344.93873f), "344,9387");
}

TEST_F(FormatTest, DateTimeDefaultWritesLocalFieldsInFixedWidth) {
    EXPECT_EQ(Format::DateTimeDefault(Local(2024, 3, 5, 7, 8, 9)), "03/05/2024 07:08:09");
    // The 999 milliseconds must be cut off, not rounded: rounding up would move the text to
    // 01/01/2000 00:00:00.
    EXPECT_EQ(Format::DateTimeDefault(Local(1999, 12, 31, 23, 59, 59) + milliseconds{999}), "12/31/1999 23:59:59");
}

TEST_F(FormatTest, ParseDateTimeDefaultReadsBackWhatWasWritten) {
    const Format::TimePoint time = Local(2024, 7, 15, 13, 45, 30);
    // The written text has no place for the 250 milliseconds, so reading it back gives the whole
    // second.
    EXPECT_EQ(Format::ParseDateTimeDefault(Format::DateTimeDefault(time + milliseconds{250})), time);
    EXPECT_EQ(Format::ParseDateTimeDefault("02/29/2024 12:00:00"), Local(2024, 2, 29, 12, 0, 0));
}

TEST_F(FormatTest, ParseDateTimeDefaultRejectsOtherTexts) {
    // Covers fields out of range, days the month lacks (29 February 2023 is not in a leap year),
    // missing leading zeros, other separators and trailing text. The last text has the right
    // length and punctuation, so only a check that each field is all digits rejects its "-5".
    for (const char* text : {"", "13/01/2024 00:00:00", "02/30/2024 00:00:00", "02/29/2023 00:00:00",
                             "00/10/2024 00:00:00", "01/00/2024 00:00:00", "01/01/2024 24:00:00", "01/01/2024 00:60:00",
                             "1/2/2024 3:04:05", "01-02-2024 03:04:05", "01/02/2024 03:04:05 PM", "01/02/2024T03:04:05",
                             "0a/02/2024 03:04:05", "01/02/2024 03:04:-5"})
        EXPECT_FALSE(Format::ParseDateTimeDefault(text).has_value()) << '"' << text << '"';
}

TEST_F(FormatTest, UniversalFullNamesTheDayAndMonthInUtc) {
    EXPECT_EQ(Format::UniversalFull(Utc(2024, 3, 5, 7, 8, 9)), "Tuesday, 05 March 2024 07:08:09");
    EXPECT_EQ(Format::UniversalFull(Utc(2023, 12, 31, 23, 59, 59) + milliseconds{999}),
              "Sunday, 31 December 2023 23:59:59");
    // This instant is half a second before the 1970 epoch, so its count is negative. Seconds must
    // be rounded down; cutting towards zero would give Thursday, 01 January 1970 00:00:00.
    EXPECT_EQ(Format::UniversalFull(Utc(1969, 12, 31, 23, 59, 59) + milliseconds{500}),
              "Wednesday, 31 December 1969 23:59:59");
    EXPECT_EQ(Format::UniversalFull(Utc(2000, 1, 1, 0, 0, 0)), "Saturday, 01 January 2000 00:00:00");
}

TEST_F(FormatTest, UtcDateTextsReadBackTheSameInstant) {
    const Format::TimePoint time = Utc(2027, 1, 6, 10, 0, 0);
    EXPECT_EQ(Format::DateTimeDefaultUtc(time + milliseconds{750}), "01/06/2027 10:00:00");
    EXPECT_EQ(Format::ParseDateTimeDefaultUtc("01/06/2027 10:00:00"), time);
    EXPECT_EQ(Format::ParseUniversalFull(Format::UniversalFull(time)), time);
    EXPECT_EQ(Format::ParseUniversalFull("Wednesday, 06 January 2027 10:00:00"), time);
    EXPECT_EQ(Format::ParseIsoUtc("2027-01-04T10:00:00Z"), Utc(2027, 1, 4, 10, 0, 0));
    EXPECT_EQ(Format::ParseIsoUtc("2024-02-29T23:59:59Z"), Utc(2024, 2, 29, 23, 59, 59));
}

TEST_F(FormatTest, UtcDateParsersRejectOtherTexts) {
    // The first non-empty text is well formed but names the wrong weekday: 6 January 2027 is a
    // Wednesday, so the day name is checked against the date. The name's capital letter, the full
    // month name and the two-digit day are required too.
    for (const char* text : {"", "Tuesday, 06 January 2027 10:00:00", "Wednesday, 06 Jan 2027 10:00:00",
                             "Wednesday,06 January 2027 10:00:00", "Wednesday, 6 January 2027 10:00:00",
                             "Wednesday, 06 January 2027 10:00", "Wednesday, 32 January 2027 10:00:00",
                             "wednesday, 06 January 2027 10:00:00", "Wednesday, 06 January 2027 10:00:00Z"})
        EXPECT_FALSE(Format::ParseUniversalFull(text).has_value()) << '"' << text << '"';
    // The closing Z is required; even +00:00, which means the same offset, is refused.
    for (const char* text : {"", "2027-01-04T10:00:00", "2027-01-04 10:00:00Z", "2027-01-04T10:00:00+00:00",
                             "2027-02-29T10:00:00Z", "2027-01-04T24:00:00Z", "27-01-04T10:00:00Z", "2027-1-4T10:00:00Z"})
        EXPECT_FALSE(Format::ParseIsoUtc(text).has_value()) << '"' << text << '"';
    EXPECT_FALSE(Format::ParseDateTimeDefaultUtc("02/30/2027 00:00:00").has_value());
}
