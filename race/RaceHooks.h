#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Signal.h"
#include "race/Checkpoint.h"

// What a race tells the screens, cameras, sound and track markers around it. The race owns these
// hooks and knows nothing of who listens; the components above it connect when they wake (in
// Awake, so no emission from a race component's Start is missed) and are dropped when they die.
struct RaceHooks {
    // ---- the start ----
    Signal<> raceSceneOpened;     // the race manager woke: menu music stops
    Signal<> countdownSkipped;    // a race that starts without a countdown (time trial)
    Signal<> countdownStarted;    // before the first number
    Signal<int> countdownTick;    // each number as it shows, then 0 for "GO!"
    Signal<> raceStarted;         // the racers may drive (StartRace)
    // The race view takes over: a second after "GO!", or at once when a time trial's vehicle
    // rolls to its line (a time trial has no countdown; its "GO!" comes at the line).
    Signal<> countdownEnded;
    Signal<const std::string&> countdownText;  // the countdown line shows this ("" clears it)

    // ---- during the race ----
    Signal<> racersChanged;                                   // racers spawned: standings list
    Signal<> stateChanged;                                    // the race state switched: panels
    Signal<const std::string&, float, Color> message;         // a race information line, seconds shown
    Signal<Checkpoint::CheckpointType> playerPassedCheckpoint;  // a time checkpoint or speed trap scored
    Signal<const std::string&, Color> driftStatus;            // a drift banked or lost: the drift line
    Signal<> playerReachedFinishPoint;                        // on the final lap
    Signal<> playerPassedStartCheckpoint;                     // any checkpoint: the start object goes
    Signal<const std::string&> soundEffect;                   // a named one-shot ("Win")
    Signal<> resumed;                                         // out of pause: volume back
    Signal<> pausePressed;                                    // a pause control was pressed

    // ---- the end ----
    Signal<const std::string&, const std::string&> failed;    // title, reason: the player is out
    Signal<const std::string&> finished;                      // "RACE COMPLETED"
    // currency, vehicle unlocked, track unlocked (empty when none)
    Signal<const std::string&, const std::string&, const std::string&> reward;
    Signal<float> fadeOut;        // seconds: the screen fades before a replay
    Signal<> replayStarted;       // the replay plays: cinematic view
    Signal<float> replayProgress;  // each replay step: the share played, 0..1 (progress bar)
    Signal<> skidmarksCleared;     // the replay starts over: the track's skid marks go
};
