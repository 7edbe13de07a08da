// The game's executable as a player or a script runs it: exit codes and the one-line reasons.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "tests/store/TempDirectory.h"

namespace {
struct Outcome {
    int exitCode;
    std::string output;  // standard output and error together
};

// Runs the game with fixed test arguments and no display, in a profile folder of its own.
Outcome RunGame(const std::string& arguments) {
    TempDirectory profile;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(RR_GAME_BINARY) + " --profile " +
                                profile.path().string() + " " + arguments + " 2>&1";
    Outcome outcome{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, n);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}
}  // namespace

TEST(GameCommandLine, RefusesWhatCannotWorkWithTheReason) {
    const struct {
        const char* arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {"", 2, "cannot open a window"},
        {"--laps 3", 2, "--laps applies to a scripted race only"},
        {"--report out.json --headless", 2, "--report applies to a scripted race only"},
        {"--scene --headless", 2, "option '--scene' lacks its value NAME"},
        {"--race --headless --report ''", 2, "option '--report' has an empty value"},
        {"--race --headless --opponents 40", 2, "does not fit: Track01 has"},
        {"--race --headless --race-type LapKnockout --opponents 2 --laps 5", 2, "at most 2 laps"},
        {"--race --headless --frames 0 --laps 1000000", 2, "option '--laps' is out of range"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunGame(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.arguments << "\n" << outcome.output;
    }
}

// Nobody drives the player's rickshaw: the race runs into its time limit, which is a failure that
// names who was still racing, with the report written all the same.
TEST(GameCommandLine, ARaceThatRunsIntoItsTimeLimitFailsNamingWhoWasStillRacing) {
    const Outcome outcome = RunGame("--race --headless --seed 3 --laps 1 --opponents 1");
    EXPECT_EQ(outcome.exitCode, 3) << outcome.output;
    EXPECT_NE(outcome.output.find("\"completed\": false"), std::string::npos);
    EXPECT_NE(outcome.output.find("still racing: YOU"), std::string::npos) << outcome.output;
}

// Information lines (the race's own chatter) show only with --verbose.
TEST(GameCommandLine, AFinishedScriptedRaceExitsZeroAndSaysMoreWhenVerbose) {
    const std::string race = "--race --headless --autopilot --seed 3 --laps 1 --opponents 1 --report /dev/null";
    const Outcome quiet = RunGame(race);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");
    const Outcome verbose = RunGame(race + " --verbose");
    EXPECT_EQ(verbose.exitCode, 0) << verbose.output;
    EXPECT_NE(verbose.output, "");
}

// The services dump lists the reminder a first launch schedules, two days after --now; a bad
// --now is refused with the form it needs.
TEST(GameCommandLine, TheServicesDumpListsTheRemindersScheduledFromTheGivenTime) {
    const Outcome dump = RunGame("--headless --dump-services --now 2027-01-04T10:00:00Z");
    EXPECT_EQ(dump.exitCode, 0) << dump.output;
    const size_t list = dump.output.find("\"notifications\": [");
    ASSERT_NE(list, std::string::npos) << dump.output;
    const std::string entries = dump.output.substr(list);
    EXPECT_NE(entries.find("\"coins\": \"100\""), std::string::npos) << entries;
    EXPECT_NE(entries.find("\"send_after\": \"Wednesday, 06 January 2027 10:00:00\""), std::string::npos) << entries;
    EXPECT_NE(entries.find("\"state\": \"pending\""), std::string::npos) << entries;

    const Outcome bad = RunGame("--headless --dump-services --now yesterday");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("option '--now' needs a time in UTC written like 2027-01-04T10:00:00Z, not 'yesterday'"),
              std::string::npos)
        << bad.output;
}
