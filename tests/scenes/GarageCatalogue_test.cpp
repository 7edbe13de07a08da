/*
 * Checks the garage's vehicles, paints and rims first as plain data, then as materials in a loaded
 * scene, and last by racing. The data tests call the static catalogue directly. The others build
 * an engine on the headless backend with an in-memory store and register the game's scenes and
 * resources before they load or run anything. A vehicle's index in the catalogue ties it all
 * together: the menu's list, the textures and the race test's parameter use the same one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "content/GarageCatalogue.h"
#include "menus/Korvani_MenuManager.h"
#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/core/Resources.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "scenes/ScriptedRace.h"

namespace {
// The material in the first slot of the renderer on a vehicle's part (a path of child names).
const Material* MaterialOf(const Object& root, const std::string& part) {
    // Null when the child, its renderer or its first material is missing, so a caller comparing
    // the result with a real material sees a mismatch, not a crash.
    const Transform* t = root.transform().Find(part);
    const Renderer* r = t ? t->gameObject().GetComponent<Renderer>() : nullptr;
    return r && !r->sharedMaterials.empty() ? r->sharedMaterials[0].get() : nullptr;
}
}  // namespace

TEST(GarageCatalogue, OffersFiveVehiclesFromTheFreeRickshawUpWithStatsAndTuningsOfTheirOwn) {
    const auto& vehicles = GarageCatalogue::Vehicles();
    ASSERT_GE(vehicles.size(), 5u);
    EXPECT_EQ(vehicles[0].name, "Rickshaw");
    EXPECT_EQ(vehicles[0].resourceName, "Rickshaw");
    EXPECT_EQ(vehicles[0].price, 0);
    std::set<std::string> names;
    std::set<float> powers;
    for (size_t i = 0; i < vehicles.size(); ++i) {
        const GarageVehicle& v = vehicles[i];
        names.insert(v.name);
        // The sum stands for the whole tuning, and the set drops repeats. Tunings of 100 + 40 and
        // 90 + 50 would both give 140 and count as one.
        powers.insert(v.tuning.carSetting.carPower + v.tuning.carSetting.LimitForwardSpeed);
        // The rise is strict and starts from the free vehicle, so every later one costs something.
        if (i > 0) {
            EXPECT_GT(v.price, vehicles[i - 1].price) << v.name << " costs more than the one before";
        }
        for (const float stat : {v.speed, v.acceleration, v.handling, v.braking}) {
            EXPECT_GE(stat, 0) << v.name;
            EXPECT_LE(stat, 1) << v.name;
        }
    }
    EXPECT_EQ(names.size(), vehicles.size());
    EXPECT_EQ(powers.size(), vehicles.size()) << "each vehicle drives differently";
}

TEST(GarageCatalogue, EveryPaintAndRimHasItsOwnIdAPriceAndALookOnEveryVehicle) {
    const size_t vehicles = GarageCatalogue::Vehicles().size();
    // The first pass takes the paints and the second the rims. The sets start empty in each pass,
    // so a paint and a rim may share an ID.
    for (const bool rims : {false, true}) {
        const auto& looks = rims ? GarageCatalogue::Rims() : GarageCatalogue::Paints();
        ASSERT_GE(looks.size(), 6u);
        std::set<int> ids;
        std::set<const Texture*> textures;
        for (size_t k = 0; k < looks.size(); ++k) {
            ids.insert(looks[k].ID);
            EXPECT_GT(looks[k].price, 0) << looks[k].name;
            for (size_t v = 0; v < vehicles; ++v) {
                const auto texture = rims ? GarageCatalogue::RimTexture(static_cast<int>(k), static_cast<int>(v))
                                          : GarageCatalogue::PaintTexture(static_cast<int>(k), static_cast<int>(v));
                ASSERT_NE(texture, nullptr) << looks[k].name << " on vehicle " << v;
                // Textures are told apart by address, not by their pixels. Six looks on five
                // vehicles must give 30 different addresses.
                textures.insert(texture.get());
            }
        }
        EXPECT_EQ(ids.size(), looks.size()) << (rims ? "rim" : "paint") << " IDs are unique";
        EXPECT_EQ(textures.size(), looks.size() * vehicles) << "a look of its own on every vehicle";
    }
    // One past the last vehicle and one before the first rim: an index out of range at either end
    // gives null.
    EXPECT_EQ(GarageCatalogue::PaintTexture(0, static_cast<int>(vehicles)), nullptr);
    EXPECT_EQ(GarageCatalogue::RimTexture(-1, 0), nullptr);
}

// What the garage paints is what the race shows: the race template and the garage's display
// model of a vehicle draw with the same body and rim materials.
TEST(GarageCatalogue, TheRaceTemplateAndTheGarageModelShareTheBodyAndRimMaterials) {
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
    ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow("CarMenu"));
    const Korvani_MenuManager& menu = *engine.runtime().scenes().activeScene().FindObjectOfType<Korvani_MenuManager>();
    const auto& vehicles = GarageCatalogue::Vehicles();
    // Equal lengths let one index serve both lists in the loop.
    ASSERT_EQ(menu.menuVehicles.size(), vehicles.size());
    for (size_t i = 0; i < vehicles.size(); ++i) {
        // The race template is looked up by resource name, not by the name shown to the player.
        const Object* race = Resources::Load("PlayerVehicles/" + vehicles[i].resourceName);
        ASSERT_NE(race, nullptr) << vehicles[i].name;
        const Object* model = menu.menuVehicles[i].vehicle.get();
        ASSERT_NE(model, nullptr);
        const Material* body = menu.menuVehicles[i].vehicleBody.get();
        const Material* rims = menu.menuVehicles[i].VehicleRims.get();
        // The comparison is of addresses: both objects must hold the very same material, so a
        // texture set on it in the garage also shows in the race. An equal copy would fail. The
        // back left rim is the one wheel checked.
        EXPECT_EQ(MaterialOf(*race, "Tub"), body) << vehicles[i].name;
        EXPECT_EQ(MaterialOf(*model, "Tub"), body) << vehicles[i].name;
        EXPECT_EQ(MaterialOf(*race, "BackLeftWheel/Rim"), rims) << vehicles[i].name;
        EXPECT_EQ(MaterialOf(*model, "BackLeftWheel/Rim"), rims) << vehicles[i].name;
    }
}

// Every vehicle of the garage can race: one lap of the first track on autopilot, alone.
class GarageVehicleRace : public ::testing::TestWithParam<int> {};

TEST_P(GarageVehicleRace, FinishesALapOfTheFirstTrack) {
    const GarageVehicle& vehicle = GarageCatalogue::Vehicles()[static_cast<size_t>(GetParam())];
    Engine engine(std::make_unique<HeadlessBackend>(), KeyValueStore::InMemory());
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());
    // The vehicle goes in through the stored preferences, as the options have no field for it, so
    // it must be set before Run.
    Prefs::SetString(ProfileKeys::PlayerVehicle, vehicle.resourceName);
    ScriptedRace::Options options;
    options.raceType = "Circuit";
    options.laps = 1;
    options.opponents = 0;
    options.autopilot = true;
    // A limit in simulated time, so a vehicle that cannot get round fails the test instead of
    // driving on.
    options.maxSimulatedSeconds = 240;
    std::string error;
    const std::optional<nlohmann::json> report = ScriptedRace::Run(engine, options, error);
    ASSERT_TRUE(report) << error;
    // With no opponents the report holds the player alone, which makes index 0 the right racer.
    ASSERT_EQ((*report)["racers"].size(), 1u);
    const auto& racer = (*report)["racers"][0];
    EXPECT_EQ(racer["vehicle"], vehicle.name);
    EXPECT_TRUE(racer["finished"].get<bool>()) << vehicle.name;
    // A single respawn on the way is tolerated.
    EXPECT_LE(racer["respawns"].get<int>(), 1) << vehicle.name;
}

// The end of the range is left out, so this runs vehicles 0 to 4; a sixth needs a wider range. The
// vehicle's name becomes the test's name, and GoogleTest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(EachVehicle, GarageVehicleRace, ::testing::Range(0, 5),
                         [](const auto& info) { return GarageCatalogue::Vehicles()[static_cast<size_t>(info.param)].name; });
