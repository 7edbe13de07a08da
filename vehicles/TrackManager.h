#pragma once
#include "platform/core/Component.h"

// Where a track keeps its groups of scene objects. Nothing reads it: it only gathers them.
class TrackManager : public Component {
public:
    Ref<Object> SpeedTrapObj;    // the speed traps
    Ref<Object> CheckPointObj;   // the checkpoints
    Ref<Object> PathContainer;   // the route
    Ref<Object> SpawnPointObj;   // the grid
    Ref<Object> PlayAreaUIObj;   // the race screen
};
