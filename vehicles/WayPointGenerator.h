#pragma once
#include "platform/core/Component.h"

// Lays guide points along the route once the race starts.
class WayPointGenerator : public Component {
public:
    bool generating = false;
    void StartGeneratePoints() { generating = true; }
};
