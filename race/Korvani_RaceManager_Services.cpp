// What the manager does for the other race components: pause, state changes, respawns, the
// ghost vehicle, layers, taking a racer's controls away, time texts and sounds.
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Format.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "race/GhostVehicle.h"
#include "race/Korvani_RaceManager.h"
#include "race/ReplayManager.h"
#include "race/RacerVehicle.h"
#include "race/Statistics.h"

namespace {
// Metres over the ground a respawned racer is set down at: its wheels reach the ground at once.
constexpr float kRespawnLift = 0.05f;
}  // namespace

void Korvani_RaceManager::PauseRace() {
    // Before the start the offer, the help page and the countdown own the screen (the HUD with
    // the pause menu is off), and a pause would resume into a race that never counted down.
    if (raceCompleted || !raceStarted) return;
    if (_raceState == RaceState::Paused) {
        SwitchRaceState(RaceState::Racing);
        Time::SetTimeScale(1);
        hooks.resumed.Emit();
    } else {
        SwitchRaceState(RaceState::Paused);
        Time::SetTimeScale(0);
        AudioListener::SetVolume(0);
    }
}

void Korvani_RaceManager::SwitchRaceState(RaceState state) {
    _raceState = state;
    hooks.stateChanged.Emit();
}

void Korvani_RaceManager::RespawnRacer(Object* racer, Object* node, float ignoreCollisionTime) {
    if (!raceStarted || !racer || !node) return;
    // A replayed vehicle goes where its recording says, however it lies.
    if (const ReplayManager* replay = GetComponent<ReplayManager>(); replay && replay->replayState == ReplayManager::ReplayState::Playing)
        return;
    StartCoroutine(Respawn(racer, node, ignoreCollisionTime));
}

Coroutine Korvani_RaceManager::Respawn(Ref<Object> racer, Ref<Object> node, float ignoreCollisionTime) {
    if (!racer || !node) co_return;
    if (Statistics* stats = racer->GetComponent<Statistics>()) ++stats->respawns;
    if (Rigidbody* body = racer->GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
    // Set down on what lies under the node, as on the grid, upright at the node's heading: a
    // drop of metres lands hard enough to sink a vehicle into the road.
    Vector3 at = node->transform().position();
    const Transform* self = &racer->transform();
    for (const RaycastHit& hit : Physics::RaycastAll(at + Vector3::up() * 5.0f, Vector3::down(), 20))
        if (hit.collider && hit.collider->transform().root() != self) {
            at = hit.point + Vector3::up() * kRespawnLift;
            break;
        }
    racer->transform().SetPositionAndRotation(at, Quaternion::Euler(0, node->transform().eulerAngles().y, 0));
    ChangeLayer(racer.get(), "IgnoreCollision");
    co_await WaitForSeconds(ignoreCollisionTime);
    if (!racer) co_return;
    // A racer knocked out meanwhile drives on through the others, so it stays collision-free.
    const Statistics* stats = racer->GetComponent<Statistics>();
    if (!stats || !stats->knockedOut) ChangeLayer(racer.get(), "Default");
}

void Korvani_RaceManager::ChangeLayer(Object* racer, const std::string& LayerName) {
    if (!racer) return;
    const int layer = Layers::NameToLayer(LayerName);
    if (layer < 0) {
        Log::Error("ChangeLayer: there is no layer named '" + LayerName + "'");
        return;
    }
    for (Transform* t : racer->transform().Descendants()) t->gameObject().SetLayer(layer);
}

void Korvani_RaceManager::CreateGhostVehicle(Object* racer) {
    if (!racer) return;
    if (activeGhostCar) Object::Destroy(activeGhostCar.get());
    Object* ghost = Object::Instantiate(*racer, Vector3::zero(), Quaternion::identity());
    if (!ghost) return;
    ghost->SetName("Ghost");
    ghost->SetTag("Untagged");
    activeGhostCar = ghost;
    ChangeLayer(ghost, "IgnoreCollision");
    ChangeMaterial(ghost);
    DisableRacerInput(ghost);
    if (GhostVehicle* replay = ghost->GetComponent<GhostVehicle>()) replay->StartGhost();
}

void Korvani_RaceManager::ChangeMaterial(Object* racer) {
    if (!racer) return;
    const std::string shader = ghostShader.empty() ? "Transparent/Diffuse" : ghostShader;
    for (Renderer* renderer : racer->GetComponentsInChildren<Renderer>(true)) {
        if (useGhostMaterial) {
            for (auto& slot : renderer->sharedMaterials) slot = ghostMaterial;
            continue;
        }
        for (Material* material : renderer->materialInstances()) {
            material->shader = shader;
            material->color.a = ghostAlpha;
        }
    }
}

void Korvani_RaceManager::DisableRacerInput(Object* racer) {
    if (!racer) return;
    if (RacerVehicle* vehicle = racer->GetComponent<RacerVehicle>()) vehicle->StopDriving();
    if (Statistics* stats = racer->GetComponent<Statistics>()) stats->finishedRace = true;
}

std::string Korvani_RaceManager::FormatTime(float time) {
    // Truncation toward zero; a remainder keeps the sign of its operand; minutes are not capped.
    const int minutes = static_cast<int>(std::floor(time / 60.0f));
    const int seconds = static_cast<int>(time) % 60;
    const int hundredths = static_cast<int>(time * 100.0f) % 100;
    return Format::Pad2(minutes) + ":" + Format::Pad2(seconds) + ":" + Format::Pad2(hundredths);
}

void Korvani_RaceManager::AutoStartReplay() {
    ReplayManager* replay = GetComponent<ReplayManager>();
    if (!replay || replay->TotalFrames <= 0) return;
    hooks.fadeOut.Emit(0.5f);
    _raceState = RaceState::Replay;  // written directly: no panels change
    replay->replayState = ReplayManager::ReplayState::Playing;
    hooks.replayStarted.Emit();
    replay->DisableInputs();
}

void Korvani_RaceManager::SoundSFX(const std::string& name) {
    hooks.soundEffect.Emit(name);
}
