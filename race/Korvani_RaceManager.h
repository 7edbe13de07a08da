#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/render/Material.h"
#include "race/AiDifficulty.h"
#include "race/RaceHooks.h"
#include "race/RaceRewards.h"

class Statistics;

// The one controller of a race scene: configuration, grid, names, countdown, the rules of each
// race type, the end of the race and its rewards, pause, respawns and the ghost vehicle.
// Split by aspect: Korvani_RaceManager.cpp (set-up and spawning), _Countdown.cpp (countdown
// and start), _Rules.cpp (knock-outs, the end of the race, rewards), _Services.cpp (pause,
// respawn, ghost, helpers for the other race components).
class Korvani_RaceManager : public Component {
public:
    // Members are stored as their numbers and carried through the profile as their names.
    enum class RaceType { Circuit = 0, LapKnockout = 1, TimeTrial = 2, SpeedTrap = 3, Checkpoints = 4, Elimination = 5, Drift = 6 };
    enum class RaceState {
        StartingGrid = 0, Racing = 1, Paused = 2, Complete = 3, KnockedOut = 4, Replay = 5, Help = 6, StartNitro = 7,
        Settings = 8
    };
    enum class PlayerSpawnPosition { Randomized = 0, Selected = 1 };
    enum class TimerType { CountUp = 0, CountDown = 1 };
    enum class AISpawnType { Randomized = 0, Order = 1 };

    static inline Ref<Korvani_RaceManager> instance;
    // What the race tells the components above it (screens, cameras, sound, markers).
    // (Both start afresh in every new runtime.)
    static RaceHooks hooks;
    // Set when the player's race ends; the vehicle models read it as VehicleCamera::raceCompleted.
    static bool playerRaceOver;

    Korvani_RaceManager();

    // ---- configuration (scene values, some overwritten by DataLoader before scene start) ----
    AiDifficulty aiDifficulty = AiDifficulty::Custom;  // handed to every AI driver
    RaceType _raceType = RaceType::Circuit;
    RaceState _raceState = RaceState::Help;
    PlayerSpawnPosition _playerSpawnPosition = PlayerSpawnPosition::Randomized;
    AISpawnType _aiSpawnType = AISpawnType::Randomized;
    TimerType timerType = TimerType::CountUp;  // racers' lap timers count up or down (set per race type)
    int totalLaps = 3;
    int totalRacers = 4;        // including the player
    int playerStartRank = 4;    // the player's grid slot, 1-based
    int countdownFrom = 3;      // first number of the start countdown
    int currentCountdownTime = 0;   // number being counted (run time)
    float countdownTimer = 1;       // seconds until the next countdown tick; starts as the delay before the first
    float initialCheckpointTime = 10;  // seconds a checkpoint race starts with
    float driftTimeLimit = 60;         // seconds of a time-limited drift race
    float eliminationTime = 30;        // seconds between two eliminations
    float eliminationCounter = 0;      // seconds left until the next elimination (run time)
    float ghostAlpha = 0.3f;           // opacity of ghost-vehicle materials
    float goldDriftPoints = 10000;
    float silverDriftPoints = 5000;
    float bronzeDriftPoints = 1000;

    // ---- scene nodes and templates ----
    Ref<Object> pathContainer;         // parent of the route nodes; carries the WaypointCircuit
    Ref<Object> spawnpointContainer;   // parent of the grid slots, in grid order
    Ref<Object> checkpointContainer;   // parent of the checkpoints
    Ref<Object> timeTrialStartPoint;   // where the player's vehicle starts a time trial
    Ref<Object> playerCar;             // the player's vehicle template
    Ref<Object> playerPointer;         // pointer marker template over the player
    Ref<Object> opponentPointer;       // pointer marker template over each AI racer
    Ref<Object> racerName;             // name-tag template for AI racers
    Ref<Object> activeGhostCar;        // the ghost vehicle shown now (run time)
    std::vector<Ref<Object>> opponentCars;  // AI templates; shrinks as templates are used up
    std::vector<Ref<Object>> spawnpoints;   // the grid slots (run time)
    std::vector<RaceRewards> raceRewards;   // prize per finishing position, index 0 = first
    std::vector<std::string> opponentNamesList;  // AI names not yet handed out
    std::vector<Ref<Statistics>> eliminationList;  // racers still in an elimination race
    std::optional<std::string> opponentNames;  // the loaded names text (run time)
    std::string playerName = "You";       // the player's chosen name; the race labels the player "YOU"
    std::string ghostShader;              // shader of ghost materials; empty = "Transparent/Diffuse"
    std::shared_ptr<Material> ghostMaterial;  // replaces ghost materials when useGhostMaterial is set

    // ---- switches ----
    bool startCountdown = false;        // the countdown is running (run time)
    bool continueAfterFinish = true;    // a finished racer is driven on by the AI instead of stopped
    bool showRacerNames = true;
    bool showRacerPointers = true;
    bool showRaceInfoMessages = true;
    bool forceWrongwayRespawn = false;
    bool raceStarted = false;           // set once, at StartRace
    bool raceCompleted = false;         // set once, when the player's race ends
    bool loadRacePreferences = false;   // load the menu's choices through DataLoader when created
    bool allowDuplicateRacers = false;
    bool assignAiRacerNames = true;
    bool assignPlayerName = true;
    bool enableGhostVehicle = true;
    bool useGhostMaterial = false;
    bool enableReplay = true;
    bool timeTrialAutoDrive = true;
    bool timeLimit = false;             // a drift race runs against driftTimeLimit

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- set-up ----
    void ConfigureNodes();
    void SpawnRacers();
    static int SetValue(int val, int otherVal);
    void SetRacerPreferences();
    void LoadRacerNames();
    static std::string ReplaceString(const std::string& stringValue, const std::string& toRemove);

    // ---- countdown and start ----
    void Countdown(float delay);
    void StartRace();

    // ---- race rules ----
    void CalculateEliminationTime();
    void KnockoutRacer(Statistics* racer, bool fromPause);
    void AllOpponentsEliminated();
    Statistics* GetLastPlace() const;
    void EndRace(int rank);
    Coroutine EndRaceRoutine();
    void CalculateRaceRewards(int pos);

    // ---- services to the other race components ----
    void PauseRace();
    void SwitchRaceState(RaceState state);
    void RespawnRacer(Object* racer, Object* node, float ignoreCollisionTime);
    Coroutine Respawn(Ref<Object> racer, Ref<Object> node, float ignoreCollisionTime);
    void CreateGhostVehicle(Object* racer);
    void ChangeLayer(Object* racer, const std::string& LayerName);
    void ChangeMaterial(Object* racer);
    void DisableRacerInput(Object* racer);
    static std::string FormatTime(float time);
    void AutoStartReplay();
    void SoundSFX(const std::string& name);

    static std::string RaceTypeName(RaceType type);
    static std::optional<RaceType> RaceTypeFromName(std::string_view name);

private:
    Coroutine CountdownSequence();
    void AdjustConfigurationByRaceType();
    bool InMainMenu() const;
    std::vector<Statistics*> AllRacers() const;
};
