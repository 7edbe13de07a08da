/*
 * Checks which links an opener accepts and how the desktop one hands a link to its program. The
 * first test uses a recording opener, so nothing is launched while links are refused or let
 * through. The second runs a real shell script in a temporary folder and waits for the file in
 * which the script notes its arguments.
 */
#include "platform/app/DesktopUrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/LogCapture.h"
#include "tests/support/RecordingUrlOpener.h"

namespace {
TEST(UrlOpener, OnlyAbsoluteHttpAndHttpsLinksWithAHostReachTheSystem) {
    const char* refused[] = {
        "market://details?id=com.rickshawrally.game",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "ftp://files.example/x",
        "https://",
        "/more-games",
        "",
        "https://rickshawrally.example/a b",
        "https://rickshawrally.example/\n--new-window",
        "-https://rickshawrally.example/",
    };
    RecordingUrlOpener opener;
    for (const char* url : refused) {
        // A new capture for each link, so that a warning logged for an earlier one cannot satisfy
        // this check.
        LogCapture log;
        EXPECT_FALSE(opener.Open(url)) << url;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("Link refused (only http and https links open): ") + url))
            << url;
    }
    EXPECT_TRUE(opener.opened.empty());

    EXPECT_TRUE(opener.Open("http://rickshawrally.example/more-games?from=lc&n=2"));
    // The scheme matches in any letter case, and the link is recorded exactly as given, not
    // lowercased.
    EXPECT_TRUE(opener.Open("HTTPS://Rickshawrally.example/store/com.rickshawrally.game"));
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"http://rickshawrally.example/more-games?from=lc&n=2",
                                                       "HTTPS://Rickshawrally.example/store/com.rickshawrally.game"}));
}

// The desktop opener starts the program itself: the link arrives as exactly one argument, with
// the characters a shell would act on left as they are.
TEST(UrlOpener, TheDesktopOpenerPassesTheLinkAsItsOneArgumentWithoutAShell) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rr-opener-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path script = dir / "opener", record = dir / "arguments", trap = dir / "ran";
    {
        std::ofstream out(script);
        // The script writes the argument count, then each argument on its own line. It writes to a
        // .part file and renames it at the end, so once the record exists it is complete.
        out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string() << ".part'\nmv '" << record.string()
            << ".part' '" << record.string() << "'\n";
    }
    chmod(script.c_str(), 0700);
    // Were a shell to interpret this link, the part after the semicolon would run touch and create
    // the trap file; ${IFS} stands in for a space, which the link could not contain.
    const std::string link = "https://rickshawrally.example/a;touch${IFS}" + trap.string() + "&b=$(touch%20x)|`id`";

    {
        DesktopUrlOpener opener(script.string());
        ASSERT_TRUE(opener.Open(link));
        // The program runs on its own after Open returns, so poll for up to 500 x 10 ms, five
        // seconds. If the record never appears, the text read below is empty and the comparison
        // fails.
        for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + link + "\n");
    EXPECT_FALSE(std::filesystem::exists(trap));

    LogCapture log;
    DesktopUrlOpener missing((dir / "no-such-opener").string());
    EXPECT_FALSE(missing.Open("https://rickshawrally.example/"));
    EXPECT_TRUE(log.Mentions(LogLevel::Warning, "Cannot start"));
    std::filesystem::remove_all(dir);
}
}  // namespace
