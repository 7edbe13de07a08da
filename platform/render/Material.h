#pragma once
#include <string>

#include "platform/core/Color.h"

// Surface description a renderer draws with: a shader by name and its main colour (alpha is
// opacity for transparent shaders).
struct Material {
    std::string name;
    std::string shader = "Standard";
    Color color = Color::white();
};
