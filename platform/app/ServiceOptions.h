#pragma once
#include <array>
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

    // Adds --ads-fill and --config-url to the declared options.
    static void Declare(CommandLine& commandLine);
    // Reads them (absent ones keep their defaults); false with a message for a bad value.
    static bool Read(const CommandLine& commandLine, ServiceOptions& out, std::string& error);
};
