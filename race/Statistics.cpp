/*
 * Keeps one racer's race record: route nodes passed, laps, clocks, checkpoints, best times, and
 * whether it is finished or out. Start builds the node and checkpoint lists and sets the clock for
 * the race type; it needs the race manager to exist already. Each frame Update registers nodes,
 * runs the clocks and watches for wrong-way driving and a stuck vehicle. Trigger volumes drive the
 * rest: the finish line leads to NewLap once the nodes are passed, and NewLap to FinishRace after
 * the last lap. Finishing settles the rank through RankManager before the race manager hears of
 * it.
 */
#include "race/Statistics.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/store/StoreTransaction.h"
#include "profile/ProfileKeys.h"
#include "race/GhostVehicle.h"
#include "race/Korvani_RaceManager.h"
#include "race/RaceHandOver.h"
#include "race/RacerVehicle.h"
#include "race/RankManager.h"

namespace {
using RaceType = Korvani_RaceManager::RaceType;

void ShowRaceInfo(const std::string& info, float time) {
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (manager && manager->showRaceInfoMessages) Korvani_RaceManager::hooks.message.Emit(info, time, Color::white());
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// At scene start
void Statistics::Start() {
    if (!Korvani_RaceManager::instance) {
        // The setup steps below use the manager without checking it, so they must not run without
        // one.
        SetEnabled(false);
        return;
    }
    FindPath();
    FindCheckpoints();
    Initialize();
}

void Statistics::FindPath() {
    path.clear();
    const Korvani_RaceManager& manager = *Korvani_RaceManager::instance;
    if (manager.pathContainer)
        for (Transform* node : manager.pathContainer->transform().Descendants()) path.emplace_back(&node->gameObject());
    // Flag i belongs to path[i], so both lists must be rebuilt together.
    passednodes.assign(path.size(), false);
    // Until a node registers, a respawn uses the first node of the route.
    lastPassedNode = path.empty() ? Ref<Object>() : path[0];
}

void Statistics::FindCheckpoints() {
    checkpoints.clear();
    const Korvani_RaceManager& manager = *Korvani_RaceManager::instance;
    // Stays empty for race types that score no checkpoints; their list is then empty and no
    // checkpoint registers.
    std::optional<Checkpoint::CheckpointType> kept;
    if (manager._raceType == RaceType::SpeedTrap) kept = Checkpoint::CheckpointType::Speedtrap;
    if (manager._raceType == RaceType::Checkpoints) kept = Checkpoint::CheckpointType::TimeCheckpoint;
    if (kept && manager.checkpointContainer)
        for (Checkpoint* c : manager.checkpointContainer->GetComponentsInChildren<Checkpoint>(true))
            if (c->checkpointType == *kept) checkpoints.emplace_back(c);
    passedcheckpoints.assign(checkpoints.size(), false);
}

void Statistics::Initialize() {
    const Korvani_RaceManager& manager = *Korvani_RaceManager::instance;
    lap = 1;
    // Computer racers get ten seconds more: with an initial time of 60 the player starts at 60 and
    // they start at 70.
    if (manager._raceType == RaceType::Checkpoints) lapTimeCounter = manager.initialCheckpointTime + (isPlayer() ? 0 : 10);
    if (manager._raceType == RaceType::Elimination) lapTimeCounter = manager.eliminationTime;
    if (manager._raceType == RaceType::Drift && manager.timeLimit) lapTimeCounter = manager.driftTimeLimit;
    infiniteLaps = manager._raceType == RaceType::TimeTrial;
}

// ---------------------------------------------------------------------------------------------
// Every frame
void Statistics::Update() {
    if (!Korvani_RaceManager::instance) return;
    GetPath();
    CalculateRaceTimes();
    CheckForWrongway();
    CheckForRespawn();
}

void Statistics::GetPath() {
    if (path.empty() || !target) return;
    // The index is in range because the end of this method wraps it to 0 once it reaches the path
    // size.
    const Object* node = path[static_cast<size_t>(currentNodeNumber)].get();
    // At most one node registers per frame; the target runs ahead, so nodes register early.
    if (node && target->transform().InverseTransformPoint(node->transform().position()).magnitude() <= registerDistance) {
        const int k = currentNodeNumber;
        ++currentNodeNumber;
        passednodes[static_cast<size_t>(k)] = true;
        // The target is ahead of the racer, so the node before the registered one is kept as the
        // respawn place: registering node 5 keeps node 4, and registering node 0 keeps the last
        // node.
        lastPassedNode = path[k == 0 ? path.size() - 1 : static_cast<size_t>(k - 1)];
    }
    // Nodes register in index order, so the last flag alone stands for the whole route. NewLap
    // clears the flags, and the next call here takes passedAllNodes back.
    passedAllNodes = passednodes.back();
    if (currentNodeNumber >= static_cast<int>(path.size())) currentNodeNumber = 0;
}

void Statistics::CalculateRaceTimes() {
    // A finished racer's clocks and their texts stand still from here on.
    if (finishedRace) return;
    Korvani_RaceManager& manager = *Korvani_RaceManager::instance;
    const float dt = Time::deltaTime();
    if (manager.raceStarted && !knockedOut) {
        if (manager.timerType == Korvani_RaceManager::TimerType::CountUp) {
            lapTimeCounter += dt;
        } else {
            lapTimeCounter -= dt;
            // Running out of time knocks a racer out of a checkpoint race but finishes a drift
            // race. Other count-down races are not ended here.
            if (lapTimeCounter <= 0) {
                if (manager._raceType == RaceType::Checkpoints) {
                    // Set before the call because RankManager moves only flagged racers out of the
                    // running order; the flag also keeps the next frame from knocking the racer
                    // out again.
                    knockedOut = true;
                    manager.KnockoutRacer(this, false);
                } else if (manager._raceType == RaceType::Drift && !knockedOut && !finishedRace) {
                    FinishRace();
                }
            }
        }
        totalTimeCounter += dt;
    }
    currentLapTime = Korvani_RaceManager::FormatTime(lapTimeCounter);
    totalRaceTime = Korvani_RaceManager::FormatTime(totalTimeCounter);
}

void Statistics::CheckForWrongway() {
    goingWrongway = wrongwayTimer >= 1;  // from the timer before this frame's update
    if (!target) return;
    const float diff = target->transform().eulerAngles().y - transform().eulerAngles().y;
    const Rigidbody* body = GetComponent<Rigidbody>();
    const float speed = body ? body->velocity().magnitude() : 0.0f;
    // The raw difference needs no wrapping: headings of 10 and 350 give 340, outside the band,
    // while 350 and 170 give 180, which is wrong-way. Below 5 units per second the timer resets,
    // so a car standing the wrong way round raises no warning.
    if (std::fabs(diff) >= 120 && std::fabs(diff) <= 230 && speed >= 5)
        wrongwayTimer += Time::deltaTime();
    else
        wrongwayTimer = 0;
}

void Statistics::CheckForRespawn() {
    if (finishedRace && knockedOut) return;
    const Korvani_RaceManager& manager = *Korvani_RaceManager::instance;
    const float roll = transform().localEulerAngles().z;
    // Roll is read as 0 to 360, so a lean of 60 degrees to the other side is 300 and counts as
    // upright, while 90, 180 and 270 count as tipped over.
    const bool stuck = (roll > 80 && roll < 280) || (manager.forceWrongwayRespawn && goingWrongway);
    if (!stuck) {
        reviveTimer = 0;
        return;
    }
    reviveTimer += Time::deltaTime();
    // The five seconds must be unbroken, since one frame that is not stuck sets the timer back to
    // 0.
    if (reviveTimer >= 5) {
        Korvani_RaceManager::instance->RespawnRacer(&gameObject(), lastPassedNode.get(), 3);
        reviveTimer = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Trigger volumes, in this order for the same trigger
void Statistics::OnTriggerEnter(Collider& other) {
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager) return;
    Object& trigger = other.gameObject();
    if (trigger.CompareTag("FinishLine") || trigger.CompareTag("Finish")) {
        // Without this check, crossing the line right after the start would count as a lap.
        if (passedAllNodes)
            NewLap();
        else
            Log::Info("Auto didnt passed through all the nodes.");
    }
    if (trigger.CompareTag("FinishPoint") && isPlayer() && lap == manager->totalLaps)
        Korvani_RaceManager::hooks.playerReachedFinishPoint.Emit();
    // Any trigger: this is what finishes a time trial, whose NewLap skips the lap check.
    if (lap > manager->totalLaps && !knockedOut && !finishedRace) FinishRace();
    if (Checkpoint* passed = trigger.GetComponent<Checkpoint>()) {
        for (size_t i = 0; i < checkpoints.size(); ++i) {
            // A checkpoint scores once per lap; NewLap makes it available again.
            if (checkpoints[i].get() != passed || passedcheckpoints[i]) continue;
            passedcheckpoints[i] = true;
            RegisterCheckpoint(passed->checkpointType, passed->timeToAdd);
        }
        if (isPlayer()) Korvani_RaceManager::hooks.playerPassedStartCheckpoint.Emit();
    }
}

void Statistics::NewLap() {
    if (finishedRace || knockedOut) return;
    Korvani_RaceManager& manager = *Korvani_RaceManager::instance;
    // Must be taken before the lap counter and lapStartTime are reset further down, or the
    // completed lap would read as zero.
    prevLapCounter = LapTime();
    prevLapTime = Korvani_RaceManager::FormatTime(prevLapCounter);
    CheckForBestTime();
    passednodes.assign(passednodes.size(), false);
    passedcheckpoints.assign(passedcheckpoints.size(), false);
    ++lap;
    if (!infiniteLaps) {
        // The lap number has already moved on: with three laps the message comes as lap becomes 3,
        // and the race finishes as it becomes 4.
        if (lap == manager.totalLaps && isPlayer()) ShowRaceInfo("Final Lap!", 2);
        if (lap > manager.totalLaps && !knockedOut && !finishedRace) FinishRace();
    }
    // In count-down races the counter is the time left, so it carries over into the next lap.
    if (manager.timerType != Korvani_RaceManager::TimerType::CountDown) lapTimeCounter = 0;
    lapStartTime = totalTimeCounter;
    // The last place falls when the racer just ahead of it completes a lap: with six still in,
    // that is the one ranked 5.
    if (manager._raceType == RaceType::LapKnockout)
        if (RankManager* ranks = RankManager::instance.get(); ranks && rank == ranks->currentRacers - 1)
            manager.KnockoutRacer(manager.GetLastPlace(), false);
}

// Compares the lap just completed (prevLapCounter), never the race clock: in count-down races
// that shows the time left.
void Statistics::CheckForBestTime() {
    // Zero means no lap has been completed yet, so the first one becomes the best whatever its
    // time.
    if (bestLapCounter == 0) {
        bestLapCounter = prevLapCounter;
        bestLapTime = Korvani_RaceManager::FormatTime(bestLapCounter);
        GhostVehicleLogic(true, false);
    } else if (prevLapCounter < bestLapCounter) {
        bestLapCounter = prevLapCounter;
        bestLapTime = Korvani_RaceManager::FormatTime(bestLapCounter);
        GhostVehicleLogic(false, true);
    } else if (prevLapCounter > bestLapCounter) {
        GhostVehicleLogic(false, false);
    }

    // The saved record belongs to the player alone and is kept per race type and level, apart from
    // this race's own best lap.
    if (!isPlayer()) return;
    const std::string raceType = Korvani_RaceManager::RaceTypeName(Korvani_RaceManager::instance->_raceType);
    const std::string timeKey = ProfileKeys::BestTime(raceType, RaceHandOver::LvlNo);
    const std::string floatKey = ProfileKeys::BestTimeFloat(raceType, RaceHandOver::LvlNo);
    // A missing key counts as a record to beat, so the first completed lap is saved.
    if (!Prefs::HasKey(floatKey) || prevLapCounter < Prefs::GetFloat(floatKey)) {
        const StoreTransaction bestTime;  // its text and its number together
        Prefs::SetString(timeKey, Korvani_RaceManager::FormatTime(prevLapCounter));
        Prefs::SetFloat(floatKey, std::fabs(prevLapCounter));
        ShowRaceInfo("New best time!", 2);
    }
}

void Statistics::GhostVehicleLogic(bool firstLap, bool beatLastLap) {
    Korvani_RaceManager& manager = *Korvani_RaceManager::instance;
    GhostVehicle* ghost = GetComponent<GhostVehicle>();
    if (!manager.enableGhostVehicle || !ghost) return;
    // The ghost always replays the best lap of the race so far.
    if (firstLap || beatLastLap)
        ghost->CacheValues();
    else
        ghost->UseCachedValues();
    manager.CreateGhostVehicle(&gameObject());
    // Comes last, so that a new best lap is cached before its values are cleared for the next one.
    ghost->ClearValues();
}

void Statistics::RegisterCheckpoint(Checkpoint::CheckpointType type, float timeAdd) {
    if (finishedRace || knockedOut) return;
    if (type == Checkpoint::CheckpointType::TimeCheckpoint) {
        ++checkpoint;
        if (!isPlayer()) {
            // The computer's ten extra seconds apply at each checkpoint too: one worth 15 gives
            // the player 15 and a computer racer 25.
            lapTimeCounter += timeAdd + 10;
            return;
        }
        lapTimeCounter += timeAdd;
        Korvani_RaceManager::hooks.playerPassedCheckpoint.Emit(type);
        ShowRaceInfo("+ " + Korvani_RaceManager::FormatTime(timeAdd), 1);
        return;
    }
    if (Korvani_RaceManager::instance->_raceType != RaceType::SpeedTrap) return;
    const float speed = RacerSpeed();
    // Trap speeds add up: passing at 80 and then 95 makes 175, the key RankManager sorts
    // speed-trap races by.
    speedRecord += speed;
    if (!isPlayer()) return;
    Korvani_RaceManager::hooks.playerPassedCheckpoint.Emit(type);
    ShowRaceInfo("+ " + Format::DefaultFloat(speed) + " mph", 1);
}

float Statistics::LapTime() const {
    if (Korvani_RaceManager::instance->timerType == Korvani_RaceManager::TimerType::CountUp) return lapTimeCounter;
    // A count-down clock cannot tell the lap's length, so it comes from the total: a lap begun at
    // 50 seconds and ended at 95 took 45.
    return totalTimeCounter - lapStartTime;
}

float Statistics::RacerSpeed() const {
    const RacerVehicle* vehicle = GetComponent<RacerVehicle>();
    return vehicle ? vehicle->TrapSpeed() : 0.0f;
}

// ---------------------------------------------------------------------------------------------
void Statistics::FinishRace() {
    if (finishedRace) return;
    // Set first, so that a repeated call cannot enter the racer twice in the finishing order.
    finishedRace = true;
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (!manager) return;
    // Must come before EndRace, which is given rank: outside speed-trap races this call brings it
    // up to date, while there the last periodic value stands.
    if (RankManager* ranks = RankManager::instance.get()) ranks->RacerFinished(*this);
    if (isPlayer()) {
        manager->SoundSFX("Win");
        manager->EndRace(rank);
    }
    // Applies to computer racers as well as to the player.
    if (manager->continueAfterFinish)
        AIMode();
    else
        manager->DisableRacerInput(&gameObject());
}

void Statistics::AIMode() {
    if (RacerVehicle* vehicle = GetComponent<RacerVehicle>()) vehicle->AIMode();
}

void Statistics::PlayerMode() {
    if (RacerVehicle* vehicle = GetComponent<RacerVehicle>()) vehicle->PlayerMode();
}
