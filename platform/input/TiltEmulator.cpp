/*
 * Moves a stored tilt at a limited rate and turns it into a reading of length 1 g.
 */
#include "platform/input/TiltEmulator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"

Vector3 TiltEmulator::Update(float wanted, float delta) {
    if (!std::isfinite(wanted)) wanted = 0;
    tilt_ = MathUtil::MoveTowards(tilt_, std::clamp(wanted, -1.0f, 1.0f), rate * std::max(delta, 0.0f));
    return acceleration();
}

Vector3 TiltEmulator::acceleration() const {
    // With maxTilt 0.6, full right tilt gives (0.6, 0, −0.8).
    const float x = tilt_ * std::clamp(maxTilt, 0.0f, 1.0f);
    return {x, 0, -std::sqrt(1 - x * x)};
}
