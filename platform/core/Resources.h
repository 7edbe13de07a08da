#pragma once
#include <optional>
#include <string>
#include <string_view>

class Object;

// Game code's view of the running engine's ResourceRegistry.
class Resources {
public:
    // The template object at path, or null when there is no such resource.
    static Object* Load(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
};
