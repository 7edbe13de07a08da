#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The number and date texts the game shows or stores, in one place. The group separator and
// decimal mark follow the device's number format; the platform sets them at start-up, on the
// current runtime (a new runtime starts with "," and "."). Main thread only.
class Format {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // --- numbers -------------------------------------------------------------------------
    // "N0": whole number with a group separator every three digits, halves to even
    // (2.5 → "2", 3.5 → "4", 1500 → "1,500", -1234567 → "-1,234,567"). A value that rounds
    // to zero has no "-"; NaN and infinities read "NaN", "Infinity", "-Infinity".
    static std::string N0(double value);
    // Fixed decimals, no grouping: Fixed(2.5, 2) → "2.50" (the "0.00" format). Rounds the exact
    // binary value to nearest; a result of zero has no "-". Negative decimals count as 0.
    static std::string Fixed(double value, int decimals);
    // "{0:00}": at least two digits, sign in front (5 → "05", -5 → "-05", 123 → "123").
    static std::string Pad2(int value);
    // A float's default text: up to 7 significant digits, no trailing zeros (344.93873 →
    // "344.9387", 30 → "30"); exponent form beyond that range (1.234568E+07, 1E-05).
    static std::string DefaultFloat(float value);

    // --- dates (whole seconds; the fraction is dropped) ----------------------------------
    // The default text form, local time: "MM/dd/yyyy HH:mm:ss" ("03/05/2024 07:08:09").
    static std::string DateTimeDefault(TimePoint time);
    // The inverse of DateTimeDefault (local time); empty for any other text or an impossible date.
    static std::optional<TimePoint> ParseDateTimeDefault(std::string_view text);
    // "U": "dddd, dd MMMM yyyy HH:mm:ss" in UTC with English names
    // ("Tuesday, 05 March 2024 07:08:09").
    static std::string UniversalFull(TimePoint time);
    // The inverse of UniversalFull; empty for any other text, an impossible date or a day name
    // that is not the date's.
    static std::optional<TimePoint> ParseUniversalFull(std::string_view text);
    // The default text form in UTC, for times kept across launches: it reads back the same
    // instant in any time zone and across summer-time changes.
    static std::string DateTimeDefaultUtc(TimePoint time);
    static std::optional<TimePoint> ParseDateTimeDefaultUtc(std::string_view text);
    // ISO 8601 in UTC with whole seconds, "yyyy-MM-ddTHH:mm:ssZ" ("2027-01-04T10:00:00Z").
    static std::optional<TimePoint> ParseIsoUtc(std::string_view text);

    // --- device number format ------------------------------------------------------------
    static void SetGroupSeparator(std::string separator);    // default ","
    static void SetDecimalSeparator(std::string separator);  // default "."
};
