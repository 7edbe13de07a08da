#pragma once
#include <string>

class Object;

// Gives a racer template its sounds: the engine layers, nitro and gear change of the player's
// three-wheeler, the engine, nitro, tyre and crash sounds of a computer racer. kind is one of
// SoundBank::EngineKinds(); an unknown kind sounds as "Rickshaw".
class VehicleSoundRig {
public:
    static void FitPlayerRickshaw(Object& root, const std::string& kind);
    static void FitComputerCar(Object& root, const std::string& kind);
};
