/*
 * Turns an argument list into a map from option name to text, checked against the options declared
 * beforehand. Parse stops at the first mistake and describes it in error; Has, Value and IntValue
 * then read the map, while HelpText needs only the declarations.
 */
#include "platform/app/CommandLine.h"

#include <algorithm>
#include <charconv>

void CommandLine::AddFlag(std::string name, std::string help) { options_.push_back({std::move(name), "", std::move(help)}); }

void CommandLine::AddOption(std::string name, std::string valueName, std::string help) {
    options_.push_back({std::move(name), std::move(valueName), std::move(help)});
}

const CommandLine::Option* CommandLine::FindOption(std::string_view name) const {
    for (const Option& o : options_)
        if (o.name == name) return &o;
    return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args, error);
}

bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    // Each Parse starts afresh, but after a failure the options accepted before the mistake stay
    // in the map.
    given_.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with("--") || arg.size() == 2) {
            error = "unexpected argument '" + arg + "'";
            return false;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so `--a=b=c` gives the name "a" and the value "b=c".
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        const Option* option = FindOption(name);
        if (!option) {
            error = "unknown option '--" + name + "' (see --help)";
            return false;
        }
        if (option->valueName.empty()) {
            if (inlineValue) {
                error = "option '--" + name + "' takes no value";
                return false;
            }
            // Presence in the map is what counts for a flag; the empty text cannot be confused
            // with an option's value, which is refused when empty.
            given_[name] = "";
            continue;
        }
        // The next argument is the value unless it is an option itself (`--profile --headless` is
        // a missing value, not a folder named "--headless"); `--name=--value` still passes one.
        if (!inlineValue && (i + 1 >= args.size() || args[i + 1].starts_with("--"))) {
            error = "option '--" + name + "' lacks its value " + option->valueName;
            return false;
        }
        const std::string value = inlineValue ? *inlineValue : args[++i];
        if (value.empty()) {
            error = "option '--" + name + "' has an empty value; it needs " + option->valueName;
            return false;
        }
        // A repeated option overwrites the earlier value, so the last one wins.
        given_[name] = value;
    }
    return true;
}

bool CommandLine::Has(std::string_view name) const { return given_.contains(name); }

std::optional<std::string> CommandLine::Value(std::string_view name) const {
    auto it = given_.find(name);
    if (it == given_.end()) return std::nullopt;
    return it->second;
}

// An option that was not given counts as success and leaves out untouched, so the caller can put
// its default there first.
bool CommandLine::IntValue(std::string_view name, long long min, long long max, long long& out, std::string& error) const {
    const auto text = Value(name);
    if (!text) return true;
    long long value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars stops at the first character it cannot use: "12x" leaves ptr before end and is
    // refused, while a number too large for long long sets ec.
    if (ec != std::errc() || ptr != end || text->empty()) {
        error = "option '--" + std::string(name) + "' needs a whole number, not '" + *text + "'";
        return false;
    }
    if (value < min || value > max) {
        error = "option '--" + std::string(name) + "' is out of range: " + *text + " is not between " +
                std::to_string(min) + " and " + std::to_string(max);
        return false;
    }
    out = value;
    return true;
}

std::string CommandLine::HelpText(std::string_view usage, std::string_view summary) const {
    std::string text = "Usage: " + std::string(usage) + "\n\n" + std::string(summary) + "\n\nOptions:\n";
    size_t width = 0;
    for (const Option& o : options_)
        width = std::max(width, o.name.size() + (o.valueName.empty() ? 0 : o.valueName.size() + 1));
    for (const Option& o : options_) {
        std::string left = "--" + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        // left is at most width + 2 long, so the padding is at least 4 spaces: with width 10, a
        // 12-character entry gets 4 and a 6-character one gets 10.
        text += "  " + left + std::string(width + 4 - left.size() + 2, ' ') + o.help + "\n";
    }
    return text;
}
