/*
 * Checks how DefaultProfileDirectory chooses a path from XDG_DATA_HOME and HOME, with both
 * variables set or unset for the length of each case.
 */
#include "platform/store/ProfileLocation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

// nullopt leaves a variable unset, while "" sets it to an empty text; the cases expect both to
// count as no value.
struct LocationCase {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::filesystem::path expected;
};

// Sets (or unsets) an environment variable for the test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied before the change, because setenv and unsetenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class DefaultProfileDirectoryTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(DefaultProfileDirectoryTest, FollowsTheDataDirectoryRules) {
    const ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    const ScopedEnv home("HOME", GetParam().home);
    EXPECT_EQ(DefaultProfileDirectory(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultProfileDirectoryTest,
    ::testing::Values(LocationCase{"/data", "/home/p", "/data/rickshaw-rally"},
                      LocationCase{"relative/data", "/home/p", "/home/p/.local/share/rickshaw-rally"},
                      LocationCase{"", "/home/p", "/home/p/.local/share/rickshaw-rally"},
                      LocationCase{std::nullopt, "/home/p", "/home/p/.local/share/rickshaw-rally"},
                      LocationCase{std::nullopt, "", "./profile"},
                      LocationCase{std::nullopt, std::nullopt, "./profile"}));

}  // namespace
