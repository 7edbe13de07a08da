/*
 * Builds the three-wheeler's body from a table of six boxes, making each a child object of root
 * with its own mesh and a material chosen by the caller's callback.
 */
#include "content/RickshawBody.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderer.h"

namespace {
struct Piece {
    const char* name;
    RickshawBody::Part part;
    Vector3 size;  // box edges, m
    Vector3 at;    // box centre, m
};
using P = RickshawBody::Part;
// Neighbouring boxes overlap slightly so no gap shows: the pillars top out at 1.2 + 0.4 = 1.6,
// just above the canopy's underside at 1.65 - 0.06 = 1.59.
constexpr Piece kPieces[] = {
    {"Tub", P::Tub, {1.3f, 0.7f, 2.1f}, {0, 0.75f, -0.15f}},
    {"Nose", P::Nose, {0.7f, 0.9f, 0.5f}, {0, 0.85f, 1.0f}},
    {"Canopy", P::Canopy, {1.35f, 0.12f, 1.9f}, {0, 1.65f, -0.2f}},
    {"PillarL", P::Frame, {0.06f, 0.8f, 0.06f}, {-0.62f, 1.2f, 0.65f}},
    {"PillarR", P::Frame, {0.06f, 0.8f, 0.06f}, {0.62f, 1.2f, 0.65f}},
    {"Headlight", P::Headlight, {0.18f, 0.18f, 0.05f}, {0, 1.05f, 1.27f}},
};
}  // namespace

// root must already be in a scene, and dress must not be empty, since calling an empty
// std::function throws.
void RickshawBody::Build(Object& root, const Dress& dress) {
    for (const Piece& piece : kPieces) {
        Object* part = root.scene()->CreateObject(piece.name, &root.transform());
        part->transform().SetLocalPosition(piece.at);
        part->AddComponent<MeshFilter>()->mesh = ProceduralMesh::Box(piece.size);
        part->AddComponent<Renderer>()->sharedMaterials = {dress(piece.part, piece.name)};
    }
}
