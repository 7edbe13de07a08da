#include "scenes/TrackBuilder.h"

#include "race_ui/Korvani_RaceUI.h"
#include "scenes/RaceHudBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "content/SoundBank.h"
#include "platform/core/Layers.h"
#include "platform/core/MathUtil.h"
#include "platform/core/RandomGenerator.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsMaterials.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "race/Checkpoint.h"
#include "race/CheckpointContainer.h"
#include "race/Korvani_RaceManager.h"
#include "race/SpawnpointContainer.h"
#include "race/WaypointCircuit.h"
#include "scenes/RaceSceneShell.h"
#include "scenes/RelayControls.h"
#include "scenes/TrackCentreLine.h"
#include "vehicles/Brakezone.h"
#include "vehicles/DirectionArrowPanelAnimation.h"
#include "vehicles/LevelHandler.h"
#include "vehicles/NitroItemController.h"
#include "vehicles/SurfaceManager.h"
#include "vehicles/TrackManager.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/WayPointGenerator.h"

namespace {
constexpr float kNodeSpacing = 25;         // metres between route nodes, short enough to follow a hairpin
constexpr float kNodeHeight = 0.5f;        // route nodes float this far over the road, metres
constexpr float kGridHeight = 0.25f;       // grid slots sit this far over the road, metres
constexpr float kSharpBend = 70;           // bends tighter than this radius (m) get a brake zone
constexpr float kKerbBend = 200;           // and kerbs below this one
constexpr float kStraight = 500;           // straighter than this radius (m) counts as straight
constexpr float kNitroStraight = 150;      // straights at least this long (m) get a nitro zone
constexpr float kBarrierLength = 4;        // metres per barrier block
constexpr Vector3 kBarrierSize{0.5f, 1.2f, kBarrierLength};
// The barriers' collision wall runs this far back from their face: deeper than a car travels in
// a physics step at any speed it reaches, so a car that hits hard is still pushed back to the road.
constexpr float kBarrierWallDepth = 2;
constexpr float kTerrainCell = 5;          // metres between height-field points
constexpr float kTerrainMargin = 200;      // terrain beyond the track's bounds, metres
constexpr float kHillsFrom = 60;           // metres beyond the flat verge where the hills reach full height
constexpr float kCornerGrip = 1.2f;        // tyre grip assumed for the brake zones' speeds

float Smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

std::shared_ptr<Material> MakeMaterial(std::string name, const Color& color, std::shared_ptr<Texture> texture = nullptr) {
    auto material = std::make_shared<Material>();
    material->name = std::move(name);
    material->color = color;
    material->mainTexture = std::move(texture);
    return material;
}

Object* MeshObject(Scene& scene, const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                   std::shared_ptr<Material> material) {
    Object* object = scene.CreateObject(name, parent);
    object->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    object->AddComponent<Renderer>()->sharedMaterials = {std::move(material)};
    return object;
}

// Dark asphalt, 14 m across (u) and 8 m along (v): white edge lines 1 m in from each side and a
// dashed centre line, 4 m dash, 4 m gap.
std::shared_ptr<Texture> RoadTexture(float width) {
    constexpr int kAcross = 128, kAlong = 64;
    auto texture = std::make_shared<Texture>(kAcross, kAlong, "Road");
    const float pxPerMetre = static_cast<float>(kAcross) / width;
    const int edge = static_cast<int>(TrackBuilder::kShoulder * pxPerMetre);
    const int line = std::max(2, static_cast<int>(0.15f * pxPerMetre));
    for (int y = 0; y < kAlong; ++y)
        for (int x = 0; x < kAcross; ++x) {
            const float grain = 0.02f * static_cast<float>((x * 7 + y * 13) % 5);
            Color c{0.24f + grain, 0.24f + grain, 0.26f + grain};
            const bool edgeLine = (x >= edge && x < edge + line) || (x < kAcross - edge && x >= kAcross - edge - line);
            const bool centreDash = std::abs(2 * x + 1 - kAcross) <= line && y < kAlong / 2;
            if (edgeLine || centreDash) c = {0.93f, 0.93f, 0.9f};
            texture->SetPixel(x, y, c);
        }
    texture->Apply();
    return texture;
}

// Two-by-two blocks, point-sampled: kerbs (red and white along) and the chequered line.
std::shared_ptr<Texture> BlockTexture(const std::string& name, const Color& a, const Color& b, bool chequer) {
    auto texture = std::make_shared<Texture>(2, 2, name);
    texture->filterMode = Texture::Filter::Point;
    texture->mipmaps = false;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, ((chequer ? x + y : y) % 2) ? b : a);
    texture->Apply();
    return texture;
}

// A trigger box across the road at a distance along the centre line, `length` metres deep.
Object* Gate(Scene& scene, const TrackCentreLine& line, const std::string& name, float distance, float width,
             float length, Transform* parent) {
    const TrackCentreLine::Sample at = line.At(distance);
    Object* gate = scene.CreateObject(name, parent);
    gate->transform().SetPosition(at.position + Vector3{0, TrackBuilder::kRoadSurface + 1.5f, 0});
    gate->transform().SetRotation(Quaternion::LookRotation(at.forward));
    auto* box = gate->AddComponent<BoxCollider>();
    box->SetSize({width, 4, length});
    box->SetIsTrigger(true);
    return gate;
}

// Many primitives gathered into one mesh, so the scenery and the barriers draw in one call each.
class MeshBatch {
public:
    void Add(const Mesh& part, const Vector3& at, const Quaternion& rotation) {
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        for (size_t i = 0; i < part.vertices().size(); ++i) {
            vertices_.push_back(rotation * part.vertices()[i] + at);
            normals_.push_back(rotation * (i < part.normals().size() ? part.normals()[i] : Vector3::up()));
            colours_.push_back(i < part.colors().size() ? part.colors()[i] : Color::white());
            uvs_.push_back(i < part.uv().size() ? part.uv()[i] : Vector2::zero());
        }
        for (std::uint32_t index : part.triangles()) triangles_.push_back(base + index);
    }
    std::shared_ptr<Mesh> Finish() {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(std::move(vertices_));
        mesh->SetNormals(std::move(normals_));
        mesh->SetColors(std::move(colours_));
        mesh->SetUVs(std::move(uvs_));
        mesh->SetTriangles(std::move(triangles_));
        return mesh;
    }

private:
    std::vector<Vector3> vertices_, normals_;
    std::vector<Color> colours_;
    std::vector<Vector2> uvs_;
    std::vector<std::uint32_t> triangles_;
};

class TrackScene {
public:
    TrackScene(Scene& scene, const TrackLayout& track)
        : scene_(scene), track_(track), line_(track.centreLine), half_(track.roadWidth * 0.5f),
          paved_(track.roadWidth + 2 * TrackBuilder::kShoulder),
          barrierOffset_(half_ + TrackBuilder::kShoulder + TrackBuilder::kBarrierGap + kBarrierSize.x * 0.5f),
          rng_(track.scenerySeed) {}

    Korvani_RaceManager* Build() {
        RegisterSurfaces();
        Object* path = Route();
        Object* grid = Grid();
        Object* checkpoints = Gates();
        Object* trackRoot = scene_.CreateObject(track_.name);
        Road(trackRoot->transform());
        Kerbs(trackRoot->transform());
        Barriers(trackRoot->transform());
        Terrain(trackRoot->transform());
        Zones(trackRoot->transform());
        StartGantry(trackRoot->transform());
        NitroPickups(trackRoot->transform());
        ArrowBoards(trackRoot->transform());
        Scenery(trackRoot->transform());
        Sky();
        const RaceSceneShell::Parts race = RaceSceneShell::Build(scene_, path, grid, checkpoints);
        const RaceHudBuilder::Controls controls = RaceHudBuilder::Build(scene_, *race.screen);
        MarkerTrail();
        GuideArrow(race.playerCamera->transform());
        auto* manager = trackRoot->AddComponent<TrackManager>();
        manager->SpeedTrapObj = checkpoints;  // the speed traps stand in the checkpoints' container
        manager->CheckPointObj = checkpoints;
        manager->PathContainer = path;
        manager->SpawnPointObj = grid;
        manager->PlayAreaUIObj = &race.screen->gameObject();
        // The screen's controls, the keyboard and the game controller drive the rickshaw.
        scene_.CreateObject("PlayerControls")->AddComponent<RelayControls>();
        BindPlayerCamera(*race.playerCamera, *race.screen, controls);
        return race.manager;
    }

    // The track as it looks, without the race: for pictures of it.
    void BuildLook() {
        Object* trackRoot = scene_.CreateObject(track_.name);
        Road(trackRoot->transform());
        Kerbs(trackRoot->transform());
        Barriers(trackRoot->transform());
        Terrain(trackRoot->transform());
        Scenery(trackRoot->transform());
        Sky();
    }

private:
    // The player camera drives the rickshaw's gauges and takes the screen's view button.
    static void BindPlayerCamera(VehicleCamera& camera, const Korvani_RaceUI& ui, const RaceHudBuilder::Controls& controls) {
        const Korvani_RaceUI::VehicleUI& gauges = ui.vehicleUI;
        camera.CarUI.speedText = gauges.currentSpeed;
        camera.CarUI.GearText = gauges.currentGear;
        camera.CarUI.barShiftGUI = gauges.nitroBar;
        if (gauges.needle) camera.CarUI.tachometerNeedle = gauges.needle->GetComponent<Image>();
        if (controls.camera)
            controls.camera->onClick.push_back([view = Ref<VehicleCamera>(&camera)] {
                if (view) view->CameraSwitch();
            });
    }

    void RegisterSurfaces() {
        PhysicsMaterials::Register({TrackBuilder::kRoadMaterial, 1.0f, 1.0f, 0});
        PhysicsMaterials::Register({TrackBuilder::kPenaltyMaterial, 0.45f, 0.5f, 0});
        PhysicsMaterials::Register({TrackBuilder::kBarrierMaterial, 0.05f, 0.05f, 0});
        auto* surfaces = scene_.CreateObject("Surfaces")->AddComponent<SurfaceManager>();
        MaterialSurface road;
        road.surfaceName = "Road";
        road.material = TrackBuilder::kRoadMaterial;
        road.skidSound = SoundBank::instance().Get("Skid/Road");
        MaterialSurface verge;
        verge.surfaceName = "Verge";
        verge.surfaceType = SurfaceType::OffRoad;
        verge.material = TrackBuilder::kPenaltyMaterial;
        verge.isPenaltySurface = true;
        verge.skidSound = SoundBank::instance().Get("Skid/Grass");
        surfaces->materialSurfaces = {road, verge};

        // The terrain's layers: both loose and slow, each with its own dust and the skid on grass.
        const std::shared_ptr<AudioClip> skid = SoundBank::instance().Get("Skid/Grass");
        auto ground = [&](const char* layer, Color dust) {
            Object* puff = scene_.CreateObject(std::string(layer) + "Dust", &surfaces->transform());
            auto* emitter = puff->AddComponent<ParticleEmitter>();
            emitter->emissionEnabled = false;
            emitter->playOnAwake = false;
            emitter->startColor = dust;
            emitter->endColor = {dust.r, dust.g, dust.b, 0};
            emitter->startLifetime = 0.8f;
            emitter->startSpeed = 1;
            emitter->startSize = 0.4f;
            emitter->endSize = 1.6f;
            TerrainSurface surface;
            surface.surfaceName = layer;
            surface.surfaceType = SurfaceType::OffRoad;
            surface.texture = layer;
            surface.skidParticle = puff;
            surface.skidSound = skid;
            surface.isPenaltySurface = true;
            return surface;
        };
        surfaces->terrainSurfaceTypes = {ground(TrackBuilder::kDirtLayer, {0.76f, 0.6f, 0.42f, 0.7f}),
                                         ground(TrackBuilder::kGrassLayer, {0.45f, 0.55f, 0.3f, 0.6f})};
    }

    // Route nodes evenly along the centre line, node 0 on the start line.
    Object* Route() {
        Object* path = scene_.CreateObject("Path");
        auto* circuit = path->AddComponent<WaypointCircuit>();
        const int count = std::max(4, static_cast<int>(std::lround(line_.length() / kNodeSpacing)));
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%03d", i);  // name order is route order
            Object* node = scene_.CreateObject(name, &path->transform());
            const float d = line_.length() * static_cast<float>(i) / static_cast<float>(count);
            node->transform().SetLocalPosition(line_.At(d).position + Vector3{0, TrackBuilder::kRoadSurface + kNodeHeight, 0});
        }
        circuit->AddWaypointsFromChildren();
        return path;
    }

    // Two staggered columns behind the start line, pole first, facing the way round.
    Object* Grid() {
        Object* grid = scene_.CreateObject("SpawnPoints");
        grid->AddComponent<SpawnpointContainer>();
        for (int i = 0; i < TrackBuilder::kGridSlots; ++i) {
            const float back = 10 + 8 * static_cast<float>(i / 2) + (i % 2 ? 4.0f : 0.0f);
            const TrackCentreLine::Sample at = line_.At(-back);
            const float side = (i % 2 ? 1.0f : -1.0f) * track_.roadWidth * 0.22f;
            Object* slot = scene_.CreateObject("Slot" + std::to_string(i + 1), &grid->transform());
            slot->transform().SetPosition(at.position + at.right * side + Vector3{0, TrackBuilder::kRoadSurface + kGridHeight, 0});
            slot->transform().SetRotation(Quaternion::LookRotation(at.forward));
        }
        return grid;
    }

    // The finish line at node 0, the final-lap marker three quarters round, and the checkpoint
    // container: four time checkpoints spread round the lap and a speed trap at the end of each
    // of the two longest straights, in route order.
    Object* Gates() {
        const float length = line_.length();
        Gate(scene_, line_, "FinishLine", 0, paved_, 1, nullptr)->SetTag("FinishLine");
        Gate(scene_, line_, "FinishPoint", 0.75f * length, paved_, 1, nullptr)->SetTag("FinishPoint");

        struct Planned {
            float distance;
            Checkpoint::CheckpointType type;
        };
        std::vector<Planned> planned;
        for (int k = 0; k < 4; ++k)
            planned.push_back({(static_cast<float>(k) + 0.4f) / 4 * length, Checkpoint::CheckpointType::TimeCheckpoint});
        std::vector<TrackCentreLine::Stretch> straights = line_.Straights(kStraight, 0);
        std::sort(straights.begin(), straights.end(),
                  [](const auto& a, const auto& b) { return a.end - a.start > b.end - b.start; });
        for (size_t k = 0; k < std::min<size_t>(2, straights.size()); ++k) {
            const float d = straights[k].end - 20;
            planned.push_back({d - std::floor(d / length) * length, Checkpoint::CheckpointType::Speedtrap});
        }
        std::sort(planned.begin(), planned.end(), [](const Planned& a, const Planned& b) { return a.distance < b.distance; });

        Object* container = scene_.CreateObject("Checkpoints");
        container->AddComponent<CheckpointContainer>();
        // Each time checkpoint gives the time to reach the next one at about 80 km/h.
        constexpr float kAllowedSpeed = 22;  // m/s
        for (size_t k = 0; k < planned.size(); ++k) {
            Object* gate = Gate(scene_, line_, "Checkpoint" + std::to_string(k + 1), planned[k].distance, paved_, 1,
                                &container->transform());
            auto* checkpoint = gate->AddComponent<Checkpoint>();
            checkpoint->checkpointType = planned[k].type;
            if (planned[k].type == Checkpoint::CheckpointType::TimeCheckpoint) {
                float next = length;
                for (size_t j = k + 1; j < planned.size(); ++j)
                    if (planned[j].type == Checkpoint::CheckpointType::TimeCheckpoint) {
                        next = planned[j].distance;
                        break;
                    }
                if (next == length) next = planned.front().distance + length;
                checkpoint->timeToAdd = std::round((next - planned[k].distance) / kAllowedSpeed);
            }
        }
        return container;
    }

    std::vector<Vector3> RaisedLoop(float height) const {
        std::vector<Vector3> loop;
        for (const TrackCentreLine::Sample& s : line_.samples()) loop.push_back(s.position + Vector3{0, height, 0});
        return loop;
    }

    // The paved band (road and shoulders): drawn with its lines, and solid on "Road".
    void Road(Transform& parent) {
        SweepOptions options;
        options.closed = true;
        options.vPerUnit = 1.0f / 8;
        std::shared_ptr<Mesh> mesh = ProceduralMesh::Ribbon(RaisedLoop(TrackBuilder::kRoadSurface), paved_, options);
        Object* road = MeshObject(scene_, "Road", &parent, mesh, MakeMaterial("Asphalt", Color::white(), RoadTexture(paved_)));
        road->SetLayer(Layers::Road);
        road->SetTag("street");
        auto* collider = road->AddComponent<MeshCollider>();
        collider->SetMesh(mesh->vertices(), {mesh->triangles().begin(), mesh->triangles().end()});
        collider->SetMaterial(TrackBuilder::kRoadMaterial);

        // The chequered start and finish line.
        std::vector<Vector3> across = line_.Path(-0.75f, 0.75f);
        for (Vector3& p : across) p.y += TrackBuilder::kRoadSurface + 0.01f;
        std::shared_ptr<Mesh> line = ProceduralMesh::Ribbon(across, track_.roadWidth, {.vPerUnit = 1});
        auto material = MakeMaterial("StartLine", Color::white(),
                                     BlockTexture("Chequer", Color::white(), {0.08f, 0.08f, 0.08f}, true));
        material->mainTextureScale = {track_.roadWidth, 1};  // half-metre squares
        MeshObject(scene_, "StartLine", &parent, line, material);
    }

    // Red and white kerbs on the shoulders through every bend.
    void Kerbs(Transform& parent) {
        Object* kerbs = scene_.CreateObject("Kerbs", &parent);
        auto material = MakeMaterial("Kerb", Color::white(), BlockTexture("Kerb", {0.85f, 0.1f, 0.08f}, Color::white(), false));
        const float y = TrackBuilder::kRoadSurface + 0.02f;
        const float inner = half_, outer = half_ + TrackBuilder::kShoulder;
        int n = 0;
        for (const TrackCentreLine::Stretch& bend : line_.Bends(kKerbBend, 20)) {
            const std::vector<Vector3> path = line_.Path(bend.start - 8, bend.end + 8);
            for (const std::vector<Vector2>& profile : {std::vector<Vector2>{{-outer, y}, {-inner, y}},
                                                        std::vector<Vector2>{{inner, y}, {outer, y}}})
                MeshObject(scene_, "Kerb" + std::to_string(++n), &kerbs->transform(),
                           ProceduralMesh::Sweep(path, profile, {.vPerUnit = 1.0f / 3}), material);
        }
    }

    // Yellow and black blocks along both sides, clear of the shoulders by kBarrierGap; one mesh
    // draws them all. Behind their face stands a collision wall of their height, kBarrierWallDepth
    // deep (a hollow triangle surface only as thick as the blocks lets a fast car through).
    void Barriers(Transform& parent) {
        MeshBatch mesh, wallMesh;
        const int blocks = static_cast<int>(std::ceil(line_.length() / kBarrierLength));
        const float step = line_.length() / static_cast<float>(blocks);
        const auto block = [&](MeshBatch& batch, float side, int b, float depth, const Color& colour) {
            const float offset = barrierOffset_ + (depth - kBarrierSize.x) * 0.5f;  // the face stays put
            const TrackCentreLine::Sample a = line_.At(step * static_cast<float>(b));
            const TrackCentreLine::Sample c = line_.At(step * static_cast<float>(b + 1));
            const Vector3 from = a.position + a.right * (side * offset);
            const Vector3 to = c.position + c.right * (side * offset);
            const Vector3 size{depth, kBarrierSize.y, Vector3::Distance(from, to) + 0.05f};
            const Vector3 centre = (from + to) * 0.5f + Vector3{0, size.y * 0.5f, 0};
            batch.Add(*ProceduralMesh::Box(size, colour), centre, Quaternion::LookRotation(to - from));
        };
        for (float side : {-1.0f, 1.0f})
            for (int b = 0; b < blocks; ++b) {
                block(mesh, side, b, kBarrierSize.x, b % 2 ? Color{0.1f, 0.1f, 0.1f} : Color{0.98f, 0.8f, 0.1f});
                block(wallMesh, side, b, kBarrierWallDepth, Color::white());
            }
        MeshObject(scene_, "BarrierMesh", &parent, mesh.Finish(), MakeMaterial("Barrier", Color::white()));
        // One triangle surface for every block: the physics sees one object, not hundreds.
        std::shared_ptr<Mesh> shell = wallMesh.Finish();
        auto* collider = scene_.CreateObject("BarrierWall", &parent)->AddComponent<MeshCollider>();
        collider->SetMesh(shell->vertices(), {shell->triangles().begin(), shell->triangles().end()});
        collider->SetMaterial(TrackBuilder::kBarrierMaterial);
    }

    // A height field round the whole track: flat and ochre beside the road, rising into green
    // hills farther out. Solid on "Ground" with the penalty surface.
    void Terrain(Transform& parent) {
        Vector3 low{1e9f, 0, 1e9f}, high{-1e9f, 0, -1e9f};
        for (const TrackCentreLine::Sample& s : line_.samples()) {
            low = {std::min(low.x, s.position.x), 0, std::min(low.z, s.position.z)};
            high = {std::max(high.x, s.position.x), 0, std::max(high.z, s.position.z)};
        }
        const Vector3 origin = low - Vector3{kTerrainMargin, 0, kTerrainMargin};
        const int columns = static_cast<int>(std::ceil((high.x - low.x + 2 * kTerrainMargin) / kTerrainCell)) + 1;
        const int rows = static_cast<int>(std::ceil((high.z - low.z + 2 * kTerrainMargin) / kTerrainCell)) + 1;
        const float flat = barrierOffset_ + 3;  // the barriers stand on level ground
        const float phase = rng_.Range(0.0f, 100.0f);

        // Distance from every grid point to the road, stamped sample by sample round the lap.
        const float range = flat + kHillsFrom;
        std::vector<float> distance(static_cast<size_t>(columns * rows), range);
        const int reach = static_cast<int>(std::ceil(range / kTerrainCell));
        for (const TrackCentreLine::Sample& s : line_.samples()) {
            const int c0 = static_cast<int>(std::lround((s.position.x - origin.x) / kTerrainCell));
            const int r0 = static_cast<int>(std::lround((s.position.z - origin.z) / kTerrainCell));
            for (int r = std::max(0, r0 - reach); r <= std::min(rows - 1, r0 + reach); ++r)
                for (int c = std::max(0, c0 - reach); c <= std::min(columns - 1, c0 + reach); ++c) {
                    const float dx = origin.x + static_cast<float>(c) * kTerrainCell - s.position.x;
                    const float dz = origin.z + static_cast<float>(r) * kTerrainCell - s.position.z;
                    float& d = distance[static_cast<size_t>(r * columns + c)];
                    d = std::min(d, std::sqrt(dx * dx + dz * dz));
                }
        }

        std::vector<float> heights(static_cast<size_t>(columns * rows));
        // Two texture layers: bare dirt by the road, grass further out, as the colours show.
        const size_t points = static_cast<size_t>(columns * rows);
        std::vector<float> layerWeights(2 * points);
        std::vector<Vector3> vertices;
        std::vector<Color> colours;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const Vector3 p = origin + Vector3{static_cast<float>(c) * kTerrainCell, 0, static_cast<float>(r) * kTerrainCell};
                const float d = distance[static_cast<size_t>(r * columns + c)];
                const float hills = 2 + 6 * MathUtil::PerlinNoise(p.x * 0.008f + phase, p.z * 0.008f);
                const float h = Smoothstep((d - flat) / kHillsFrom) * hills;
                heights[static_cast<size_t>(r * columns + c)] = h;
                vertices.push_back(p + Vector3{0, h, 0});
                const float green = Smoothstep((d - flat) / 40) * (0.6f + 0.4f * MathUtil::PerlinNoise(p.x * 0.05f, p.z * 0.05f + phase));
                colours.push_back(Color::Lerp({0.8f, 0.6f, 0.36f}, {0.36f, 0.62f, 0.24f}, green));
                layerWeights[static_cast<size_t>(r * columns + c)] = 1 - green;
                layerWeights[points + static_cast<size_t>(r * columns + c)] = green;
            }
        std::vector<std::uint32_t> triangles;
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c + 1 < columns; ++c) {
                const auto a = static_cast<std::uint32_t>(r * columns + c);
                const auto b = a + static_cast<std::uint32_t>(columns);
                triangles.insert(triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
            }
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetColors(std::move(colours));
        mesh->SetTriangles(std::move(triangles));
        mesh->RecalculateNormals();

        Object* terrain = MeshObject(scene_, "Terrain", &parent, mesh, MakeMaterial("Ground", Color::white()));
        Object* field = scene_.CreateObject("TerrainCollider", &terrain->transform());
        field->transform().SetPosition(origin);
        field->SetLayer(Layers::Ground);
        field->SetTag("Grass");
        terrain->SetLayer(Layers::Ground);
        auto* collider = field->AddComponent<TerrainCollider>();
        collider->SetHeights(columns, rows, std::move(heights), kTerrainCell);
        collider->SetMaterial(TrackBuilder::kPenaltyMaterial);
        collider->SetLayers({TrackBuilder::kDirtLayer, TrackBuilder::kGrassLayer}, columns, rows, std::move(layerWeights));
    }

    // Brake zones on the approach to every sharp bend and nitro zones on the long straights.
    void Zones(Transform& parent) {
        Object* brakeZones = scene_.CreateObject("BrakeZones", &parent);
        int n = 0;
        for (const TrackCentreLine::Stretch& bend : line_.Bends(kSharpBend, 30)) {
            constexpr float kDepth = 45;  // metres of braking before the turn-in
            Object* zone = Gate(scene_, line_, "BrakeZone" + std::to_string(++n), bend.start + 5 - kDepth * 0.5f,
                                paved_ + 2, kDepth, &brakeZones->transform());
            zone->SetTag("BrakeZone");
            // The speed a car can hold round the bend's tightest radius, in the vehicles' mph.
            const float mph = std::sqrt(9.81f * bend.minRadius * kCornerGrip) * MathUtil::MsToMph;
            zone->AddComponent<Brakezone>()->targetSpeed = std::round(std::clamp(mph, 25.0f, 90.0f));
        }
        Object* nitroZones = scene_.CreateObject("NitroZones", &parent);
        n = 0;
        for (const TrackCentreLine::Stretch& straight : line_.Straights(kStraight, kNitroStraight))
            Gate(scene_, line_, "NitroTrigger" + std::to_string(++n), straight.start + 30, paved_ + 2, 20,
                 &nitroZones->transform())
                ->SetTag("NitroTrigger");
    }

    // A gantry over the start line, outside the barriers: its "START" banner shows until the
    // player's last lap, then the chequered banner (the level handler's objects).
    void StartGantry(Transform& parent) {
        const TrackCentreLine::Sample at = line_.At(0);
        Object* gantry = scene_.CreateObject("StartGantry", &parent);
        gantry->transform().SetPositionAndRotation(at.position, Quaternion::LookRotation(at.forward));
        const float postX = barrierOffset_ + 1.5f;
        auto paint = MakeMaterial("Gantry", Color::white());
        for (float side : {-1.0f, 1.0f}) {
            Object* post = MeshObject(scene_, "Post", &gantry->transform(), ProceduralMesh::Box({0.6f, 7, 0.6f}, {0.7f, 0.7f, 0.72f}), paint);
            post->transform().SetLocalPosition({side * postX, 3.5f, 0});
            post->AddComponent<BoxCollider>()->SetSize({0.6f, 7, 0.6f});
        }
        const Vector3 banner{2 * postX, 1.4f, 0.3f};
        Object* start = MeshObject(scene_, "StartBanner", &gantry->transform(), ProceduralMesh::Box(banner, {0.98f, 0.6f, 0.1f}), paint);
        start->transform().SetLocalPosition({0, 6.3f, 0});
        auto chequer = MakeMaterial("FinishBanner", Color::white(), BlockTexture("Chequer", Color::white(), {0.08f, 0.08f, 0.08f}, true));
        chequer->mainTextureScale = {banner.x / 0.7f, 2};
        Object* finish = MeshObject(scene_, "FinishBanner", &gantry->transform(), ProceduralMesh::Box(banner), chequer);
        finish->transform().SetLocalPosition({0, 6.3f, -0.35f});
        auto* handler = scene_.CreateObject("LevelHandler", &parent)->AddComponent<LevelHandler>();
        handler->StartObj = start;
        handler->FinishObj = finish;
    }

    // The track's nitro pickups where its data puts them: a blue canister over the road in a
    // trigger a little wider than a rickshaw, with a burst of sparks for when it is taken.
    void NitroPickups(Transform& parent) {
        Object* pickups = scene_.CreateObject("NitroPickups", &parent);
        auto paint = MakeMaterial("NitroItem", Color::white());
        int n = 0;
        for (const NitroPickupSpot& spot : track_.nitroPickups) {
            const TrackCentreLine::Sample at = line_.At(spot.lap * line_.length());
            Object* pickup = scene_.CreateObject("NitroPickup" + std::to_string(++n), &pickups->transform());
            pickup->transform().SetPositionAndRotation(at.position + at.right * spot.offset + Vector3{0, TrackBuilder::kRoadSurface, 0},
                                                       Quaternion::LookRotation(at.forward));
            auto* box = pickup->AddComponent<BoxCollider>();
            box->SetSize({2.4f, 2.5f, 2});
            box->SetCenter({0, 1.25f, 0});
            box->SetIsTrigger(true);

            Object* item = scene_.CreateObject("NitroItem", &pickup->transform());
            item->transform().SetLocalPosition({0, 1.2f, 0});
            item->transform().SetLocalRotation(Quaternion::Euler(0, 0, 20));  // tipped, so it reads as a can
            MeshBatch can;
            can.Add(*ProceduralMesh::Cylinder(0.42f, 1.15f, 12, {0.1f, 0.5f, 0.95f}), Vector3::zero(), Quaternion::identity());
            can.Add(*ProceduralMesh::Cylinder(0.44f, 0.2f, 12, {0.98f, 0.6f, 0.1f}), Vector3::zero(), Quaternion::identity());
            can.Add(*ProceduralMesh::Cylinder(0.18f, 0.25f, 8, {0.92f, 0.92f, 0.9f}), {0, 0.7f, 0}, Quaternion::identity());
            MeshObject(scene_, "Can", &item->transform(), can.Finish(), paint);

            Object* sparks = scene_.CreateObject("CollectedEffect", &pickup->transform());
            sparks->transform().SetLocalPosition({0, 1.1f, 0});
            sparks->transform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));  // upwards
            auto* burst = sparks->AddComponent<ParticleEmitter>();
            burst->playOnAwake = false;
            burst->loop = false;
            burst->duration = 0.1f;
            burst->emissionEnabled = false;
            burst->burstCount = 30;
            burst->startLifetime = 0.7f;
            burst->startSpeed = 5;
            burst->startSize = 0.3f;
            burst->endSize = 0.05f;
            burst->coneAngle = 70;
            burst->gravity = {0, -6, 0};
            burst->startColor = {0.55f, 0.85f, 1, 1};
            burst->endColor = {0.2f, 0.5f, 1, 0};
            burst->seed = static_cast<std::uint32_t>(n);

            auto* controller = pickup->AddComponent<NitroItemController>();
            controller->NitroItem = item;
            controller->NitroCollider = box;
            controller->CollectedEffect = burst;
        }
    }

    // Arrow boards outside every sharp bend, facing the cars on the way in, their chevrons
    // pointing and running the way the road turns.
    void ArrowBoards(Transform& parent) {
        Object* boards = scene_.CreateObject("ArrowBoards", &parent);
        const Vector3 size{8, 1.2f, 0.2f};
        const auto right = ChevronTexture(true), left = ChevronTexture(false);
        int n = 0;
        for (const TrackCentreLine::Stretch& bend : line_.Bends(kSharpBend, 30)) {
            const TrackCentreLine::Sample apex = line_.At((bend.start + bend.end) * 0.5f);
            const TrackCentreLine::Sample entry = line_.At(bend.start - 40);
            const bool turnsRight = apex.curvature > 0;
            const Vector3 at = apex.position + apex.right * ((turnsRight ? -1.0f : 1.0f) * (barrierOffset_ + 2));
            auto material = MakeMaterial("ArrowBoard", Color::white(), turnsRight ? right : left);
            material->mainTextureScale = {size.x / size.y, 1};
            Object* board = MeshObject(scene_, "ArrowBoard" + std::to_string(++n), &boards->transform(),
                                       ProceduralMesh::Box(size), material);
            const Vector3 facing = entry.position - at;
            board->transform().SetPositionAndRotation(at + Vector3{0, 1.4f, 0},
                                                      Quaternion::LookRotation({facing.x, 0, facing.z}));
            auto* scroll = board->AddComponent<DirectionArrowPanelAnimation>();
            scroll->StartAnimation = true;
            scroll->AnimationSpeed = 0.8f;
            // u grows to the viewer's right and a negative offset moves the picture that way.
            scroll->ToLeft = turnsRight;
        }
    }

    // Yellow chevrons on black, one square tile pointing right (or left); it repeats across.
    static std::shared_ptr<Texture> ChevronTexture(bool pointsRight) {
        constexpr int kSize = 32;
        auto texture = std::make_shared<Texture>(kSize, kSize, pointsRight ? "ChevronRight" : "ChevronLeft");
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const int along = pointsRight ? x : kSize - 1 - x;
                // A ">": the stripe lies farther along at mid-height than at the top and bottom.
                const int across = along + std::abs(2 * y + 1 - kSize) / 2;
                const bool stripe = across >= 18 && across < 28;
                texture->SetPixel(x, y, stripe ? Color{0.98f, 0.8f, 0.1f} : Color{0.08f, 0.08f, 0.08f});
            }
        texture->Apply();
        return texture;
    }

    // Once the race is on, a marker is dropped where the player is every two seconds.
    void MarkerTrail() {
        Object* trail = scene_.CreateObject("WayPointGenerator");
        auto* generator = trail->AddComponent<WayPointGenerator>();
        generator->delayTime = 2;
        generator->WayPointObject = scene_.CreateObject("WayPoint", &trail->transform());
    }

    // The saffron arrow over the player's rickshaw, carried by the player camera, that the
    // rickshaw's WaypointArrow turns towards the next route node.
    void GuideArrow(Transform& camera) {
        MeshBatch arrow;
        const Color saffron{0.98f, 0.6f, 0.1f};
        // Thick enough to read when seen almost edge-on from the camera behind it.
        arrow.Add(*ProceduralMesh::Box({0.22f, 0.14f, 0.6f}, saffron), {0, 0, -0.25f}, Quaternion::identity());
        for (float side : {-1.0f, 1.0f})
            arrow.Add(*ProceduralMesh::Box({0.18f, 0.14f, 0.6f}, saffron), {side * 0.19f, 0, 0.15f},
                      Quaternion::Euler(0, side * -40, 0));
        Object* guide = MeshObject(scene_, "WaypointArrow", &camera, arrow.Finish(), MakeMaterial("WaypointArrow", Color::white()));
        // Just over the rickshaw's canopy in the follow view.
        guide->transform().SetLocalPosition({0, 0.7f, 4});
    }

    // Whether a footprint of the given radius at p stays well clear of every part of the road.
    bool ClearOfRoad(const Vector3& p, float radius) const {
        const float needed = barrierOffset_ + 4 + radius;
        return line_.DistanceTo(p, needed + 1) > needed;
    }

    // Low houses, palm and neem trees beside the road and the track's landmark, placed from the
    // scenery seed; one mesh draws them all.
    void Scenery(Transform& parent) {
        MeshBatch mesh;
        auto add = [&](const std::shared_ptr<Mesh>& part, const Vector3& at, const Quaternion& rotation = Quaternion::identity()) {
            mesh.Add(*part, at, rotation);
        };
        const Color walls[] = {{0.93f, 0.8f, 0.58f}, {0.85f, 0.55f, 0.42f}, {0.62f, 0.76f, 0.8f},
                               {0.95f, 0.92f, 0.84f}, {0.76f, 0.85f, 0.6f},  {0.9f, 0.68f, 0.7f}};
        const Color trunk{0.45f, 0.32f, 0.2f}, leaves{0.22f, 0.5f, 0.18f}, palm{0.3f, 0.58f, 0.2f};

        // A point beside the road: a random distance round the lap, a side and an offset.
        auto beside = [&](float nearest, float farthest) {
            const TrackCentreLine::Sample at = line_.At(rng_.Range(0.0f, line_.length()));
            const float side = rng_.Range(0, 2) ? 1.0f : -1.0f;
            return std::pair{at.position + at.right * (side * (barrierOffset_ + rng_.Range(nearest, farthest))), at};
        };
        for (int i = 0; i < track_.houses; ++i) {
            const Vector3 size{rng_.Range(5.0f, 9.0f), rng_.Range(3.0f, 5.0f), rng_.Range(5.0f, 8.0f)};
            const auto [p, at] = beside(8 + size.z, 30);
            if (!ClearOfRoad(p, size.z)) continue;
            const Quaternion facing = Quaternion::LookRotation(at.forward);
            const Color wall = walls[rng_.Range(0, 6)];
            add(ProceduralMesh::Box(size, wall), p + Vector3{0, size.y * 0.5f, 0}, facing);
            add(ProceduralMesh::Box({size.x + 0.6f, 0.3f, size.z + 0.6f}, Color::Lerp(wall, {0.4f, 0.3f, 0.25f}, 0.5f)),
                p + Vector3{0, size.y + 0.15f, 0}, facing);
        }
        for (int i = 0; i < track_.trees; ++i) {
            const auto [p, at] = beside(4, 70);
            if (!ClearOfRoad(p, 3)) continue;
            if (rng_.Range(0, 2)) {  // palm: a tall bare trunk and a tuft
                const float height = rng_.Range(6.0f, 9.0f);
                add(ProceduralMesh::Cylinder(0.2f, height, 6, trunk), p + Vector3{0, height * 0.5f, 0});
                add(ProceduralMesh::Sphere(1.8f, 7, 4, palm), p + Vector3{0, height, 0});
            } else {  // neem: a short trunk under a wide round crown
                const float crown = rng_.Range(2.5f, 3.5f);
                add(ProceduralMesh::Cylinder(0.35f, 3, 6, trunk), p + Vector3{0, 1.5f, 0});
                add(ProceduralMesh::Sphere(crown, 8, 5, leaves), p + Vector3{0, 3 + crown * 0.7f, 0});
            }
        }
        Landmark(add);
        MeshObject(scene_, "Scenery", &parent, mesh.Finish(), MakeMaterial("Scenery", Color::white()));
    }

    template <class Add>
    void Landmark(Add& add) {
        Vector3 spot;
        const float radius = track_.landmarkRadius;
        for (int attempt = 0; attempt < 500; ++attempt) {
            spot = LandmarkSpot();
            if (ClearOfRoad(spot, radius)) break;
        }
        const Color stone{0.88f, 0.72f, 0.52f}, saffron{0.98f, 0.6f, 0.1f}, steel{0.6f, 0.6f, 0.6f};
        const Color white{0.95f, 0.94f, 0.9f}, terracotta{0.78f, 0.42f, 0.28f}, red{0.85f, 0.15f, 0.1f};
        const Quaternion yaw = Quaternion::Euler(0, rng_.Range(0.0f, 360.0f), 0);
        // A part placed relative to the spot, turned with the landmark.
        auto part = [&](const std::shared_ptr<Mesh>& mesh, const Vector3& local, const Quaternion& turn = Quaternion::identity()) {
            add(mesh, spot + yaw * local, yaw * turn);
        };
        switch (track_.landmark) {
            case LandmarkKind::Temple: {
                add(ProceduralMesh::Box({16, 1.5f, 16}, stone), spot + Vector3{0, 0.75f, 0});
                add(ProceduralMesh::Box({10, 6, 10}, Color::Lerp(stone, Color::white(), 0.3f)), spot + Vector3{0, 4.5f, 0});
                // The tower narrows in steps to a finial with a flag.
                float width = 8, y = 7.5f;
                for (int step = 0; step < 6; ++step, width *= 0.78f, y += 2.2f)
                    add(ProceduralMesh::Box({width, 2.2f, width}, stone), spot + Vector3{0, y + 1.1f, 0});
                add(ProceduralMesh::Cylinder(0.08f, 4, 4, {0.3f, 0.3f, 0.3f}), spot + Vector3{0, y + 2, 0});
                add(ProceduralMesh::Box({1.6f, 1, 0.05f}, saffron), spot + Vector3{0.8f, y + 3.4f, 0});
                break;
            }
            case LandmarkKind::WaterTank:
                add(ProceduralMesh::Cylinder(5, 5, 16, {0.85f, 0.85f, 0.82f}), spot + Vector3{0, 16.5f, 0});
                for (float x : {-3.0f, 3.0f})
                    for (float z : {-3.0f, 3.0f}) add(ProceduralMesh::Box({0.6f, 14, 0.6f}, steel), spot + Vector3{x, 7, z});
                break;
            case LandmarkKind::ClockTower:
                // A tall square tower with a clock face on each side under a stepped cap.
                part(ProceduralMesh::Box({7, 2, 7}, terracotta), {0, 1, 0});
                part(ProceduralMesh::Box({5, 22, 5}, white), {0, 13, 0});
                for (int side = 0; side < 4; ++side)
                    part(ProceduralMesh::Box({3.2f, 3.2f, 0.2f}, Color::white()),
                         Quaternion::Euler(0, 90.0f * static_cast<float>(side), 0) * Vector3{0, 20, 2.6f},
                         Quaternion::Euler(0, 90.0f * static_cast<float>(side), 0));
                part(ProceduralMesh::Box({6, 1, 6}, terracotta), {0, 24.5f, 0});
                part(ProceduralMesh::Box({3.5f, 2.5f, 3.5f}, terracotta), {0, 26.2f, 0});
                part(ProceduralMesh::Cylinder(0.1f, 3, 4, steel), {0, 29, 0});
                break;
            case LandmarkKind::Stupa:
                // A white dome on a round terrace, a square box and a spire of rings on top.
                part(ProceduralMesh::Cylinder(14, 2, 20, stone), {0, 1, 0});
                part(ProceduralMesh::Sphere(10, 16, 8, white), {0, 2, 0});
                part(ProceduralMesh::Box({3.5f, 2.5f, 3.5f}, Color::Lerp(stone, saffron, 0.5f)), {0, 13, 0});
                for (int ring = 0; ring < 5; ++ring)
                    part(ProceduralMesh::Cylinder(1.4f - 0.22f * static_cast<float>(ring), 0.9f, 10, saffron),
                         {0, 14.7f + 1.1f * static_cast<float>(ring), 0});
                break;
            case LandmarkKind::Viaduct:
                // An old stone railway viaduct: five piers under a deck.
                for (int pier = -2; pier <= 2; ++pier)
                    part(ProceduralMesh::Box({3, 12, 5}, stone), {12.0f * static_cast<float>(pier), 6, 0});
                part(ProceduralMesh::Box({62, 2, 6}, Color::Lerp(stone, terracotta, 0.4f)), {0, 13, 0});
                for (float z : {-2.8f, 2.8f}) part(ProceduralMesh::Box({62, 1, 0.4f}, steel), {0, 14.5f, z});
                break;
            case LandmarkKind::RadioMast:
                // A red and white lattice mast: four legs, banded, and a light on top.
                for (int band = 0; band < 8; ++band)
                    for (float x : {-1.2f, 1.2f})
                        for (float z : {-1.2f, 1.2f})
                            part(ProceduralMesh::Box({0.3f, 7, 0.3f}, band % 2 ? white : red), {x, 3.5f + 7.0f * static_cast<float>(band), z});
                for (int level = 1; level < 8; ++level) part(ProceduralMesh::Box({2.7f, 0.3f, 2.7f}, steel), {0, 7.0f * static_cast<float>(level), 0});
                part(ProceduralMesh::Sphere(0.8f, 6, 4, red), {0, 57, 0});
                part(ProceduralMesh::Box({12, 4, 8}, white), {12, 2, 0});  // the transmitter hut
                break;
            case LandmarkKind::Fort: {
                // Crenellated sandstone walls round a square yard with a round tower at each corner.
                const Color wall = Color::Lerp(stone, terracotta, 0.35f);
                for (int side = 0; side < 4; ++side) {
                    const Quaternion turn = Quaternion::Euler(0, 90.0f * static_cast<float>(side), 0);
                    part(ProceduralMesh::Box({34, 8, 2.5f}, wall), turn * Vector3{0, 4, 17}, turn);
                    for (int merlon = -5; merlon <= 5; ++merlon)
                        part(ProceduralMesh::Box({1.5f, 1.2f, 2.5f}, wall), turn * Vector3{3.0f * static_cast<float>(merlon), 8.6f, 17}, turn);
                    part(ProceduralMesh::Cylinder(3.5f, 11, 12, wall), turn * Vector3{17, 5.5f, 17});
                }
                part(ProceduralMesh::Box({10, 12, 10}, wall), {0, 6, 0});  // the keep
                part(ProceduralMesh::Box({1.6f, 1, 0.05f}, saffron), {0.8f, 14.5f, 0});
                part(ProceduralMesh::Cylinder(0.08f, 3, 4, steel), {0, 13.5f, 0});
                break;
            }
            case LandmarkKind::Hoardings: {
                // Three big painted hoardings on stilts, in the sun-faded colours of old adverts.
                const Color panels[] = {{0.95f, 0.75f, 0.15f}, {0.2f, 0.55f, 0.75f}, {0.85f, 0.3f, 0.35f}};
                for (int board = 0; board < 3; ++board) {
                    const Vector3 at{16.0f * static_cast<float>(board - 1), 0, 4.0f * static_cast<float>(board % 2)};
                    for (float x : {-4.5f, 4.5f}) part(ProceduralMesh::Box({0.4f, 8, 0.4f}, steel), at + Vector3{x, 4, 0});
                    part(ProceduralMesh::Box({13, 6, 0.3f}, panels[board]), at + Vector3{0, 9.5f, 0});
                    part(ProceduralMesh::Box({13.4f, 0.4f, 0.5f}, white), at + Vector3{0, 12.6f, 0});
                }
                break;
            }
            case LandmarkKind::Windmill: {
                // A white tower mill with four sails facing the wind.
                part(ProceduralMesh::Cylinder(4, 10, 12, white), {0, 5, 0});
                part(ProceduralMesh::Cylinder(3, 6, 12, white), {0, 13, 0});
                part(ProceduralMesh::Sphere(3.2f, 10, 5, terracotta), {0, 16, 0});
                for (int sail = 0; sail < 4; ++sail)
                    part(ProceduralMesh::Box({1.8f, 11, 0.2f}, Color::Lerp(white, stone, 0.4f)),
                         Vector3{0, 16, 3.6f} + Quaternion::Euler(0, 0, 45.0f + 90.0f * static_cast<float>(sail)) * Vector3{0, 6, 0},
                         Quaternion::Euler(0, 0, 45.0f + 90.0f * static_cast<float>(sail)));
                break;
            }
            case LandmarkKind::FerrisWheel: {
                // A fairground wheel: a rim of sixteen struts on two A-frames, with coloured gondolas.
                constexpr float kRim = 14, kHub = 17;
                const Color gondolas[] = {red, saffron, {0.2f, 0.6f, 0.85f}, {0.35f, 0.7f, 0.3f}};
                for (int k = 0; k < 16; ++k) {
                    const float angle = 22.5f * static_cast<float>(k);
                    const Quaternion turn = Quaternion::Euler(0, 0, angle);
                    const float chord = 2 * kRim * std::sin(MathUtil::PI / 16);
                    part(ProceduralMesh::Box({chord, 0.5f, 0.5f}, white), Vector3{0, kHub, 0} + turn * Vector3{0, -kRim, 0}, turn);
                    if (k % 2 == 0) {
                        part(ProceduralMesh::Box({0.25f, kRim, 0.25f}, steel), Vector3{0, kHub, 0} + turn * Vector3{0, -kRim * 0.5f, 0}, turn);
                        part(ProceduralMesh::Box({1.6f, 1.6f, 1.6f}, gondolas[(k / 2) % 4]), Vector3{0, kHub - 1.3f, 0} + turn * Vector3{0, -kRim, 0});
                    }
                }
                for (float z : {-1.5f, 1.5f})
                    for (float lean : {-18.0f, 18.0f})
                        part(ProceduralMesh::Box({0.6f, kHub + 1, 0.6f}, steel),
                             Vector3{std::sin(lean * MathUtil::PI / 180) * (kHub + 1) * 0.5f, kHub * 0.5f, z},
                             Quaternion::Euler(0, 0, lean));
                break;
            }
        }
    }

    // A candidate landmark spot anywhere over the track's area.
    Vector3 LandmarkSpot() {
        const TrackCentreLine::Sample at = line_.At(rng_.Range(0.0f, line_.length()));
        const float side = rng_.Range(0, 2) ? 1.0f : -1.0f;
        return at.position + at.right * (side * rng_.Range(40.0f, 120.0f));
    }

    // Sun, ambient, fog and sky, all in the track's time-of-day tint.
    void Sky() {
        const Color& tint = track_.timeOfDayTint;
        Object* sun = scene_.CreateObject("Sun");
        sun->transform().SetRotation(Quaternion::Euler(track_.sunPitch, track_.sunYaw, 0));
        auto* light = sun->AddComponent<Light>();
        light->color = Color::Tinted(light->color, tint);
        const TrackAir& air = TrackData::Air();
        RenderSettings& settings = RenderSettings::Of(scene_);
        settings.ambientLight = Color::Tinted(air.ambientLight, tint);
        settings.skyColor = Color::Tinted(air.skyColor, tint);
        settings.skyHorizonColor = Color::Tinted(air.skyHorizonColor, tint);
        settings.fog = true;
        settings.fogColor = settings.skyHorizonColor;
        settings.fogStartDistance = air.fogStartDistance;
        settings.fogEndDistance = air.fogEndDistance;
    }

    Scene& scene_;
    const TrackLayout& track_;
    TrackCentreLine line_;
    float half_;           // half the road width, metres
    float paved_;          // road and both shoulders, metres
    float barrierOffset_;  // from the centre line to the barriers' middle, metres
    RandomGenerator rng_;
};
}  // namespace

Korvani_RaceManager* TrackBuilder::Build(Scene& scene, const TrackLayout& track) { return TrackScene(scene, track).Build(); }

void TrackBuilder::BuildLook(Scene& scene, const TrackLayout& track) { TrackScene(scene, track).BuildLook(); }
