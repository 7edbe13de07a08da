#pragma once
#include "platform/core/Vector3.h"

// A point of the route: where it is and which way the route heads there (unit length).
struct RoutePoint {
    Vector3 position;
    Vector3 direction;
};
