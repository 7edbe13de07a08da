#pragma once

// How hard the computer racers drive. Chosen in the menus, carried by the race, applied by each
// AI driver (OpponentControl::AiDifficulty is this type).
enum class AiDifficulty { Custom = 0, Easy = 1, Meduim = 2, Medium = Meduim, Hard = 3 };
