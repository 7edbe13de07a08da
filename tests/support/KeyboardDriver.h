#pragma once
#include <array>

#include "platform/core/Vector3.h"
#include "platform/input/KeyCode.h"

class InputFeed;
class Transform;
class WaypointCircuit;

// A new player at the keyboard. It looks at what the screen shows: where the rickshaw is and
// which way it points, and the road ahead (the route's centre line stands for the player's eyes);
// how fast it goes it judges from how the picture moves. It presses and releases the arrow keys
// through the input feed the way a window does, no more than ten key changes a second, and
// never touches the vehicle.
//
//   driver.Drive(frameSeconds, input.feed());   // each frame, before the input layer's frame
class KeyboardDriver {
public:
    KeyboardDriver(const Transform& vehicle, WaypointCircuit& route);

    // ---- how this player drives ----
    float minChangeInterval = 0.1f;  // seconds between two key changes
    float aimDeadband = 3;           // degrees off the aim point left alone
    float cornerGrip = 4;            // m/s² of sideways acceleration trusted in a bend
    float brakeDecel = 3;            // m/s² of slowing counted on before a bend
    float topSpeed = 16;             // m/s (about 58 km/h): a careful first lap

    // Looks, decides and presses the keys for one frame of `delta` seconds.
    void Drive(float delta, InputFeed& feed);

    float routeDistance() const { return along_; }
    int keyChanges() const { return changes_; }

private:
    enum Key { Up, Down, Left, Right, kKeys };
    void Follow();  // the route distance of the point nearest the rickshaw
    float SpeedForTheRoadAhead();
    void Want(Key key, bool down, InputFeed& feed);

    const Transform& vehicle_;
    WaypointCircuit& route_;
    std::array<bool, kKeys> held_{};
    static constexpr std::array<KeyCode, kKeys> kCodes{KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
                                                       KeyCode::RightArrow};
    Vector3 last_;
    bool seen_ = false;
    float speed_ = 0;        // m/s, judged
    float along_ = 0;        // metres along the route
    float sinceChange_ = 1;  // seconds
    int changes_ = 0;
};
