#pragma once
#include "platform/core/Object.h"

// One entry of the standings.
struct Ranker {
    Ref<Object> racer;          // the racer this entry describes; empty for an unused entry
    float raceCompletion = 0;   // sort key: completion percent minus rank / 10000
    float speedRecord = 0;      // sort key in speed-trap races
};
