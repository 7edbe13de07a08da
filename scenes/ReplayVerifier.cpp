/*
 * Measures playback error by comparing each vehicle's transform with the recorded sample for the
 * frame being shown, keeping only the largest distance and angle. Ghost errors build up in the
 * object over repeated WatchGhost calls and are read through GhostReport. PlayBack keeps its own
 * errors and drives the engine itself, one frame at a time, so it takes over the run until its
 * pass ends.
 */
#include "scenes/ReplayVerifier.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "race/GhostVehicle.h"
#include "race/Korvani_RaceManager.h"
#include "race/ReplayManager.h"

namespace {
// The angle between two rotations, exact also for tiny ones (Quaternion::Angle reads those as 0).
double DegreesBetween(const Quaternion& a, const Quaternion& b) {
    // The rotation that leads from a to b; normalizing both first keeps rounding in their lengths
    // out of the angle.
    const Quaternion d = Quaternion::Inverse(a.normalized()) * b.normalized();
    const double vector = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    // For a tiny turn w rounds to 1, but the vector part still holds the angle, so atan2 keeps it.
    // The absolute value makes q and -q count as the same rotation. Example: vector length 0.7071
    // and w 0.7071 give 2 * 45 = 90 degrees.
    return 2.0 * std::atan2(vector, std::fabs(double(d.w))) * 180.0 / 3.14159265358979323846;
}

double MetresBetween(const Vector3& a, const Vector3& b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

// The two maxima are independent and may come from different frames or vehicles.
void ReplayVerifier::Errors::Add(double metres, double degrees) {
    position = std::max(position, metres);
    rotation = std::max(rotation, degrees);
}

void ReplayVerifier::WatchGhost(const Korvani_RaceManager& manager) {
    Object* ghost = manager.activeGhostCar.get();
    const GhostVehicle* replay = ghost && !ghost->destroyed() ? ghost->GetComponent<GhostVehicle>() : nullptr;
    if (!replay || !replay->play) return;
    // Noted before the frame check, so a ghost seen only at frame 0 is still reported, with zero
    // errors.
    ghostLap_ = replay->lap;
    // Frame 0 is the copy's spawn pose; from frame 1 on it shows the sample of its frame.
    const int frame = replay->CurrentFrame;
    // The last sample is left out too: with 100 samples, frames 1 to 98 are compared.
    if (frame < 1 || frame >= static_cast<int>(replay->vehicleState.size()) - 1) return;
    const VehicleState sample = replay->vehicleState[static_cast<size_t>(frame)];
    ghostErrors_.Add(MetresBetween(ghost->transform().position(), sample.Position),
                     DegreesBetween(ghost->transform().rotation(), sample.Rotation));
}

nlohmann::json ReplayVerifier::GhostReport() const {
    if (ghostLap_ == 0) return nullptr;
    return {{"lap", ghostLap_}, {"maxPositionError", ghostErrors_.position}, {"maxRotationError", ghostErrors_.rotation}};
}

nlohmann::json ReplayVerifier::PlayBack(Engine& engine) {
    ReplayManager* replay = ReplayManager::instance.get();
    if (!replay || replay->GetTotalFrames() < 1) return nullptr;
    std::size_t bytes = 0;
    // Counts the storage reserved for the samples, taken before playback starts.
    for (const ReplayManager::Racer& entry : replay->racers) bytes += entry.vehicleState.capacityBytes();
    const double recordedSeconds = replay->GetTotalFrames() * double(Time::fixedDeltaTime());
    const double racers = static_cast<double>(replay->racers.size());

    replay->ViewReplay();
    Errors errors;
    // One pass: until playback starts over from the beginning (a stalled playback gives up).
    const std::uint64_t lastFrame = engine.framesRun() + 2 * static_cast<std::uint64_t>(replay->GetTotalFrames()) + 60;
    // A frame number that drops ends the pass; one that repeats is simply compared again. With 600
    // recorded frames the loop gives up after 1260 engine frames.
    for (int previous = replay->CurrentFrame; engine.framesRun() < lastFrame;) {
        engine.Run(engine.framesRun() + 1);
        // Fetched again after every step, since the manager may be gone once a frame has run.
        replay = ReplayManager::instance.get();
        if (!replay || replay->CurrentFrame < previous) break;
        previous = replay->CurrentFrame;
        if (previous < 1) continue;
        for (const ReplayManager::Racer& entry : replay->racers) {
            // Skips a racer that no longer exists or whose recording is shorter than the current
            // frame.
            if (!entry.racer || previous >= static_cast<int>(entry.vehicleState.size())) continue;
            const VehicleState sample = entry.vehicleState[static_cast<size_t>(previous)];
            errors.Add(MetresBetween(entry.racer->transform().position(), sample.Position),
                       DegreesBetween(entry.racer->transform().rotation(), sample.Rotation));
        }
    }
    // Storage is averaged over vehicles and recorded time: 360000 bytes for 6 racers over 60 s
    // gives 1000.
    return {{"frames", replay ? replay->GetTotalFrames() : 0},
            {"maxPositionError", errors.position},
            {"maxRotationError", errors.rotation},
            {"bytesPerCarSecond", static_cast<double>(bytes) / (racers * recordedSeconds)}};
}
