#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

// One piece of a skid trail: a point on the ground with its left and right edges.
struct MarkSection {
    Vector3 Pos;                 // trail point, lifted GROUND_OFFSET off the ground
    Vector3 Normal;              // ground normal
    std::array<float, 4> Tangent{};  // (side, 1)
    Vector3 Posl;                // left edge
    Vector3 Posr;                // right edge
    std::uint8_t Intensity = 0;  // 0..255, the trail's opacity here
    int LastIndex = -1;          // previous section of the same trail; -1 = the trail starts here
};

// The race scene's skid marks: one fixed ring of MAX_MARKS sections written by every wheel, and
// one preallocated mesh rebuilt only after a frame in which a section was added.
class Skidmark : public Component {
public:
    static constexpr int MAX_MARKS = 1024;
    static constexpr float MARK_WIDTH = 0.35f;       // m
    static constexpr float GROUND_OFFSET = 0.02f;    // m above the ground, against flicker
    static constexpr float MIN_DISTANCE = 1.0f;      // m between two sections of a trail
    static constexpr float MIN_SQR_DISTANCE = 1.0f;  // its square

    std::shared_ptr<Material> skidmarksMaterial;  // scene data
    int markIndex = 0;                            // next section to write
    std::vector<MarkSection> skidmarks = std::vector<MarkSection>(MAX_MARKS);
    std::shared_ptr<Mesh> marksMesh;              // drawn by this object's renderer
    // The mesh arrays: four corners and two triangles per section.
    std::vector<Vector3> vertices, normals;
    std::vector<std::array<float, 4>> tangents;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> triangles;
    bool updated = false;        // the mesh must be rebuilt
    bool haveSetBounds = false;  // the bounds were set once

    Skidmark();
    Skidmark(const Skidmark& other);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Writes a trail point (intensity 0..1, above 1 counts as 1) continuing the trail whose last
    // section is lastIndex (-1 starts a trail). Returns the section written; lastIndex when the
    // point is too close to the trail's last section; -1 for a negative intensity.
    int AddSkidMark(const Vector3& pos, const Vector3& normal, float intensity, int lastIndex);
    // Empties the mesh and the ring.
    void ClearSkidmarks();
    // Refills the mesh from the ring (done after each frame in which a section was added).
    void UpdateSkidmarksMesh();

private:
    void AllocateArrays();
};
