#pragma once
#include <vector>

#include "platform/core/Component.h"

// Films replays from fixed points along the track: each late step it jumps to the point nearest
// the player, looks at it and zooms in the further away the player is.
class CinematicCamera : public Component {
public:
    Ref<Object> target;                   // the player, found by its "Player" tag
    Ref<Object> CameraPositionsParent;    // its descendants (not itself) are the camera points
    std::vector<Ref<Object>> cameraPositions;  // filled at start
    Ref<Object> closestPosition;          // the point chosen last

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The field of view the camera settles at with the target this far away (units): 30 degrees
    // at 30 or closer, 45 at 60, towards 60 far away.
    static float WantedFieldOfView(float distance);
};
