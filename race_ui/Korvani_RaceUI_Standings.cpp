// The starting grid, the live standings, the wrong-way warning and the vehicle gauges.
#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "race/Korvani_RaceManager.h"
#include "race/RankManager.h"
#include "race/Statistics.h"
#include "race_ui/Korvani_RaceUI.h"
#include "vehicles/Car_Controller.h"

namespace {
// The group a row's position widget sits in: hiding it hides the row.
Object* RowGroup(const Korvani_RaceUI::RacerInfoUI& row) {
    // A row built without a position widget has no group to find, and neither has a widget at the
    // top of the hierarchy. Both give null, so callers test the result.
    if (!row.position) return nullptr;
    Transform* parent = row.position->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}
}  // namespace

std::string Korvani_RaceUI::RacerLabel(const Statistics& racer, float speedRecord) const {
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    // speedRecord matters in SpeedTrap races alone. Another race type, or no manager at all, gives
    // the bare name.
    if (manager && manager->_raceType == Korvani_RaceManager::RaceType::SpeedTrap)
        return racer.racerDetails.racerName + " [" + Format::DefaultFloat(speedRecord) + " mph]";
    return racer.racerDetails.racerName;
}

void Korvani_RaceUI::ShowStartingGrid() {
    const RankManager* ranks = RankManager::instance.get();
    if (startingGrid.empty() || !ranks) return;
    // The smaller count wins: 6 racers on 4 rows fill 4, and 3 racers leave the fourth row as it
    // was. A missing racer ends the fill but keeps the rows already written.
    for (int i = 0; i < ranks->totalRacers && i < static_cast<int>(startingGrid.size()); ++i) {
        const Statistics* racer = RacerAt(*ranks, i);
        if (!racer) return;
        RacerInfoUI& row = startingGrid[static_cast<size_t>(i)];
        Show(row.position, std::to_string(racer->rank));
        Show(row.name, racer->racerDetails.racerName);
        Show(row.vehicleName, racer->racerDetails.vehicleName);
    }
}

void Korvani_RaceUI::ShowInRaceStandings() {
    const RankManager* ranks = RankManager::instance.get();
    // A lone racer gets no standings; the rows are left untouched.
    if (racingUI.inRaceStandings.empty() || !ranks || ranks->totalRacers < 2) return;
    for (int i = 0; i < ranks->totalRacers && i < static_cast<int>(racingUI.inRaceStandings.size()); ++i) {
        const Statistics* racer = RacerAt(*ranks, i);
        if (!racer) return;
        RacerInfoUI& row = racingUI.inRaceStandings[static_cast<size_t>(i)];
        // The speed is read from the racerRanks entry with the row's own index, so name and speed
        // depend on one shared ordering.
        Show(row.name, RacerLabel(*racer, ranks->racerRanks[static_cast<size_t>(i)].speedRecord));
        // Position numbers stay as ClearUI wrote them: row i always reads i + 1.
        const Color color = racer->CompareTag("Player") ? racingUI.playerColor : racingUI.normalColor;
        // One of the two colours is written on each pass, so a row the player has just left goes
        // back to normalColor.
        if (row.position) row.position->color = color;
        if (row.name) row.name->color = color;
    }
}

// Only switches rows on, one per racer. Rows past the racer count keep the state they had, and
// rows without a group are skipped.
void Korvani_RaceUI::RefreshInRaceStandings() {
    const RankManager* ranks = RankManager::instance.get();
    if (!ranks || ranks->totalRacers < 2) return;
    for (int i = 0; i < ranks->totalRacers && i < static_cast<int>(racingUI.inRaceStandings.size()); ++i)
        if (Object* group = RowGroup(racingUI.inRaceStandings[static_cast<size_t>(i)])) group->SetActive(true);
}

void Korvani_RaceUI::WrongwayUI() {
    // Without a player the warning counts as off. Text and image are both written on each call, so
    // the warning goes away by itself once the flag drops.
    const bool wrongway = player && player->goingWrongway;
    Show(racingUI.wrongwayText, wrongway ? "Wrong Way!" : "");
    if (racingUI.wrongwayImage) racingUI.wrongwayImage->SetEnabled(wrongway);
}

void Korvani_RaceUI::VehicleGUI() {
    if (!player) return;
    const Car_Controller* car = player->GetComponent<Car_Controller>();
    if (!car) return;
    const std::string unit = car->_speedUnit == Car_Controller::SpeedUnit::MPH ? "MPH" : "KPH";
    // Rounds before the cast, which alone would cut 99.6 down to 99 instead of showing 100.
    // currentSpeed is not converted here; the unit merely picks the suffix.
    const std::string speed = std::to_string(static_cast<int>(std::lround(car->currentSpeed))) + unit;
    const std::string gear = std::to_string(car->currentGear);
    Show(vehicleUI.currentSpeed, speed);
    Show(vehicleUI.currentGear, gear);

    const float fraction = car->currentSpeed / vehicleUI.maxNeedleAngle;
    vehicleUI.needleRotation =
        MathUtil::Lerp(vehicleUI.minNeedleAngle, vehicleUI.maxNeedleAngle, fraction * vehicleUI.rotationMultiplier);
    if (vehicleUI.needle) {
        const Vector3 e = vehicleUI.needle->transform().localEulerAngles();
        // x and y are written back as read, so only the angle about z changes.
        vehicleUI.needle->transform().SetLocalEulerAngles({e.x, e.y, -vehicleUI.needleRotation});
    }
    if (vehicleUI.nitroBar) vehicleUI.nitroBar->fillAmount = car->nitroCapacity;

    Scene* scene = gameObject().scene();
    // The search by name is repeated on each call until a text is found; after that the stored
    // reference saves the lookup.
    if (!vehicleUI.speedText3D)
        if (Object* o = scene->Find("3DSpeedText")) vehicleUI.speedText3D = o->GetComponent<Text>();
    if (!vehicleUI.gearText3D)
        if (Object* o = scene->Find("3DGearText")) vehicleUI.gearText3D = o->GetComponent<Text>();
    Show(vehicleUI.speedText3D, speed);
    Show(vehicleUI.gearText3D, gear);
}
