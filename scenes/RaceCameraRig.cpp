#include "scenes/RaceCameraRig.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "menus/Korvani_MenuManager.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBlurEffect.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderer.h"
#include "race/Korvani_RaceManager.h"
#include "race/RacerPointer.h"
#include "race_ui/CameraManager.h"
#include "race_ui/CinematicCamera.h"
#include "race_ui/MinimapFollowTarget.h"
#include "race_ui/OrbitAroundCamera.h"
#include "race_ui/StartingCamera.h"
#include "vehicles/VehicleCamera.h"

namespace {
constexpr std::uint32_t kMinimapLayerBit = 1u << Layers::Minimap;
constexpr std::uint32_t kWorldLayers = ~kMinimapLayerBit;  // what the main cameras draw
constexpr int kCinematicPoints = 12;
constexpr float kCinematicSideOffset = 18;  // from the route, outside the barriers, m
constexpr float kCinematicHeight = 6;       // m

Camera* AddCamera(Scene& scene, const char* name, Transform* parent = nullptr) {
    Object* object = scene.CreateObject(name, parent);
    auto* camera = object->AddComponent<Camera>();
    camera->cullingMask = kWorldLayers;
    return camera;
}

std::vector<Vector3> RoutePoints(const Object& path) {
    std::vector<Vector3> points;
    for (const Transform* node : path.transform().children()) points.push_back(node->position());
    return points;
}

// The horizontal direction across the route at node i, to its right.
Vector3 RightOf(const std::vector<Vector3>& route, size_t i) {
    const size_t n = route.size();
    Vector3 along = route[(i + 1) % n] - route[(i + n - 1) % n];
    along.y = 0;
    return Vector3::Cross(Vector3::up(), along.normalized());
}

Object* Viewpoint(Scene& scene, const char* name, Transform& parent, const Vector3& at, const Vector3& lookAt) {
    Object* point = scene.CreateObject(name, &parent);
    point->transform().SetPosition(at);
    point->transform().LookAt(lookAt);
    return point;
}

// Front, side and high rear views of the grid, each looking at the middle of it.
void TourViewpoints(Scene& scene, Transform& parent, const Object& grid) {
    const std::vector<Transform*>& slots = grid.transform().children();
    if (slots.empty()) return;
    Vector3 middle;
    for (const Transform* slot : slots) middle += slot->position();
    middle /= static_cast<float>(slots.size());
    const Transform& pole = *slots.front();
    const Vector3 forward = pole.forward(), right = pole.right();
    const float gridLength = Vector3::Distance(pole.position(), middle) * 2;
    Viewpoint(scene, "CamPos1", parent, pole.position() + forward * 14 + Vector3{0, 2.5f, 0}, middle);
    Viewpoint(scene, "CamPos2", parent, middle + right * 14 + forward * 4 + Vector3{0, 3, 0}, middle);
    Viewpoint(scene, "CamPos3", parent, middle - forward * (gridLength + 12) + Vector3{0, 9, 0},
              pole.position() + forward * 10);
}

// Points beside the route, alternately left and right, spread evenly round the lap.
void CinematicPoints(Scene& scene, Transform& parent, const std::vector<Vector3>& route) {
    if (route.size() < 2) return;
    const size_t step = std::max<size_t>(1, route.size() / kCinematicPoints);
    int k = 0;
    for (size_t i = 0; i < route.size(); i += step, ++k) {
        const float side = k % 2 ? -kCinematicSideOffset : kCinematicSideOffset;
        Object* point = scene.CreateObject("CameraPoint" + std::to_string(k + 1), &parent);
        point->transform().SetPosition(route[i] + RightOf(route, i) * side + Vector3{0, kCinematicHeight, 0});
    }
}

void RouteRibbon(Scene& scene, Transform& parent, const char* name, const std::vector<Vector3>& route, float width,
                 float height, const Color& color) {
    std::vector<Vector3> raised = route;
    for (Vector3& p : raised) p.y = height;
    Object* ribbon = scene.CreateObject(name, &parent);
    ribbon->SetLayer(Layers::Minimap);
    SweepOptions options;
    options.closed = true;
    ribbon->AddComponent<MeshFilter>()->mesh = ProceduralMesh::Ribbon(raised, width, options);
    ribbon->AddComponent<Renderer>()->sharedMaterials = {
        std::make_shared<Material>(Material{std::string("Minimap") + name, "Unlit/Color", color})};
}

void RouteBounds(const std::vector<Vector3>& route, Vector3& low, Vector3& high) {
    low = route.empty() ? Vector3{} : route.front(), high = low;
    for (const Vector3& p : route) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
}

// The raced career level's view; a race outside the career (no level, LvlNo 0) is framed on its
// own route, straight above its middle with a tenth to spare (the minimap is square).
MinimapFollowTarget::Placement MinimapView(const std::vector<Vector3>& route) {
    if (Korvani_MenuManager::LvlNo >= 1) return MinimapFollowTarget::ForLevel(Korvani_MenuManager::LvlNo);
    Vector3 low, high;
    RouteBounds(route, low, high);
    const float halfExtent = std::max(high.x - low.x, high.z - low.z) * 0.5f;
    return {{0, 300, 0}, std::max(halfExtent * 1.1f, 10.0f)};
}

// The minimap camera looks straight down from its frame. The level table places it as it framed
// each career track in that track's own coordinates; our tracks are built round their own middle,
// so the frame carries the raced level's view onto the middle of this route.
void Minimap(Scene& scene, CameraManager& manager, const std::vector<Vector3>& route) {
    Vector3 low, high;
    RouteBounds(route, low, high);
    const Vector3 middle = (low + high) * 0.5f;
    const MinimapFollowTarget::Placement level = MinimapView(route);

    Object* frame = scene.CreateObject("MinimapCameraFrame");
    frame->transform().SetPosition({middle.x - level.localPosition.x, 0, middle.z - level.localPosition.z});
    Camera* camera = AddCamera(scene, "MinimapCamera", &frame->transform());
    camera->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    camera->orthographic = true;
    camera->depth = 1;  // over the main view
    camera->viewportX = RaceCameraRig::kMinimapX;
    camera->viewportY = RaceCameraRig::kMinimapY;
    camera->viewportWidth = RaceCameraRig::kMinimapWidth;
    camera->viewportHeight = RaceCameraRig::kMinimapHeight;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = RaceCameraRig::kMinimapGround;
    camera->cullingMask = kMinimapLayerBit;
    camera->gameObject().AddComponent<MinimapFollowTarget>()->trackView = level;
    camera->SetEnabled(false);  // the race manager shows it while racing
    manager.minimapCamera = camera;

    // The road drawn thick enough to read at the level's scale: 1/16 of the view's half-height.
    if (route.size() < 2) return;
    const float size = level.orthographicSize;
    Object* drawing = scene.CreateObject("MinimapRoute");
    RouteRibbon(scene, drawing->transform(), "Edge", route, size / 11, low.y - 2, RaceCameraRig::kMinimapEdge);
    RouteRibbon(scene, drawing->transform(), "Road", route, size / 16, low.y - 1, RaceCameraRig::kMinimapRoad);
}
}  // namespace

CameraManager* RaceCameraRig::Build(Scene& scene, Object& path, Object& grid) {
    const std::vector<Vector3> route = RoutePoints(path);
    Object* cameras = scene.CreateObject("Cameras");
    auto* manager = cameras->AddComponent<CameraManager>();

    // The player's camera is the scene's main camera.
    Camera* player = AddCamera(scene, "VehicleCamera");
    player->gameObject().SetTag("MainCamera");
    auto* blur = player->gameObject().AddComponent<CameraBlurEffect>();
    blur->SetEnabled(false);
    auto* follow = player->gameObject().AddComponent<VehicleCamera>();
    follow->CameraBlurEffect = blur;
    follow->lineOfSightMask = 1u << Layers::Ground;  // hills; barriers and cars may pass between
    player->SetEnabled(false);
    manager->playerCamera = player;

    Camera* starting = AddCamera(scene, "StartingGridCamera");
    starting->gameObject().AddComponent<StartingCamera>();
    Object* tour = scene.CreateObject("StartingCameraPoints");
    TourViewpoints(scene, tour->transform(), grid);
    if (Transform* first = tour->transform().Find("CamPos1"))
        starting->transform().SetPositionAndRotation(first->position(), first->rotation());
    starting->SetEnabled(false);
    manager->startingGridCamera = starting;

    // Circles the player while the race is not on: under the nitro offer and after the finish,
    // high enough to pass over the cars beside it on the grid.
    Camera* dummy = AddCamera(scene, "DummyCamera");
    auto* orbit = dummy->gameObject().AddComponent<OrbitAroundCamera>();
    orbit->distance = 8;
    orbit->height = 3;
    manager->DummyCamera = dummy;

    Camera* cinematic = AddCamera(scene, "CinematicCamera");
    Object* points = scene.CreateObject("CinematicCameraPoints");
    CinematicPoints(scene, points->transform(), route);
    cinematic->gameObject().AddComponent<CinematicCamera>()->CameraPositionsParent = points;
    cinematic->SetEnabled(false);
    manager->cinematicCamera = cinematic;

    Minimap(scene, *manager, route);
    return manager;
}

void RaceCameraRig::AddRacerMarkers(Scene& scene, Korvani_RaceManager& manager) {
    // Templates under a switched-off holder: the copies the race manager makes are live.
    Object* holder = scene.CreateObject("RacerMarkerTemplates");
    holder->SetActive(false);
    const std::vector<Vector3> route = manager.pathContainer ? RoutePoints(*manager.pathContainer) : std::vector<Vector3>{};
    const float radius = MinimapView(route).orthographicSize / 18;
    auto marker = [&](const char* name, const Color& color, float scale) {
        Object* pointer = scene.CreateObject(name, &holder->transform());
        pointer->AddComponent<RacerPointer>();
        Object* disc = scene.CreateObject("Disc", &pointer->transform());
        disc->SetLayer(Layers::Minimap);
        disc->AddComponent<MeshFilter>()->mesh = ProceduralMesh::Cylinder(radius * scale, 1, 16);
        disc->AddComponent<Renderer>()->sharedMaterials = {
            std::make_shared<Material>(Material{std::string("Minimap") + name, "Unlit/Color", color})};
        return pointer;
    };
    manager.playerPointer = marker("PlayerMarker", kPlayerMarker, 1.3f);  // drawn larger: found at a glance
    manager.opponentPointer = marker("OpponentMarker", kOpponentMarker, 1.0f);
}
