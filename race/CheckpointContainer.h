#pragma once
#include "platform/core/Component.h"

// Marks the parent of a track's checkpoints; it carries no race data.
class CheckpointContainer : public Component {};
