#pragma once
#include <vector>

#include "platform/core/Object.h"

class WaypointCircuit;

// The route nodes of a circuit, in route order (scene data).
struct WaypointList {
    Ref<WaypointCircuit> circuit;  // back reference
    std::vector<Ref<Object>> items;
};
