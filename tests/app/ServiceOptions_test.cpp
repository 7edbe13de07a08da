/*
 * Checks how command-line arguments become a ServiceOptions value. Both tests go through one
 * helper that declares the options, parses the arguments and reads the result, so a failure may
 * come from either the parser or the reader and arrives in the same error string. One test follows
 * accepted values into the fields, the other compares the full message for refused ones.
 */
#include "platform/app/ServiceOptions.h"

#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

namespace {
// Declare has to come before Parse, so that the parser knows the service options. When parsing
// fails, out is left untouched and error holds what Parse put there.
bool Read(const std::vector<std::string>& args, ServiceOptions& out, std::string& error) {
    CommandLine cl;
    ServiceOptions::Declare(cl);
    if (!cl.Parse(args, error)) return false;
    return ServiceOptions::Read(cl, out, error);
}
}  // namespace

TEST(ServiceOptions, ReadsFillRatesAndTheConfigurationBase) {
    ServiceOptions options;
    std::string error;
    // The extra parentheses around the array below keep the commas inside its braces from
    // splitting the macro's arguments.
    ASSERT_TRUE(Read({}, options, error)) << error;
    EXPECT_EQ(options.adsFill, (std::array<double, 3>{1, 1, 1}));
    EXPECT_EQ(options.configUrl, std::nullopt);

    ASSERT_TRUE(Read({"--ads-fill", "0,0.5,1", "--config-url=http://127.0.0.1:8080/"}, options, error)) << error;
    EXPECT_EQ(options.adsFill, (std::array<double, 3>{0, 0.5, 1}));
    EXPECT_EQ(options.configUrl, "http://127.0.0.1:8080/");
    for (const char* base : {"none", "file:///opt/remote/", "https://127.0.0.1/"}) {
        ASSERT_TRUE(Read({"--config-url", base}, options, error)) << base << ": " << error;
        EXPECT_EQ(options.configUrl, base);
    }
    // None of the reads so far passed --push-url or --now, so both must still be unset.
    EXPECT_EQ(options.pushUrl, std::nullopt);
    EXPECT_EQ(options.now, std::nullopt);
    ASSERT_TRUE(Read({"--push-url", "https://127.0.0.1:9/push", "--now", "2027-01-04T10:00:00Z"}, options, error)) << error;
    EXPECT_EQ(options.pushUrl, "https://127.0.0.1:9/push");
    // The slashes build a calendar date, year / month / day: midnight UTC on 4 January 2027, plus
    // ten hours.
    EXPECT_EQ(options.now, std::chrono::sys_days{std::chrono::year{2027} / 1 / 4} + std::chrono::hours{10});
}

TEST(ServiceOptions, NamesTheMistakeInABadValue) {
    // These prefixes stop at an opening quote; a case adds the refused value and the closing
    // quote.
    const std::string fill = "option '--ads-fill' needs three numbers from 0 to 1 joined by commas (networks 1, 2 and 3), not '";
    const std::string url = "option '--config-url' needs an http, https or file address, or none, not '";
    const std::string push = "option '--push-url' needs an http or https address, not '";
    const std::string now = "option '--now' needs a time in UTC written like 2027-01-04T10:00:00Z, not '";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--ads-fill", "1,1"}, fill + "1,1'"},
        {{"--ads-fill", "1,1,1,1"}, fill + "1,1,1,1'"},
        {{"--ads-fill", "0.5,1.5,0"}, fill + "0.5,1.5,0'"},
        {{"--ads-fill", "-0.1,1,1"}, fill + "-0.1,1,1'"},
        {{"--ads-fill", "a,b,c"}, fill + "a,b,c'"},
        {{"--ads-fill", "1,,1"}, fill + "1,,1'"},
        {{"--ads-fill", "nan,1,1"}, fill + "nan,1,1'"},
        {{"--ads-fill", "1;1;1"}, fill + "1;1;1'"},
        {{"--config-url", "ftp://127.0.0.1/"}, url + "ftp://127.0.0.1/'"},
        {{"--config-url", "content/remote"}, url + "content/remote'"},
        {{"--config-url", "None"}, url + "None'"},
        {{"--push-url", "file:///tmp/push"}, push + "file:///tmp/push'"},
        {{"--push-url", "none"}, push + "none'"},
        {{"--push-url", "http://"}, push + "http://'"},
        {{"--now", "2027-01-04 10:00:00"}, now + "2027-01-04 10:00:00'"},
        {{"--now", "2027-01-04T10:00:00+01:00"}, now + "2027-01-04T10:00:00+01:00'"},
        {{"--now", "2027-13-04T10:00:00Z"}, now + "2027-13-04T10:00:00Z'"},
    };
    for (const auto& [args, message] : cases) {
        ServiceOptions options;
        std::string error;
        EXPECT_FALSE(Read(args, options, error)) << args[1];
        EXPECT_EQ(error, message);
        // The options are fresh, so this compares with the defaults. The case "0.5,1.5,0" matters
        // most here: its first number is valid, and storing it before the second is refused would
        // show.
        EXPECT_EQ(options.adsFill, (std::array<double, 3>{1, 1, 1})) << "a bad value changes nothing";
    }
}
