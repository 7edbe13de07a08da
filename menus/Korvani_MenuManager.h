#pragma once
#include "platform/core/Component.h"

// The garage scene's page controller. Its three statics carry the chosen level into the race.
class Korvani_MenuManager : public Component {
public:
    static inline int LvlNo = 1;       // career level being raced, from 1
    static inline int LvlReward = 0;   // coins for that level: 100 × LvlNo + 100
    static inline int TotalLvls = 30;  // levels per career
};
