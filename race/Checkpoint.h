#pragma once
#include "platform/core/Component.h"

// A checkpoint of a checkpoint or speed-trap race, on a trigger volume below the checkpoint
// container.
class Checkpoint : public Component {
public:
    enum class CheckpointType { Speedtrap = 0, TimeCheckpoint = 1 };

    CheckpointType checkpointType = CheckpointType::Speedtrap;
    float timeToAdd = 10;  // seconds added to the racer's count-down at a time checkpoint
};
