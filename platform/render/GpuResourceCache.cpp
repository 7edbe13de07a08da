/*
 * Keeps one OpenGL copy per mesh or texture, keyed by weak pointers so that an entry never keeps
 * its source alive. Both Use overloads find or create the entry, compare the stored version with
 * the source's, and upload again only when they differ. A mesh becomes one interleaved vertex
 * buffer plus one index buffer shared by its submeshes. Ids are released by CollectGarbage or the
 * destructor, so both need the context current.
 */
#include "platform/render/GpuResourceCache.h"

#include "platform/render/ShaderProgram.h"

namespace {
// Interleaved vertex: position 3, normal 3, colour 4, uv 2 floats.
constexpr GLsizei kFloatsPerVertex = 12;
constexpr GLsizei kStride = kFloatsPerVertex * static_cast<GLsizei>(sizeof(float));

// Attribute offsets are passed to OpenGL as pointers but mean bytes from the start of the bound
// vertex buffer: 6 floats give 24.
const void* FloatOffset(int floats) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats) * sizeof(float)); }
}  // namespace

GpuResourceCache::~GpuResourceCache() {
    for (auto& [source, buffers] : meshes_) Free(buffers);
    for (auto& [source, texture] : textures_) glDeleteTextures(1, &texture.id);
}

// Deleting id 0 is ignored by OpenGL, so an entry that was never uploaded can be freed too. The
// reset stops stale ids from being used again.
void GpuResourceCache::Free(MeshBuffers& buffers) {
    glDeleteBuffers(1, &buffers.vertexBuffer);
    glDeleteBuffers(1, &buffers.indexBuffer);
    glDeleteVertexArrays(1, &buffers.vao);
    buffers = {};
}

const GpuResourceCache::MeshBuffers* GpuResourceCache::Use(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->vertices().empty() || mesh->triangleCount() == 0) return nullptr;
    // The pointer returned below leads into a map node: later insertions leave it valid, but
    // CollectGarbage may erase it. A new entry starts at version 0, so its first upload relies on
    // the mesh's version being something else.
    MeshBuffers& buffers = meshes_[mesh];
    if (buffers.version != mesh->version()) Upload(*mesh, buffers);
    return &buffers;
}

void GpuResourceCache::Upload(const Mesh& mesh, MeshBuffers& buffers) {
    // The vertex array remembers the index buffer and the attribute layout, so they are set once.
    // It does not remember the GL_ARRAY_BUFFER binding, which is why the other branch binds the
    // vertex buffer again before refilling it.
    if (!buffers.vao) {
        glGenVertexArrays(1, &buffers.vao);
        glGenBuffers(1, &buffers.vertexBuffer);
        glGenBuffers(1, &buffers.indexBuffer);
        glBindVertexArray(buffers.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
        glEnableVertexAttribArray(ShaderProgram::kPosition);
        glEnableVertexAttribArray(ShaderProgram::kNormal);
        glEnableVertexAttribArray(ShaderProgram::kColor);
        glEnableVertexAttribArray(ShaderProgram::kUV);
        glVertexAttribPointer(ShaderProgram::kPosition, 3, GL_FLOAT, GL_FALSE, kStride, FloatOffset(0));
        glVertexAttribPointer(ShaderProgram::kNormal, 3, GL_FLOAT, GL_FALSE, kStride, FloatOffset(3));
        glVertexAttribPointer(ShaderProgram::kColor, 4, GL_FLOAT, GL_FALSE, kStride, FloatOffset(6));
        glVertexAttribPointer(ShaderProgram::kUV, 2, GL_FLOAT, GL_FALSE, kStride, FloatOffset(10));
    } else {
        glBindVertexArray(buffers.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    }

    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& colors = mesh.colors();
    const auto& uvs = mesh.uv();
    std::vector<float> data;
    data.reserve(positions.size() * kFloatsPerVertex);
    for (size_t i = 0; i < positions.size(); ++i) {
        // Attribute lists may be shorter than the positions; the missing entries become an up
        // normal, white and uv zero, which keeps every vertex at 12 floats.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::up();
        const Color c = i < colors.size() ? colors[i] : Color::white();
        const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2::zero();
        data.insert(data.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
    }
    const GLenum usage = mesh.dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), usage);

    // Triangles naming a vertex that does not exist are left out rather than read past the buffer.
    std::vector<std::uint32_t> indices;
    buffers.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& list = mesh.triangles(s);
        const size_t start = indices.size();
        // Testing i + 2 avoids unsigned wrap-around on an empty list and drops an incomplete last
        // triangle: 7 entries give two triangles.
        for (size_t i = 0; i + 2 < list.size(); i += 3)
            if (list[i] < positions.size() && list[i + 1] < positions.size() && list[i + 2] < positions.size())
                indices.insert(indices.end(), {list[i], list[i + 1], list[i + 2]});
        // A range is added even when it is empty, so positions in subMeshes match submesh numbers.
        // With 6 and then 3 indices the ranges are {6, 0} and {3, 24}.
        buffers.subMeshes.push_back({static_cast<GLsizei>(indices.size() - start), start * sizeof(std::uint32_t)});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), usage);
    // Unbinding keeps later index buffer bindings from changing this vertex array.
    glBindVertexArray(0);
    buffers.version = mesh.version();
}

GLuint GpuResourceCache::Use(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return 0;
    TextureObject& object = textures_[texture];
    // An unchanged texture returns here without being bound, while an upload leaves it bound to
    // the active unit, so callers can't count on either binding.
    if (object.version == texture->version()) return object.id;
    if (!object.id) glGenTextures(1, &object.id);
    glBindTexture(GL_TEXTURE_2D, object.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    const bool bilinear = texture->filterMode == Texture::Filter::Bilinear;
    const GLint magnify = bilinear ? GL_LINEAR : GL_NEAREST;
    GLint minify = magnify;
    if (texture->mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        minify = bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    // Without mipmaps the minifying filter must be a plain one, as OpenGL's default expects
    // mipmaps and would treat the texture as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    const GLint wrap = texture->wrapMode == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    object.version = texture->version();
    return object.id;
}

void GpuResourceCache::CollectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // Owner-based ordering still holds for expired keys, so the map stays searchable and a new
        // mesh at a reused address can't match an old entry.
        if (it->first.expired()) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->first.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}
