#pragma once
#include <nlohmann/json.hpp>

class Engine;
class Korvani_RaceManager;

// For --verify-replay: how closely playback puts the vehicles where they were recorded. At every
// frame drawn, each replayed vehicle's pose is compared with the sample playback is showing.
//
// During the race, WatchGhost (once a frame) measures the time trial's ghost against the lap it
// replays. After the race, PlayBack runs the whole recording once through the replay manager at
// normal speed, as the results screen's replay control starts it.
class ReplayVerifier {
public:
    void WatchGhost(const Korvani_RaceManager& manager);
    // Null when the race recorded nothing.
    nlohmann::json PlayBack(Engine& engine);
    // Null when no ghost was shown.
    nlohmann::json GhostReport() const;

private:
    struct Errors {
        double position = 0;  // m
        double rotation = 0;  // degrees
        void Add(double metres, double degrees);
    };
    Errors ghostErrors_;
    int ghostLap_ = 0;  // the lap the last ghost replayed; 0 = no ghost yet
};
