#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

// The OpenGL copies of meshes and textures. A copy is made on first use, remade when its source
// has changed (its version moved on), and freed by CollectGarbage once the source is gone, so
// meshes and textures themselves never touch OpenGL. Needs a current context for its whole life.
class GpuResourceCache {
public:
    struct SubMeshRange {
        GLsizei indexCount;
        std::uintptr_t byteOffset;  // into the index buffer
    };
    struct MeshBuffers {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        std::uint64_t version = 0;
        std::vector<SubMeshRange> subMeshes;
    };

    GpuResourceCache() = default;
    ~GpuResourceCache();
    GpuResourceCache(const GpuResourceCache&) = delete;
    GpuResourceCache& operator=(const GpuResourceCache&) = delete;

    // The buffers for the mesh as it is now; null for a mesh without vertices or triangles.
    const MeshBuffers* Use(const std::shared_ptr<const Mesh>& mesh);
    // The texture object for the texture as it is now.
    GLuint Use(const std::shared_ptr<const Texture>& texture);
    // Frees the copies whose sources no longer exist.
    void CollectGarbage();

private:
    struct TextureObject {
        GLuint id = 0;
        std::uint64_t version = 0;
    };
    static void Upload(const Mesh& mesh, MeshBuffers& buffers);
    static void Free(MeshBuffers& buffers);

    std::map<std::weak_ptr<const Mesh>, MeshBuffers, std::owner_less<>> meshes_;
    std::map<std::weak_ptr<const Texture>, TextureObject, std::owner_less<>> textures_;
};
