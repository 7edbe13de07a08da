#pragma once
#include "platform/core/Component.h"

// Feeds the player's inputs to the vehicle; disabled while the computer drives it.
class PlayerControl : public Component {};
