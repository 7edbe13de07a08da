#pragma once
#include "platform/core/Component.h"

// The closed route of a track, on the route container. Its nodes are the container's
// descendants in hierarchy order.
class WaypointCircuit : public Component {};
