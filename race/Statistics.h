#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "race/Checkpoint.h"
#include "race/RacerDetails.h"

// One racer's race: route nodes, checkpoints and laps; the lap and race clocks; the wrong-way
// and upside-down watches; the finish line; the best lap; the hand-over between the player's
// controls and the computer driver. Every racer, player and computer alike, carries one on its
// root object.
class Statistics : public Component {
public:
    RacerDetails racerDetails;
    int rank = 0;                  // place in the standings, 1-based (written by the standings)
    int lap = 0;                   // the lap being driven; 1 on the first lap
    int checkpoint = 0;            // time checkpoints registered in the whole race
    std::string currentLapTime;    // lapTimeCounter formatted
    std::string prevLapTime;       // currentLapTime at the end of the previous lap
    std::string totalRaceTime;     // totalTimeCounter formatted
    std::string bestLapTime;       // bestLapCounter formatted
    float lapTimeCounter = 0;      // lap clock, seconds (count-up), or seconds left (count-down)
    float totalTimeCounter = 0;    // race clock, seconds, always counting up
    float prevLapCounter = 0;      // seconds the previous lap took
    float lapStartTime = 0;        // totalTimeCounter when the lap being driven began
    float bestLapCounter = 0;      // best lap of this race, seconds; 0 = none yet
    float registerDistance = 20;   // how close the look-ahead target must come to a node to register it
    float reviveTimer = 0;         // seconds spent upside down (or forced wrong way)
    float wrongwayTimer = 0;       // seconds spent driving against the route
    Ref<Object> lastPassedNode;    // respawn node
    Ref<Object> target;            // the look-ahead target of the racer's ProgressTracker
    int currentNodeNumber = 0;     // index of the next route node to register
    std::vector<Ref<Object>> path;            // the route nodes
    std::vector<bool> passednodes;            // per node: registered in the current lap
    std::vector<Ref<Checkpoint>> checkpoints; // the checkpoints that count in this race type
    std::vector<bool> passedcheckpoints;      // per checkpoint: registered in the current lap
    bool finishedRace = false;     // the racer has finished (or was stopped); only ever set
    bool knockedOut = false;       // knocked out, eliminated or timed out; only ever set
    bool goingWrongway = false;    // the wrong-way warning is on
    bool passedAllNodes = false;   // the last route node has been registered in the current lap
    bool infiniteLaps = false;     // NewLap does not test the lap count (time trials)
    float speedRecord = 0;         // sum of the speeds taken at speed traps
    int respawns = 0;              // times the race manager put this racer back on the route (reports)
    int pickups = 0;               // nitro pickups taken while racing (reports)

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // Ends this racer's race: the player's ends the race for everyone.
    void FinishRace();
    // Hands the vehicle to the computer driver, or back to the player's controls.
    void AIMode();
    void PlayerMode();

    // The steps of a race, in the order they run.
    void FindPath();
    void FindCheckpoints();
    void Initialize();
    void GetPath();
    void CalculateRaceTimes();
    void CheckForWrongway();
    void CheckForRespawn();
    void NewLap();
    void CheckForBestTime();
    void GhostVehicleLogic(bool firstLap, bool beatLastLap);
    void RegisterCheckpoint(Checkpoint::CheckpointType type, float timeAdd);

private:
    bool isPlayer() const { return CompareTag("Player"); }
    float RacerSpeed() const;
    // Seconds the lap being driven has taken so far; a count-down clock shows the time left instead.
    float LapTime() const;
};
