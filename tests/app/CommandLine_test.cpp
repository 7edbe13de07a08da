/*
 * Checks the command-line parser against a small set of declared options, one flag and two that
 * take a value. Each test hands Parse a list of arguments without a program name, then either asks
 * for the result through Has, Value and IntValue or compares the message left in the error string.
 * Parse settles which option an argument names and whether its value is there; whether that value
 * is a number in range comes out later, in IntValue.
 */
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

namespace {
// Builds a new parser on each call, so nothing parsed in one case can carry over into the next.
CommandLine Declared() {
    CommandLine cl;
    cl.AddFlag("headless", "no window");
    cl.AddOption("frames", "N", "stop after N frames");
    cl.AddOption("scene", "NAME", "start scene");
    return cl;
}
}  // namespace

TEST(CommandLine, ReadsFlagsAndValuesInBothSpellings) {
    CommandLine cl = Declared();
    std::string error;
    ASSERT_TRUE(cl.Parse({"--headless", "--frames", "120", "--scene=Track01"}, error)) << error;
    EXPECT_TRUE(cl.Has("headless"));
    EXPECT_EQ(cl.Value("scene"), "Track01");
    long long frames = 0;
    ASSERT_TRUE(cl.IntValue("frames", 0, 1000, frames, error));
    EXPECT_EQ(frames, 120);
    EXPECT_FALSE(cl.Has("missing"));
}

// Messages are compared whole, so their wording is part of the contract. In "--frames --headless"
// the second word is not swallowed as the value: the option counts as lacking one. An empty value
// is a mistake of its own, with the same message in both spellings.
TEST(CommandLine, ExplainsEachKindOfMistake) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--speed"}, "unknown option '--speed' (see --help)"},
        {{"--frames"}, "option '--frames' lacks its value N"},
        {{"--frames", "--headless"}, "option '--frames' lacks its value N"},
        {{"--scene", ""}, "option '--scene' has an empty value; it needs NAME"},
        {{"--scene="}, "option '--scene' has an empty value; it needs NAME"},
        {{"--headless=yes"}, "option '--headless' takes no value"},
        {{"race"}, "unexpected argument 'race'"},
    };
    for (const auto& c : cases) {
        CommandLine cl = Declared();
        std::string error;
        EXPECT_FALSE(cl.Parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLine, RejectsNumbersThatAreNotWholeOrOutOfRange) {
    for (const char* text : {"12x", "-1", "5000"}) {
        CommandLine cl = Declared();
        std::string error;
        // Parse takes all three texts, "-1" with its single dash included; the refusal comes from
        // IntValue.
        ASSERT_TRUE(cl.Parse({"--frames", text}, error));
        // 7 lies inside the range and matches none of the inputs, so it shows that a failed read
        // leaves the caller's number untouched.
        long long frames = 7;
        EXPECT_FALSE(cl.IntValue("frames", 0, 1000, frames, error)) << text;
        EXPECT_EQ(frames, 7);
        EXPECT_FALSE(error.empty());
    }
}

TEST(CommandLine, NamesAnOutOfRangeNumberAsOutOfRange) {
    CommandLine cl = Declared();
    std::string error;
    ASSERT_TRUE(cl.Parse({"--frames", "5000"}, error));
    long long frames = 0;
    EXPECT_FALSE(cl.IntValue("frames", 0, 1000, frames, error));
    EXPECT_EQ(error, "option '--frames' is out of range: 5000 is not between 0 and 1000");
}

TEST(CommandLine, TakesAValueThatLooksLikeAnOptionOnlyAfterAnEqualsSign) {
    CommandLine cl = Declared();
    std::string error;
    ASSERT_TRUE(cl.Parse({"--scene=--odd"}, error)) << error;
    EXPECT_EQ(cl.Value("scene"), "--odd");
}

TEST(CommandLine, ListsEveryOptionInTheHelp) {
    const std::string help = Declared().HelpText("rr [options]", "A game.");
    // The parts are looked for one by one, which leaves the help's order and spacing free to
    // change.
    for (const char* part : {"Usage: rr [options]", "--headless", "--frames N", "--scene NAME", "stop after N frames"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}
