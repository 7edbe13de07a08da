#include "tests/support/KeyboardDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/input/InputFeed.h"
#include "race/WaypointCircuit.h"

namespace {
float Flat(const Vector3& a, const Vector3& b) { return Vector3{a.x - b.x, 0, a.z - b.z}.magnitude(); }
}  // namespace

KeyboardDriver::KeyboardDriver(const Transform& vehicle, WaypointCircuit& route) : vehicle_(vehicle), route_(route) {}

void KeyboardDriver::Drive(float delta, InputFeed& feed) {
    sinceChange_ += delta;
    const Vector3 here = vehicle_.position();
    if (seen_ && delta > 0) speed_ = MathUtil::Lerp(speed_, Flat(here, last_) / delta, 0.2f);
    last_ = here;
    Follow();
    if (!seen_) {
        seen_ = true;
        return;
    }

    // Eyes on a point of the road ahead, farther the faster; the key towards it is held while it
    // is more than a few degrees off.
    const float look = MathUtil::Clamp(5 + 0.5f * speed_, 6.0f, 16.0f);
    const Vector3 aim = vehicle_.InverseTransformPoint(route_.GetRoutePosition(along_ + look));
    const float angle = std::atan2(aim.x, aim.z) * MathUtil::Rad2Deg;
    std::array<bool, kKeys> wanted = held_;
    wanted[Right] = angle > aimDeadband;
    wanted[Left] = angle < -aimDeadband;

    const float allowed = std::min(topSpeed, SpeedForTheRoadAhead());
    wanted[Down] = speed_ > allowed + 2;
    if (wanted[Down] || speed_ > allowed + 0.5f) wanted[Up] = false;
    else if (speed_ < allowed - 0.5f) wanted[Up] = true;

    // One key change at a time, letting go before pressing, the steering first.
    for (bool press : {false, true})
        for (Key key : {Left, Right, Down, Up})
            if (wanted[key] != held_[key] && wanted[key] == press && sinceChange_ >= minChangeInterval) {
                held_[key] = press;
                if (press) feed.KeyDown(kCodes[key]);
                else feed.KeyUp(kCodes[key]);
                sinceChange_ = 0;
                ++changes_;
            }
}

void KeyboardDriver::Follow() {
    // The first look takes in the whole lap; after that the nearest point is a little ahead.
    const bool first = !seen_;
    const float from = first ? 0 : along_ - 5;
    const float to = first ? route_.Length() : along_ + 20;
    const float step = first ? 2.0f : 0.5f;
    float best = std::numeric_limits<float>::infinity();
    for (float d = from; d <= to; d += step) {
        const float gap = Flat(route_.GetRoutePosition(d), vehicle_.position());
        if (gap < best) {
            best = gap;
            along_ = d;
        }
    }
}

float KeyboardDriver::SpeedForTheRoadAhead() {
    constexpr float kSpacing = 5;  // metres between the points looked at
    float allowed = std::numeric_limits<float>::infinity();
    Vector3 previous = route_.GetRoutePosition(along_);
    Vector3 heading;
    for (float d = kSpacing; d <= 90; d += kSpacing) {
        const Vector3 next = route_.GetRoutePosition(along_ + d);
        const Vector3 step = Vector3{next.x - previous.x, 0, next.z - previous.z}.normalized();
        previous = next;
        if (d > kSpacing) {
            // Turning by `turn` radians over one spacing: a bend of radius spacing / turn.
            const float turn = Vector3::Angle(heading, step) * MathUtil::Deg2Rad;
            if (turn > 1e-3f) {
                const float corner = std::sqrt(cornerGrip * kSpacing / turn);
                allowed = std::min(allowed, std::sqrt(corner * corner + 2 * brakeDecel * (d - kSpacing)));
            }
        }
        heading = step;
    }
    return allowed;
}
