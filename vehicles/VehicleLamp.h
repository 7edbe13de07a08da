#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

// A brake or reverse lamp of a vehicle. VehicleControl fades `intensity` and enables the lamp
// exactly while it is lit; the renderer draws an enabled lamp as a glow of `color`.
class VehicleLamp : public Component {
public:
    float intensity = 0;                 // 0 (off) .. 8 (full)
    Color color = Color{1, 0.1f, 0.05f}; // brake red by default
};
