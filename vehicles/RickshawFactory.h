#pragma once
#include "vehicles/RickshawTuning.h"

class Object;

// Assembles the player's rickshaw on root (a template's root or a live object): rigid body, body
// collider, the four wheel nodes (visual, and the physics wheels under them), VehicleControl with
// the tuning, VehicleDamage and PlayerControl. Tagging, race components and the body's look are
// the content's business.
void BuildPlayerRickshaw(Object& root, const RickshawTuning& tuning);
