#pragma once

// Where the player's rickshaw takes its input from. The numbers are the stored values.
enum class ControlMode {
    simple = 1,  // keyboard: the "Horizontal" and "Vertical" axes, "Jump" and the shift keys
    touch = 2,   // tilt steering and the on-screen pedals, through VehicleCamera's relay
};
