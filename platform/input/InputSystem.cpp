/*
 * Advances one frame in a fixed order: events, then axes, then emulated tilt, each using the
 * previous result. Current systems form a chain through previous_, so nested ones must be
 * destroyed newest first.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

namespace {
InputSystem* g_current = nullptr;
constexpr double kMaximumDelta = 1.0 / 3.0;
}  // namespace

InputSystem::InputSystem() : previous_(g_current), axes_(InputAxes::Defaults()) { g_current = this; }

InputSystem::~InputSystem() {
    if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::current() { return g_current; }

void InputSystem::SetTiltEmulation(bool on) {
    if (on && !tiltEmulation_) tilt_.Reset();
    tiltEmulation_ = on;
}

void InputSystem::BeginFrame(double unscaledDelta) {
    // A negative or NaN delta counts as 0, and 5 s as 1/3 s.
    const float delta = static_cast<float>(unscaledDelta >= 0 ? std::min(unscaledDelta, kMaximumDelta) : 0.0);
    feed_.Requeue(state_.ApplyFrame(feed_.TakeEvents()));
    axes_.Update(state_, delta);
    if (tiltEmulation_) state_.SetAcceleration(tilt_.Update(axes_.GetAxisRaw("Horizontal"), delta));
    ++frameCount_;
}
