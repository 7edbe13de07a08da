#pragma once
#include "platform/core/Component.h"

// Runs a time trial on the player's vehicle.
class TimeTrialConfig : public Component {};
