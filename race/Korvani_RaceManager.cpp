// Set-up of the race: creation, the race-type adjustments, route nodes, the grid, names.
#include "race/Korvani_RaceManager.h"

#include <algorithm>
#include <array>

#include "common/SceneNames.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticDefaults.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/DataLoader.h"
#include "race/DriftPointController.h"
#include "race/GhostVehicle.h"
#include "race/RacerName.h"
#include "race/RacerPointer.h"
#include "race/RacerVehicle.h"
#include "race/RankManager.h"
#include "race/Statistics.h"
#include "race/TimeTrialConfig.h"
#include "services/AdManager.h"

namespace {
// The order must follow the RaceType numbers: RaceTypeName indexes by the value and
// RaceTypeFromName casts the index back, so entry 2, "TimeTrial", is RaceType::TimeTrial.
constexpr std::array<std::string_view, 7> kRaceTypeNames = {"Circuit",     "LapKnockout", "TimeTrial", "SpeedTrap",
                                                            "Checkpoints", "Elimination", "Drift"};
}  // namespace

RaceHooks Korvani_RaceManager::hooks;
bool Korvani_RaceManager::playerRaceOver = false;
namespace {
// Must stay below the two definitions above: dynamic initialisation within one source file runs in
// order of definition, so hooks exists by the time it is registered.
[[maybe_unused]] const bool kRemembered =
    StaticDefaults::Remember(Korvani_RaceManager::hooks, Korvani_RaceManager::playerRaceOver);
}  // namespace

Korvani_RaceManager::Korvani_RaceManager() = default;

// A number outside 0 to 6 makes at() throw std::out_of_range instead of reading past the table.
std::string Korvani_RaceManager::RaceTypeName(RaceType type) {
    return std::string(kRaceTypeNames.at(static_cast<size_t>(type)));
}

// The match is exact and case-sensitive; an unknown name gives nullopt, so the caller chooses the
// fallback.
std::optional<Korvani_RaceManager::RaceType> Korvani_RaceManager::RaceTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kRaceTypeNames.size(); ++i)
        if (kRaceTypeNames[i] == name) return static_cast<RaceType>(i);
    return std::nullopt;
}

// The showcase race behind the title page runs in the title scene.
bool Korvani_RaceManager::InMainMenu() const { return gameObject().scene()->name() == SceneNames::MainMenu; }

std::vector<Statistics*> Korvani_RaceManager::AllRacers() const {
    return gameObject().scene()->FindObjectsOfType<Statistics>();
}

// ---------------------------------------------------------------------------------------------
// When the component is created
void Korvani_RaceManager::Awake() {
    instance = this;
    // A scene left while paused (a reload, home) left time and sound stopped behind it.
    Time::SetTimeScale(1);
    AudioListener::SetVolume(Prefs::GetFloat(ProfileKeys::MasterVolume, 1.0f));
    // Listeners run before the DataLoader below, so they still see the scene's own configuration.
    hooks.raceSceneOpened.Emit();
    // Has to happen in Awake: Start derives timers, laps and the grid from the values loaded here.
    if (loadRacePreferences) {
        DataLoader* loader = gameObject().scene()->FindObjectOfType<DataLoader>();
        if (!loader)
            Log::Warning("Add a DataLoader component to your scene to load race preferences!");
        else
            loader->LoadRacePreferences();
    }
}

// At scene start, after every component has been created
void Korvani_RaceManager::Start() {
    if (AdManager* ads = AdManager::instance.get()) ads->RunActions(AdManager::PageType::InGame, 1, 0);
    // Runs before SpawnRacers, which takes the racer count set here and fits it to the grid.
    AdjustConfigurationByRaceType();
    ConfigureNodes();
    SpawnRacers();
}

void Korvani_RaceManager::AdjustConfigurationByRaceType() {
    switch (_raceType) {
        case RaceType::Circuit: timerType = TimerType::CountUp; break;
        case RaceType::LapKnockout:
            // At least two racers, so that the lap count derived below is never under 1.
            totalRacers = std::max(totalRacers, 2);
            timerType = TimerType::CountUp;
            // One lap fewer than there are racers: 4 racers give 3 laps.
            totalLaps = totalRacers - 1;
            break;
        case RaceType::TimeTrial:
            enableReplay = false;
            timerType = TimerType::CountUp;
            totalRacers = 1;
            // CountdownSequence returns at once for a time trial, so countdownStarted and
            // countdownEnded are not emitted; this event tells listeners instead.
            hooks.countdownSkipped.Emit();
            break;
        // Keeps the timerType configured in the scene.
        case RaceType::SpeedTrap: break;
        case RaceType::Checkpoints: timerType = TimerType::CountDown; break;
        case RaceType::Elimination:
            totalRacers = std::max(totalRacers, 2);
            timerType = TimerType::CountDown;
            // The counter only runs once raceStarted is set, so the first elimination comes a full
            // interval after the start.
            eliminationCounter = eliminationTime;
            break;
        case RaceType::Drift:
            totalRacers = 1;
            timerType = timeLimit ? TimerType::CountDown : TimerType::CountUp;
            break;
    }
}

void Korvani_RaceManager::ConfigureNodes() {
    if (!pathContainer) {
        Log::Warning("The race has no route container (pathContainer); the route nodes are not turned");
        return;
    }
    // The order of the descendants is the order of the route. With 3 nodes, node 2 turns to (2 +
    // 1) % 3 = node 0; with none the loop is not entered, so nothing is divided by zero.
    const std::vector<Transform*> nodes = pathContainer->transform().Descendants();
    // Each node faces the next; the route is closed, so the last faces the first.
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i]->LookAt(nodes[(i + 1) % nodes.size()]->position());
}

// Limits val to 1..otherVal, testing the upper bound first: SetValue(9, 4) is 4, SetValue(0, 4) is
// 1, and SetValue(4, 0) is 0. That last case, a grid without slots, is why std::clamp would not
// do: its bounds may not cross.
int Korvani_RaceManager::SetValue(int val, int otherVal) {
    if (val > otherVal) return otherVal;
    return std::max(val, 1);
}

// Settles the counts first, then the template pool, then fills the slots in order, and names the
// racers last, because SetRacerPreferences works on the vehicles it finds in the scene.
void Korvani_RaceManager::SpawnRacers() {
    if (!playerCar) {
        Log::Error("Please add a player vehicle!");
        return;
    }

    // Rebuilt from the container, so a second call does not append the same slots again.
    spawnpoints.clear();
    if (spawnpointContainer)
        for (Transform* slot : spawnpointContainer->transform().Descendants()) spawnpoints.emplace_back(&slot->gameObject());
    const int slots = static_cast<int>(spawnpoints.size());

    if (InMainMenu()) {
        totalLaps = 500;
        totalRacers = 2;
    } else {
        totalRacers = SetValue(totalRacers, slots);
        // Uses the racer count just limited: 8 racers and rank 7 on a grid of 6 slots become 6
        // racers and rank 6.
        playerStartRank = SetValue(playerStartRank, totalRacers);
        totalLaps = std::clamp(totalLaps, 1, 1000);
    }

    // Random integer ranges exclude their maximum: the player never starts from the last slot.
    if (_playerSpawnPosition == PlayerSpawnPosition::Randomized)
        playerStartRank = totalRacers > 1 ? Random::Range(1, totalRacers) : 1;

    // Empty references go first, so the count below covers usable templates only and the
    // dereference at spawning never meets a null one.
    std::erase_if(opponentCars, [](const Ref<Object>& t) { return !t; });
    // Too few templates to use each once, such as 3 for the 4 opponents of a 5-racer race: the
    // configured spawn type is overridden and templates are drawn with repeats, or the later slots
    // would find the pool empty.
    if (static_cast<int>(opponentCars.size()) < totalRacers - 1) {
        _aiSpawnType = AISpawnType::Randomized;
        allowDuplicateRacers = true;
    }

    // The showcase race clamps nothing, so it may ask for more racers than there are slots.
    const int racersToPlace = std::min(totalRacers, slots);
    if (racersToPlace < totalRacers)
        Log::Warning("The grid has " + std::to_string(slots) + " slots for " + std::to_string(totalRacers) +
                     " racers; the others are not spawned");
    for (int i = 0; i < racersToPlace; ++i) {
        Transform& slot = spawnpoints[static_cast<size_t>(i)]->transform();
        // Ranks count from 1 and slots from 0, so rank 4 is slot 3. In the title scene the slot
        // matching the rank stays empty, since the player branch below is closed there.
        const bool playerSlot = i == playerStartRank - 1;
        if (!playerSlot && !opponentCars.empty()) {
            // Stays 0 for AISpawnType::Order; as the used template is erased, the front of the
            // list is then the next in order.
            size_t pick = 0;
            if (_aiSpawnType == AISpawnType::Randomized)
                pick = static_cast<size_t>(Random::Range(0, static_cast<int>(opponentCars.size())));
            // Fetched before the erase, which moves later entries down, so opponentCars[pick]
            // would then be a different template or past the end.
            Object* chosen = opponentCars[pick].get();
            // Order uses up its templates even when duplicates are allowed; a random draw does so
            // only when they are not.
            if (_aiSpawnType == AISpawnType::Order || !allowDuplicateRacers)
                opponentCars.erase(opponentCars.begin() + static_cast<std::ptrdiff_t>(pick));
            Object::Instantiate(*chosen, slot.position(), slot.rotation());
        } else if (playerSlot && !InMainMenu()) {
            Transform* start = &slot;
            // Without a start point of its own, the time trial begins from the player's grid slot.
            if (_raceType == RaceType::TimeTrial && timeTrialStartPoint) start = &timeTrialStartPoint->transform();
            Object* player = Object::Instantiate(*playerCar, start->position(), start->rotation());
            if (_raceType == RaceType::TimeTrial) {
                player->AddComponent<TimeTrialConfig>();
                if (enableGhostVehicle) player->AddComponent<GhostVehicle>();
            }
            // A template may already carry the controller; the check avoids a second one.
            if (_raceType == RaceType::Drift && !player->GetComponent<DriftPointController>())
                player->AddComponent<DriftPointController>();
        }
    }

    // Comes after the loop, so the recount happens with the whole grid in the scene.
    if (RankManager* ranks = RankManager::instance.get()) ranks->RefreshRacerCount();
    // Listeners are called before the racers get their names and difficulty in
    // SetRacerPreferences.
    hooks.racersChanged.Emit();
    SetRacerPreferences();
}

std::string Korvani_RaceManager::ReplaceString(const std::string& stringValue, const std::string& toRemove) {
    // find() matches an empty string at every position and erasing nothing makes no progress, so
    // the loop below would never end.
    if (toRemove.empty()) return stringValue;
    std::string out = stringValue;
    // The search resumes at the cut, so a match formed across it is left in: removing "ab" from
    // "aabb" gives "ab".
    for (size_t at = out.find(toRemove); at != std::string::npos; at = out.find(toRemove, at)) out.erase(at, toRemove.size());
    return out;
}

void Korvani_RaceManager::SetRacerPreferences() {
    const std::vector<Statistics*> racers = AllRacers();
    // Names already in the list take precedence; the text resource is read only when there are
    // none.
    if (opponentNamesList.empty()) LoadRacerNames();
    bool namesRanShort = false;
    for (Statistics* racer : racers) {
        Object& object = racer->gameObject();
        object.SetName(ReplaceString(object.name(), "(Clone)"));
        // The tag alone decides who is the player; that racer skips the AI name, the name tag and
        // the difficulty below.
        if (object.CompareTag("Player")) {
            if (assignPlayerName) racer->racerDetails.racerName = "YOU";
            if (showRacerPointers && playerPointer)
                if (auto* pointer = Object::Instantiate(*playerPointer)->GetComponentInChildren<RacerPointer>())
                    pointer->target = &object;
            continue;
        }
        if (assignAiRacerNames) {
            if (!opponentNamesList.empty()) {
                const size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(opponentNamesList.size())));
                racer->racerDetails.racerName = opponentNamesList[pick];
                // Drawn names leave the list, so no entry is handed out twice.
                opponentNamesList.erase(opponentNamesList.begin() + static_cast<std::ptrdiff_t>(pick));
            } else {
                // Names must not repeat within a race: a racer left without one keeps its template's name.
                namesRanShort = true;
            }
        }
        if (showRacerNames && racerName) {
            if (auto* tag = Object::Instantiate(*racerName)->GetComponentInChildren<RacerName>()) {
                // Set first, so the tag already has its racer when Initialize runs.
                tag->target = &object;
                tag->Initialize();
            }
        }
        if (showRacerPointers && opponentPointer)
            if (auto* pointer = Object::Instantiate(*opponentPointer)->GetComponentInChildren<RacerPointer>())
                pointer->target = &object;
        if (RacerVehicle* vehicle = racer->GetComponent<RacerVehicle>()) vehicle->SetDifficulty(aiDifficulty);
    }
    if (namesRanShort)
        Log::Warning("The racer names ran out; the remaining racers keep their vehicles' own names");
}

void Korvani_RaceManager::LoadRacerNames() {
    opponentNames = Resources::LoadText("RacerNames");
    if (!opponentNames) {
        Log::Info("Names not found! Please add a .txt file named 'RacerNames' with a list of names to /Resources folder.");
        return;
    }
    // Lines end at "\n", "\r\n" or "\r"; a final line ending adds no empty name.
    const std::string& text = *opponentNames;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        // Takes "\r\n" as one ending: "Ann\r\nBob" gives "Ann" and "Bob", where two endings would
        // put an empty name between them.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        opponentNamesList.push_back(std::move(line));
        // A moved-from string has an unspecified value, so it is emptied before the next name is
        // collected.
        line.clear();
    }
    if (!line.empty()) opponentNamesList.push_back(std::move(line));
}
