#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

// Holds the mesh its object's Renderer draws. Copies (Instantiate) share the mesh.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;  // null draws nothing
};
