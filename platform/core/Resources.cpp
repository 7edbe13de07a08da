/*
 * Forwards each lookup to the current Runtime's registry; with no runtime current, the result is
 * the same as for an unknown path.
 */
#include "platform/core/Resources.h"

#include "platform/core/ResourceRegistry.h"
#include "platform/core/Runtime.h"

Object* Resources::Load(std::string_view path) {
    Runtime* runtime = Runtime::current();
    return runtime ? runtime->resources().LoadTemplate(path) : nullptr;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    Runtime* runtime = Runtime::current();
    if (!runtime) return std::nullopt;
    return runtime->resources().LoadText(path);
}
