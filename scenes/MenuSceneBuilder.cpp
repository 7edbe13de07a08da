#include "scenes/MenuSceneBuilder.h"

#include "content/CareerLevels.h"
#include "content/GarageCatalogue.h"
#include "content/SoundBank.h"
#include "content/TrackData.h"
#include "content/TrackPicture.h"
#include "menus/Korvani_LvlSelectionHandler.h"
#include "menus/Korvani_MenuManager.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "scenes/GaragePageBuilder.h"
#include "scenes/GarageStageBuilder.h"
#include "scenes/MenuSprites.h"
#include "scenes/SceneSounds.h"
#include "scenes/ShowcaseRace.h"
#include "scenes/TitlePageBuilder.h"
#include "scenes/TrackBuilder.h"
#include "scenes/TrackPictures.h"
#include "vehicles/VehicleCamera.h"

namespace {
using Menu = Korvani_MenuManager;

// A track's picture as a sprite; none when the picture resource is missing.
Image::Sprite TrackSprite(const std::string& resource) {
    const Object* root = Resources::Load(resource);
    const TrackPicture* picture = root ? root->GetComponent<TrackPicture>() : nullptr;
    return picture ? MenuSprites::Of(picture->picture) : Image::Sprite{};
}

void FillVehicles(Menu& menu, const std::vector<Ref<Object>>& models) {
    const auto& vehicles = GarageCatalogue::Vehicles();
    for (size_t i = 0; i < vehicles.size(); ++i) {
        const GarageVehicle& v = vehicles[i];
        Menu::MenuVehicle entry;
        entry.name = v.name;
        entry.resourceName = v.resourceName;
        entry.vehicle = i < models.size() ? models[i] : Ref<Object>();
        entry.price = v.price;
        entry.vehicleBody = GarageCatalogue::BodyMaterial(static_cast<int>(i));
        entry.VehicleRims = GarageCatalogue::RimMaterial(static_cast<int>(i));
        entry.speed = v.speed;
        entry.acceleration = v.acceleration;
        entry.handling = v.handling;
        entry.braking = v.braking;
        menu.menuVehicles.push_back(entry);
    }
}

// Entry i of each offer's looks is its look on vehicle i.
void FillOffers(std::vector<Menu::VisualUpgrade>& offers, const std::vector<GarageLook>& looks, bool rims) {
    const auto& vehicles = GarageCatalogue::Vehicles();
    for (size_t k = 0; k < looks.size(); ++k) {
        Menu::VisualUpgrade offer;
        offer.name = looks[k].name;
        offer.ID = looks[k].ID;
        offer.price = looks[k].price;
        for (size_t v = 0; v < vehicles.size(); ++v) {
            const int p = static_cast<int>(k), i = static_cast<int>(v);
            offer.visualUpgrade.push_back(
                {vehicles[v].name, rims ? GarageCatalogue::RimTexture(p, i) : GarageCatalogue::PaintTexture(p, i)});
        }
        offers.push_back(std::move(offer));
    }
}

void FillLevels(Menu& menu) {
    for (const CareerLevel& level : CareerLevels::All()) {
        Menu::MenuTrack track;
        track.name = level.name;
        track.trackLength = level.trackLength;
        track.sceneName = level.sceneName;
        track.image = TrackSprite(level.image);
        track.raceType = level.raceType;
        track.aiDifficulty = level.aiDifficulty;
        track.laps = level.laps;
        track.aiCount = level.aiCount;
        track.price = level.price;
        menu.menuTracks.push_back(track);
    }
}

// The cards take picture (level mod count): with one picture per track, picture k shows the
// track that levels k, k + 10 and k + 20 race.
std::vector<Image::Sprite> CardPictures() {
    std::vector<Image::Sprite> pictures;
    for (int k = 0; k < TrackData::kTrackCount; ++k)
        pictures.push_back(TrackSprite(TrackPictures::ResourceName(CareerLevels::TrackOf(k == 0 ? TrackData::kTrackCount : k))));
    return pictures;
}
}  // namespace

void MenuSceneBuilder::BuildMainMenu(Scene& scene) {
    // The menus hold no race of the player's: a race that ended before must not keep the title
    // race's cars still and its music silent.
    VehicleCamera::raceCompleted = false;
    // The title page runs a showcase race of computer racers behind it, without the race screens.
    TrackBuilder::Build(scene, TrackData::Track(1));
    if (Object* screens = scene.Find("RaceUI")) screens->SetActive(false);
    if (auto* sound = scene.FindObjectOfType<SoundManager>()) SceneSounds::PlayMenuMusic(*sound);
    scene.CreateObject("Showcase")->AddComponent<ShowcaseRace>();
    TitlePageBuilder::Build(scene);
}

void MenuSceneBuilder::BuildCarMenu(Scene& scene) {
    VehicleCamera::raceCompleted = false;
    const std::vector<Ref<Object>> models = GarageStageBuilder::Build(scene);
    SceneSounds::Build(scene, {SoundBank::MenuMusic()}, SoundManager::MusicStart::Immediate);
    Menu* menu = scene.CreateObject("MenuManager")->AddComponent<Menu>();
    FillVehicles(*menu, models);
    FillOffers(menu->bodyColors, GarageCatalogue::Paints(), false);
    FillOffers(menu->rims, GarageCatalogue::Rims(), true);
    FillLevels(*menu);
    GaragePageBuilder::Build(scene, *menu, models);
    if (Korvani_LvlSelectionHandler* levels = menu->LvlSelectionRef.get()) levels->LvlImgs = CardPictures();
}
