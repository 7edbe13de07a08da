/*
 * Turns wheel contact points into visible skid trails. AddSkidMark writes each accepted point into
 * a fixed ring and links it to the previous one by index, so trails from several wheels can share
 * the ring. LateUpdate rebuilds the mesh from the ring when something was added, drawing one quad
 * between a section and the one before it in its trail. Awake subscribes to the clearing hook, and
 * Start must run before anything shows, because it supplies the mesh that receives the arrays.
 */
#include "vehicles/Skidmark.h"

#include "platform/core/Object.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "race/Korvani_RaceManager.h"

Skidmark::Skidmark() { AllocateArrays(); }

// A copy draws its own marks: it starts with an empty ring and a mesh of its own.
Skidmark::Skidmark(const Skidmark& other) : Component(other), skidmarksMaterial(other.skidmarksMaterial) {
    AllocateArrays();
}

// Holds 4096 corners and 6144 indices for 1024 sections. These sizes stay fixed, since
// UpdateSkidmarksMesh writes by position without growing the arrays. All-zero indices make
// triangles with no area, so an unused section draws nothing.
void Skidmark::AllocateArrays() {
    const size_t corners = static_cast<size_t>(MAX_MARKS) * 4;
    vertices.assign(corners, Vector3::zero());
    normals.assign(corners, Vector3::up());
    tangents.assign(corners, {0, 0, 0, 0});
    colors.assign(corners, Color::white());
    uvs.assign(corners, Vector2::zero());
    triangles.assign(static_cast<size_t>(MAX_MARKS) * 6, 0);
}

// A replay that starts over clears the marks the race laid.
void Skidmark::Awake() {
    Korvani_RaceManager::hooks.skidmarksCleared.Connect(*this, [this] { ClearSkidmarks(); });
}

void Skidmark::Start() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject().AddComponent<MeshFilter>();
    if (!filter->mesh) filter->mesh = std::make_shared<Mesh>();
    marksMesh = filter->mesh;
    marksMesh->dynamic = true;
    Renderer* renderer = GetComponent<Renderer>();
    if (!renderer) renderer = gameObject().AddComponent<Renderer>();
    if (skidmarksMaterial) renderer->sharedMaterials = {skidmarksMaterial};
    // The marks are laid in world space.
    transform().SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
}

void Skidmark::LateUpdate() {
    if (!updated) return;
    updated = false;
    UpdateSkidmarksMesh();
}

int Skidmark::AddSkidMark(const Vector3& pos, const Vector3& normal, float intensity, int lastIndex) {
    if (intensity > 1) intensity = 1;
    // A negative intensity ends the trail: passing the returned -1 back as lastIndex makes the
    // next point start a new one. Zero still writes a section, with alpha 0.
    if (intensity < 0) return -1;
    // Index 0 is never tested here: a trail that continues section 0 always gets a new section.
    if (lastIndex > 0 && (pos - skidmarks[static_cast<size_t>(lastIndex)].Pos).sqrMagnitude() < MIN_SQR_DISTANCE)
        return lastIndex;

    MarkSection& section = skidmarks[static_cast<size_t>(markIndex)];
    section.Pos = pos + normal * GROUND_OFFSET;
    section.Normal = normal;
    section.Intensity = static_cast<std::uint8_t>(intensity * 255.0f);
    section.LastIndex = lastIndex;

    if (lastIndex != -1) {
        MarkSection& previous = skidmarks[static_cast<size_t>(lastIndex)];
        const Vector3 dir = section.Pos - previous.Pos;
        // Going along +z on flat ground gives side (-1, 0, 0), so Posl lies 0.175 m to the left
        // and Posr as far to the right.
        const Vector3 side = Vector3::Cross(dir, normal).normalized();
        section.Posl = section.Pos + side * MARK_WIDTH * 0.5f;
        section.Posr = section.Pos - side * MARK_WIDTH * 0.5f;
        section.Tangent = {side.x, side.y, side.z, 1};
        // A trail's first section had no direction when it was written, so it takes its edges from
        // the second; later sections keep the ones they have.
        if (previous.LastIndex == -1) {
            previous.Tangent = section.Tangent;
            previous.Posl = previous.Pos + side * MARK_WIDTH * 0.5f;
            previous.Posr = previous.Pos - side * MARK_WIDTH * 0.5f;
        }
    }

    const int written = markIndex;
    // After section 1023 the ring returns to 0 and the oldest marks are overwritten.
    markIndex = (markIndex + 1) % MAX_MARKS;
    updated = true;
    return written;
}

void Skidmark::UpdateSkidmarksMesh() {
    for (int i = 0; i < MAX_MARKS; ++i) {
        const MarkSection& section = skidmarks[static_cast<size_t>(i)];
        const size_t v = static_cast<size_t>(i) * 4, t = static_cast<size_t>(i) * 6;
        if (section.LastIndex < 0) {
            // Not part of a trail's quad: collapse it.
            for (size_t k = 0; k < 6; ++k) triangles[t + k] = 0;
            continue;
        }
        const MarkSection& previous = skidmarks[static_cast<size_t>(section.LastIndex)];
        vertices[v + 0] = previous.Posl;
        vertices[v + 1] = previous.Posr;
        vertices[v + 2] = section.Posl;
        vertices[v + 3] = section.Posr;
        normals[v + 0] = previous.Normal;
        normals[v + 1] = previous.Normal;
        normals[v + 2] = section.Normal;
        normals[v + 3] = section.Normal;
        tangents[v + 0] = tangents[v + 1] = previous.Tangent;
        tangents[v + 2] = tangents[v + 3] = section.Tangent;
        const Color previousColor{1, 1, 1, previous.Intensity / 255.0f};
        const Color color{1, 1, 1, section.Intensity / 255.0f};
        colors[v + 0] = colors[v + 1] = previousColor;
        colors[v + 2] = colors[v + 3] = color;
        uvs[v + 0] = {0, 0};
        uvs[v + 1] = {1, 0};
        uvs[v + 2] = {0, 1};
        uvs[v + 3] = {1, 1};
        // Both triangles face up (clockwise seen from above in the left-handed world).
        const auto base = static_cast<std::uint32_t>(v);
        // Section 2, for example, owns corners 8 to 11 and gets the indices 8, 10, 9 and 10, 11,
        // 9.
        const std::uint32_t quad[6] = {base, base + 2, base + 1, base + 2, base + 3, base + 1};
        for (size_t k = 0; k < 6; ++k) triangles[t + k] = quad[k];
    }
    if (!marksMesh) return;
    marksMesh->SetVertices(vertices);
    marksMesh->SetNormals(normals);
    marksMesh->SetColors(colors);
    marksMesh->SetUVs(uvs);
    marksMesh->SetTriangles(triangles);
    if (!haveSetBounds) {
        marksMesh->SetBounds({Vector3::zero(), Vector3(5000, 5000, 5000)});
        haveSetBounds = true;
    }
}

void Skidmark::ClearSkidmarks() {
    if (marksMesh) marksMesh->Clear();
    skidmarks.assign(MAX_MARKS, MarkSection{});
    markIndex = 0;
    // Drops a pending rebuild along with the marks it was for.
    updated = false;
    AllocateArrays();
}
