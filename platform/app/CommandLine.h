#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A small long-option parser: `--name`, `--name VALUE` and `--name=VALUE`. Options are declared
// first (which also gives the --help text), then Parse reports the first mistake in words.
class CommandLine {
public:
    void AddFlag(std::string name, std::string help);
    void AddOption(std::string name, std::string valueName, std::string help);

    // False with a message for an unknown option, a missing value or a stray argument.
    bool Parse(int argc, const char* const* argv, std::string& error);
    bool Parse(const std::vector<std::string>& args, std::string& error);

    bool Has(std::string_view name) const;
    std::optional<std::string> Value(std::string_view name) const;
    // The value as an integer within [min, max]; false with a message when it is not one.
    bool IntValue(std::string_view name, long long min, long long max, long long& out, std::string& error) const;

    std::string HelpText(std::string_view usage, std::string_view summary) const;

private:
    struct Option {
        std::string name;
        std::string valueName;  // empty for a flag
        std::string help;
    };
    const Option* FindOption(std::string_view name) const;

    std::vector<Option> options_;
    std::map<std::string, std::string, std::less<>> given_;
};
