#pragma once
#include <array>
#include <chrono>
#include <optional>
#include <string>

class CommandLine;

// The live services' command-line settings, kept by the engine for the game to read.
class ServiceOptions {
public:
    // Fill rates 0..1 of ad networks 1, 2 and 3 (--ads-fill A,B,C).
    std::array<double, 3> adsFill{1, 1, 1};
    // Base address of the remote configuration (--config-url): an http, https or file address,
    // or "none" for no server at all; nothing when not given (the game's built-in files).
    std::optional<std::string> configUrl;
    // Where the push service posts its requests (--push-url, http or https); nothing when not
    // given (the requests are kept in the local outbox beside the profile).
    std::optional<std::string> pushUrl;
    // The wall clock of the run (--now, ISO 8601 in UTC); nothing: the system's clock.
    std::optional<std::chrono::system_clock::time_point> now;

    // Adds --ads-fill, --config-url, --push-url and --now to the declared options.
    static void Declare(CommandLine& commandLine);
    // Reads them (absent ones keep their defaults); false with a message for a bad value.
    static bool Read(const CommandLine& commandLine, ServiceOptions& out, std::string& error);
};
