#include "content/GarageCatalogue.h"

#include <algorithm>
#include <cmath>

#include "content/RickshawBody.h"
#include "content/VehicleTuning.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace {
constexpr int kBodyTextureSize = 64;  // pixels; the body is a few flat panels
constexpr int kRimTextureSize = 64;
constexpr int kPictureWidth = 320, kPictureHeight = 180;
const Color kTyre{0.08f, 0.08f, 0.08f};
const Color kSteel{0.62f, 0.64f, 0.66f};

// Tuning of each vehicle against the first one's (the race is balanced against it): lighter is
// quicker off the line, more top speed costs grip in bends.
RickshawTuning Tuned(float mass, float carPower, float shiftPower, float topSpeed, float steer, float stiffness,
                     float brakePower) {
    RickshawTuning t = VehicleTuning::Rickshaw();
    t.mass = mass;
    t.carSetting.carPower = carPower;
    t.carSetting.shiftPower = shiftPower;
    t.carSetting.LimitForwardSpeed = topSpeed;
    t.carSetting.maxSteerAngle = steer;
    t.carSetting.stiffness = stiffness;
    t.carSetting.brakePower = brakePower;
    return t;
}

std::vector<GarageVehicle> MakeVehicles() {
    std::vector<GarageVehicle> v;
    // The classic green-and-yellow, as the race kit tunes it.
    v.push_back({"Rickshaw", "Rickshaw", 0, 0.5f, 0.5f, 0.6f, 0.5f, {0.1f, 0.55f, 0.2f}, {0.98f, 0.8f, 0.1f},
                 {0.08f, 0.08f, 0.08f}, VehicleTuning::Rickshaw()});
    v.push_back({"Sparrow", "Sparrow", 5000, 0.52f, 0.62f, 0.72f, 0.55f, {0.35f, 0.65f, 0.9f}, {0.96f, 0.96f, 0.92f},
                 {0.12f, 0.2f, 0.35f}, Tuned(270, 12.5f, 16.5f, 128, 28, 0.25f, 2000)});
    v.push_back({"Monsoon", "Monsoon", 12000, 0.56f, 0.6f, 0.8f, 0.72f, {0.05f, 0.5f, 0.5f}, {0.95f, 0.6f, 0.15f},
                 {0.1f, 0.25f, 0.2f}, Tuned(310, 13, 17, 132, 26, 0.28f, 2400)});
    v.push_back({"Tiger", "Tiger", 25000, 0.68f, 0.74f, 0.66f, 0.64f, {0.98f, 0.5f, 0.08f}, {0.08f, 0.06f, 0.05f},
                 {0.3f, 0.08f, 0.05f}, Tuned(290, 14, 18, 140, 25, 0.27f, 2300)});
    v.push_back({"Maharaja", "Maharaja", 50000, 0.8f, 0.84f, 0.76f, 0.8f, {0.42f, 0.12f, 0.5f}, {0.95f, 0.78f, 0.25f},
                 {0.55f, 0.08f, 0.12f}, Tuned(300, 15, 19, 148, 26, 0.29f, 2600)});
    return v;
}

// ---- procedural textures ----

// A texture coloured pixel by pixel by colourAt(u, v), u and v the pixel's centre in 0..1.
std::shared_ptr<Texture> Painted(int width, int height, const std::string& name, auto&& colourAt) {
    auto texture = std::make_shared<Texture>(width, height, name);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, colourAt((x + 0.5f) / width, (y + 0.5f) / height));
    texture->Apply();
    return texture;
}

Color Shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

// The pattern of vehicle v's livery at (u, v) in 0..1 over a panel: true where the trim shows.
bool TrimAt(int vehicle, float u, float v) {
    switch (vehicle) {
        case 0: return v > 0.62f;                                            // two-tone: the upper band
        case 1: return std::fabs(v - 0.5f) < 0.1f;                           // one racing stripe
        case 2: return std::fmod(u + v + 2.0f, 0.5f) < 0.12f;                // diagonal rain streaks
        case 3: return std::fabs(std::sin(u * 22 + std::sin(v * 9) * 1.5f)) > 0.86f;  // tiger stripes
        default: {  // gold border with a diamond in the middle
            const float border = std::min({u, v, 1 - u, 1 - v});
            return border < 0.09f || std::fabs(u - 0.5f) + std::fabs(v - 0.5f) < 0.18f;
        }
    }
}

std::shared_ptr<Texture> Livery(int vehicle, const Color& paint, const Color& trim, const std::string& name) {
    return Painted(kBodyTextureSize, kBodyTextureSize, name, [&](float u, float v) {
        // A little shading towards the lower edge rounds the flat panels off.
        const Color base = Shade(paint, 0.82f + 0.18f * v);
        return TrimAt(vehicle, u, v) ? trim : base;
    });
}

// A wheel's face on the cylinder cap: rim ring and spokes in the metal, dark between.
std::shared_ptr<Texture> Spokes(int vehicle, const Color& metal, const std::string& name) {
    const int spokes = 3 + vehicle;
    return Painted(kRimTextureSize, kRimTextureSize, name, [&](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy) * 2;  // 0 centre .. 1 edge of the disc
        const float angle = std::atan2(dy, dx);
        const bool spoke = std::fabs(std::sin(angle * spokes * 0.5f)) < 0.22f;
        if (r < 0.22f || r > 0.8f || spoke) return Shade(metal, 1.05f - 0.25f * r);
        return Color{0.1f, 0.1f, 0.11f};
    });
}

// A sunny roadside: sky, sun, fields, a road running to the horizon with its centre dashes and
// palms along it; one palette per picture (morning, noon, evening, dusk).
std::shared_ptr<Texture> RoadsidePicture(const Color& skyTop, const Color& horizon, const Color& ground, float sunX,
                                         const std::string& name) {
    const float horizonV = 0.55f;
    return Painted(kPictureWidth, kPictureHeight, name, [&](float u, float v) {
        const float aspect = static_cast<float>(kPictureWidth) / kPictureHeight;
        // Palms: a trunk and a crown on either side of the road.
        for (float palmU : {0.12f, 0.27f, 0.78f, 0.9f}) {
            const float baseV = horizonV - 0.02f - std::fabs(palmU - 0.5f) * 0.3f;
            const float height = 0.3f + std::fabs(palmU - 0.5f) * 0.4f;
            if (std::fabs(u - palmU) < 0.006f && v > baseV && v < baseV + height) return Color{0.35f, 0.22f, 0.12f};
            const float cu = (u - palmU) * aspect, cv = v - (baseV + height);
            if (cu * cu / 0.01f + cv * cv / 0.002f < 1) return Color{0.12f, 0.5f, 0.18f};
        }
        if (v >= horizonV) {
            const float du = (u - sunX) * aspect, dv = v - 0.8f;
            if (du * du + dv * dv < 0.008f) return Color{1, 0.93f, 0.6f};
            return Color::Lerp(horizon, skyTop, (v - horizonV) / (1 - horizonV));
        }
        // The road narrows to a point on the horizon.
        const float depth = (horizonV - v) / horizonV;  // 0 horizon .. 1 bottom
        const float halfWidth = 0.02f + 0.4f * depth;
        const float across = std::fabs(u - 0.5f);
        if (across < halfWidth) {
            if (across < 0.008f + 0.01f * depth && std::fmod(1.0f / (depth + 0.05f), 1.0f) < 0.5f) return Color::white();
            if (across > halfWidth * 0.92f) return Color::white();
            return Color{0.24f, 0.24f, 0.26f};
        }
        return Shade(ground, 0.8f + 0.2f * depth);
    });
}

// ---- geometry ----

Object* Part(Object& root, const char* name, const Vector3& size, const Vector3& at, std::shared_ptr<Material> material) {
    Object* part = root.scene()->CreateObject(name, &root.transform());
    part->transform().SetLocalPosition(at);
    part->AddComponent<MeshFilter>()->mesh = ProceduralMesh::Box(size);
    part->AddComponent<Renderer>()->sharedMaterials = {std::move(material)};
    return part;
}

std::shared_ptr<Material> Plain(const std::string& name, const Color& color) {
    auto material = std::make_shared<Material>();
    material->name = name;
    material->color = color;
    return material;
}

// The visual wheel nodes the rickshaw factory makes, and the width of their tyres.
struct WheelNode {
    const char* name;
    float width;  // m
};
constexpr WheelNode kWheels[] = {
    {"FrontLeftWheel", 0.1f}, {"FrontRightWheel", 0.1f}, {"BackLeftWheel", 0.16f}, {"BackRightWheel", 0.16f}};

// The rim: a disc a little wider than the tyre, so it shows on both faces.
void AddRim(Object& wheel, float radius, float width, int vehicle) {
    Object* rim = wheel.scene()->CreateObject("Rim", &wheel.transform());
    rim->transform().SetLocalEulerAngles({0, 0, 90});
    rim->AddComponent<MeshFilter>()->mesh = ProceduralMesh::Cylinder(radius * 0.64f, width + 0.02f, 16);
    rim->AddComponent<Renderer>()->sharedMaterials = {GarageCatalogue::RimMaterial(vehicle)};
}
}  // namespace

const std::vector<GarageVehicle>& GarageCatalogue::Vehicles() {
    static const std::vector<GarageVehicle> vehicles = MakeVehicles();
    return vehicles;
}

const std::vector<GarageLook>& GarageCatalogue::Paints() {
    static const std::vector<GarageLook> paints = {
        {"Saffron", 0, 1000, {1.0f, 0.62f, 0.12f}},  {"Ocean", 1, 1500, {0.1f, 0.35f, 0.8f}},
        {"Ruby", 2, 2000, {0.75f, 0.08f, 0.12f}},    {"Jungle", 3, 2500, {0.15f, 0.42f, 0.12f}},
        {"Midnight", 4, 3000, {0.1f, 0.1f, 0.14f}},  {"Pearl", 5, 5000, {0.93f, 0.92f, 0.88f}},
    };
    return paints;
}

const std::vector<GarageLook>& GarageCatalogue::Rims() {
    static const std::vector<GarageLook> rims = {
        {"Steel", 0, 500, kSteel},                 {"Chrome", 1, 1000, {0.9f, 0.92f, 0.95f}},
        {"Ruby", 2, 1500, {0.8f, 0.12f, 0.12f}},   {"Cobalt", 3, 1500, {0.15f, 0.35f, 0.9f}},
        {"Carbon", 4, 2000, {0.22f, 0.22f, 0.24f}}, {"Gold", 5, 3000, {0.95f, 0.75f, 0.2f}},
    };
    return rims;
}

namespace {
// The shared materials and their textures, made once per runtime: the garage swaps the textures in
// and out of the materials, so a new runtime must start from the stock looks.
struct SharedLooks {
    std::vector<std::shared_ptr<Material>> bodies, rims;
    std::vector<std::shared_ptr<Texture>> paints, rimPaints;  // by paint or rim, then vehicle
};
SharedLooks& Looks() { return Runtime::currentState<SharedLooks>(); }
}  // namespace

std::shared_ptr<Material> GarageCatalogue::BodyMaterial(int v) {
    std::vector<std::shared_ptr<Material>>& materials = Looks().bodies;
    if (materials.empty())
        for (size_t i = 0; i < Vehicles().size(); ++i) {
            const GarageVehicle& vehicle = Vehicles()[i];
            auto material = Plain(vehicle.name + "Body", Color::white());
            material->mainTexture =
                Livery(static_cast<int>(i), vehicle.paint, vehicle.trim, vehicle.name + "Livery");
            materials.push_back(material);
        }
    return v >= 0 && v < static_cast<int>(materials.size()) ? materials[static_cast<size_t>(v)] : nullptr;
}

std::shared_ptr<Material> GarageCatalogue::RimMaterial(int v) {
    std::vector<std::shared_ptr<Material>>& materials = Looks().rims;
    if (materials.empty())
        for (size_t i = 0; i < Vehicles().size(); ++i) {
            auto material = Plain(Vehicles()[i].name + "Rims", Color::white());
            material->mainTexture = Spokes(static_cast<int>(i), kSteel, Vehicles()[i].name + "StockRims");
            materials.push_back(material);
        }
    return v >= 0 && v < static_cast<int>(materials.size()) ? materials[static_cast<size_t>(v)] : nullptr;
}

std::shared_ptr<Texture> GarageCatalogue::PaintTexture(int p, int v) {
    // Made once per paint and vehicle: the garage swaps these in and out of the materials.
    std::vector<std::shared_ptr<Texture>>& textures = Looks().paints;
    textures.resize(Paints().size() * Vehicles().size());
    if (p < 0 || v < 0 || p >= static_cast<int>(Paints().size()) || v >= static_cast<int>(Vehicles().size()))
        return nullptr;
    std::shared_ptr<Texture>& slot = textures[static_cast<size_t>(p) * Vehicles().size() + static_cast<size_t>(v)];
    if (!slot) {
        const GarageVehicle& vehicle = Vehicles()[static_cast<size_t>(v)];
        const GarageLook& paint = Paints()[static_cast<size_t>(p)];
        slot = Livery(v, paint.color, vehicle.trim, paint.name + " " + vehicle.name);
    }
    return slot;
}

std::shared_ptr<Texture> GarageCatalogue::RimTexture(int r, int v) {
    std::vector<std::shared_ptr<Texture>>& textures = Looks().rimPaints;
    textures.resize(Rims().size() * Vehicles().size());
    if (r < 0 || v < 0 || r >= static_cast<int>(Rims().size()) || v >= static_cast<int>(Vehicles().size()))
        return nullptr;
    std::shared_ptr<Texture>& slot = textures[static_cast<size_t>(r) * Vehicles().size() + static_cast<size_t>(v)];
    if (!slot) {
        const GarageLook& rim = Rims()[static_cast<size_t>(r)];
        slot = Spokes(v, rim.color, rim.name + " " + Vehicles()[static_cast<size_t>(v)].name);
    }
    return slot;
}

const std::vector<std::shared_ptr<Texture>>& GarageCatalogue::LoadingPictures() {
    static const std::vector<std::shared_ptr<Texture>> pictures = {
        RoadsidePicture({0.45f, 0.68f, 0.95f}, {0.95f, 0.85f, 0.7f}, {0.8f, 0.58f, 0.32f}, 0.2f, "LoadingMorning"),
        RoadsidePicture({0.3f, 0.6f, 0.95f}, {0.78f, 0.88f, 0.95f}, {0.45f, 0.62f, 0.25f}, 0.55f, "LoadingNoon"),
        RoadsidePicture({0.55f, 0.45f, 0.75f}, {1.0f, 0.65f, 0.35f}, {0.72f, 0.42f, 0.25f}, 0.8f, "LoadingEvening"),
        RoadsidePicture({0.2f, 0.22f, 0.45f}, {0.95f, 0.5f, 0.35f}, {0.5f, 0.35f, 0.25f}, 0.35f, "LoadingDusk"),
    };
    return pictures;
}

void GarageCatalogue::BuildLook(Object& root, int v) {
    if (v < 0 || v >= static_cast<int>(Vehicles().size())) return;
    const GarageVehicle& vehicle = Vehicles()[static_cast<size_t>(v)];
    const auto body = BodyMaterial(v);
    const auto black = Plain("Frame", RickshawBody::kFrame);
    RickshawBody::Build(root, [&](RickshawBody::Part part, const char*) {
        switch (part) {
            case RickshawBody::Part::Canopy: return Plain("Canopy", vehicle.canopy);
            case RickshawBody::Part::Frame: return black;
            case RickshawBody::Part::Headlight: return Plain("Headlight", RickshawBody::kHeadlight);
            default: return body;  // the tub and the nose in the livery
        }
    });
    // Each model has something of its own, so a racer can be told from the others at a glance.
    switch (v) {
        case 1: Part(root, "Windscreen", {1.1f, 0.45f, 0.04f}, {0, 1.4f, 0.7f}, Plain("Glass", {0.6f, 0.8f, 0.9f})); break;
        case 2: Part(root, "Curtains", {1.37f, 0.25f, 1.2f}, {0, 1.45f, -0.5f}, Plain("Curtains", vehicle.trim)); break;
        case 3: Part(root, "Spoiler", {1.2f, 0.06f, 0.3f}, {0, 1.75f, -1.1f}, Plain("Spoiler", vehicle.trim)); break;
        case 4:
            Part(root, "RoofRack", {1.0f, 0.1f, 1.2f}, {0, 1.78f, -0.3f}, Plain("Brass", vehicle.trim));
            Part(root, "Flag", {0.04f, 0.3f, 0.2f}, {0.55f, 1.95f, 0.5f}, Plain("Flag", vehicle.canopy));
            break;
        default: break;
    }
    const float radius = vehicle.tuning.wheelSetting.Radius;
    for (const WheelNode& w : kWheels)
        if (Transform* wheel = root.transform().Find(w.name)) AddRim(wheel->gameObject(), radius, w.width, v);
}

Object* GarageCatalogue::BuildDisplayModel(Scene& scene, int v, Transform* parent) {
    if (v < 0 || v >= static_cast<int>(Vehicles().size())) return nullptr;
    const RickshawTuning& tuning = Vehicles()[static_cast<size_t>(v)].tuning;
    Object* root = scene.CreateObject(Vehicles()[static_cast<size_t>(v)].name, parent);
    const float radius = tuning.wheelSetting.Radius;
    const Vector3 at[] = {{-tuning.frontHalfGap, radius, tuning.frontAxleZ},
                          {tuning.frontHalfGap, radius, tuning.frontAxleZ},
                          {-tuning.rearHalfTrack, radius, tuning.rearAxleZ},
                          {tuning.rearHalfTrack, radius, tuning.rearAxleZ}};
    for (int i = 0; i < 4; ++i) {
        Object* wheel = scene.CreateObject(kWheels[i].name, &root->transform());
        wheel->transform().SetLocalPosition(at[i]);
        Object* tyre = scene.CreateObject("Tyre", &wheel->transform());
        tyre->transform().SetLocalEulerAngles({0, 0, 90});
        tyre->AddComponent<MeshFilter>()->mesh = ProceduralMesh::Cylinder(radius, kWheels[i].width, 16, kTyre);
        tyre->AddComponent<Renderer>()->sharedMaterials = {Plain("Tyre", Color::white())};
    }
    BuildLook(*root, v);
    auto* hull = root->AddComponent<BoxCollider>();
    hull->SetCenter(tuning.bodyCenter);
    hull->SetSize(tuning.bodySize);
    return root;
}
