#pragma once
#include <optional>
#include <string>
#include <string_view>

// Addresses as the live services use them. Only three schemes exist for the game: http, https
// and file (the built-in configuration served from disk).
class Url {
public:
    // The lower-case scheme of an absolute address ("http", "file", ...), or nothing when the
    // text is not an absolute address.
    static std::optional<std::string> Scheme(std::string_view url);
    // The host name of an http(s) address, without brackets for IPv6 literals; nothing otherwise.
    static std::optional<std::string> Host(std::string_view url);

    // True for an absolute http, https or file address.
    static bool IsSupported(std::string_view url);
    // An http(s) address of this machine: "localhost", 127.0.0.0/8 or ::1.
    static bool IsLoopback(std::string_view url);

    // Resolves an address found inside a downloaded file against the address it came from (an
    // absolute address stays as it is, "pics/a.png" is taken relative to base). Refused (nothing,
    // with a reason in error) when the result is not http, https or file, and when it is a file
    // address but base is not: a remote file must never make the game read local files.
    static std::optional<std::string> Resolve(std::string_view base, std::string_view reference, std::string& error);
};
