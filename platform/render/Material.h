#pragma once
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"

// Surface description a renderer draws with: a shader by name, its main colour (alpha is
// opacity for transparent shaders) and an optional main texture.
//
// The shader name picks the look: names containing "Unlit" or "Particles" ignore the light,
// names containing "Additive" add their colour to what is behind; a name containing
// "Transparent", "Particles" or "Additive" (or any colour alpha below 1) draws in the blended pass
// after all opaque surfaces.
struct Material {
    std::string name;
    std::string shader = "Standard";
    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture = nullptr;  // null: plain colour
    Vector2 mainTextureOffset = Vector2::zero();     // added to the texture coordinates (scrolling boards)
    Vector2 mainTextureScale = Vector2::one();       // repeats of the texture across the surface

    bool IsTransparent() const {
        return color.a < 1.0f || shader.find("Transparent") != std::string::npos ||
               shader.find("Particles") != std::string::npos || IsAdditive();
    }
    bool IsAdditive() const { return shader.find("Additive") != std::string::npos; }
    bool IsLit() const {
        return shader.find("Unlit") == std::string::npos && shader.find("Particles") == std::string::npos;
    }
};
