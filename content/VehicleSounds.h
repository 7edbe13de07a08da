#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// How the vehicles sound: engine loops per kind of vehicle, nitro, gear change, tyre skids,
// crashes and the horn. Reached through SoundBank by name.
class VehicleSounds {
public:
    static const std::vector<std::string>& Kinds();
    // layer: "Idle", "Low" (under load at middling revs) or "High" (near the top). Each loop is
    // a whole number of engine cycles long, so it repeats without a seam at any pitch.
    static std::shared_ptr<AudioClip> EngineLayer(const std::string& kind, const std::string& layer);
    static std::shared_ptr<AudioClip> Nitro();
    static std::shared_ptr<AudioClip> GearChange();
    static std::shared_ptr<AudioClip> SkidRoad();
    static std::shared_ptr<AudioClip> SkidGrass();
    static std::shared_ptr<AudioClip> Crash(int variant);  // 1..3
    static std::shared_ptr<AudioClip> Horn();
};
