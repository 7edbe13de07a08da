/*
 * Fills the scene's render settings, then adds flat-coloured solids, the main camera, the sun and
 * finally the vehicles. The settings come first because the camera clears to the same sky colour
 * they hold. Every vehicle hangs under one carousel frame, and the returned list follows catalogue
 * order, so a model's index is also its vehicle index.
 */
#include "scenes/GarageStageBuilder.h"

#include "content/GarageCatalogue.h"
#include "menus/ObjectRotate.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace {
// Gives each solid its own material, so recolouring one leaves the others unchanged.
Object* Solid(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, const Vector3& at, const Color& color) {
    Object* o = scene.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    auto material = std::make_shared<Material>();
    material->name = name;
    material->color = color;
    o->AddComponent<Renderer>()->sharedMaterials = {material};
    return o;
}
}  // namespace

std::vector<Ref<Object>> GarageStageBuilder::Build(Scene& scene) {
    RenderSettings& air = RenderSettings::Of(scene);
    air.skyColor = {0.98f, 0.82f, 0.6f};
    air.skyHorizonColor = {0.98f, 0.82f, 0.6f};
    air.ambientLight = {0.5f, 0.46f, 0.44f};
    air.fog = false;

    // Terracotta floor, an ochre back wall with a painted band, the turntable in the middle.
    Solid(scene, "Floor", ProceduralMesh::Plane(40, 40, 1, 1), {0, 0, 0}, {0.72f, 0.42f, 0.28f});
    Solid(scene, "BackWall", ProceduralMesh::Box({40, 12, 0.5f}), {0, 6, -9}, {0.9f, 0.7f, 0.4f});
    // The wall's front face lies at z -9 + 0.25 = -8.75, exactly where the band's back begins, so
    // the band stands 0.1 proud instead of sharing a surface.
    Solid(scene, "WallBand", ProceduralMesh::Box({40, 0.8f, 0.1f}), {0, 1.6f, -8.7f}, {0.1f, 0.45f, 0.45f});
    // Centred at y 0.1 and 0.2 high, the disc tops out at 0.2, which matches kShownY.
    Solid(scene, "Turntable", ProceduralMesh::Cylinder(2.4f, 0.2f, 48), {0, 0.1f, 0}, {0.25f, 0.25f, 0.28f});
    Solid(scene, "TurntableRing", ProceduralMesh::Cylinder(2.55f, 0.12f, 48), {0, 0.06f, 0}, {1.0f, 0.62f, 0.12f});

    // Looking towards the back wall from beside the vehicle, so the model stands right of the stat panel.
    Object* eye = scene.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({1.6f, 2.4f, 6.2f});
    eye->transform().SetEulerAngles({12, 180, 0});
    Camera* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 45;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = air.skyColor;

    Object* sun = scene.CreateObject("Sun");
    sun->transform().SetEulerAngles({48, 150, 0});
    sun->AddComponent<Light>()->intensity = 1.05f;

    // The carousel frame puts its display position on the turntable.
    Object* carousel = scene.CreateObject("Carousel");
    // Cancels the models' local x: -4.42 + 4.42 = 0, the turntable's centre.
    carousel->transform().SetPosition({-kShownX, 0, 0});
    std::vector<Ref<Object>> models;
    const int count = static_cast<int>(GarageCatalogue::Vehicles().size());
    for (int v = 0; v < count; ++v) {
        Object* model = GarageCatalogue::BuildDisplayModel(scene, v, &carousel->transform());
        // Waiting vehicles stay active and differ from the shown one only in height.
        model->transform().SetLocalPosition({kShownX, v == 0 ? kShownY : kHiddenY, 0});
        model->transform().SetLocalEulerAngles({0, 210, 0});  // a three-quarter view of the nose
        model->AddComponent<ObjectRotate>();
        models.push_back(model);
    }
    return models;
}
