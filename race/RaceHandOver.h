#pragma once

// What the level page hands the race across the scene load besides the profile keys: the career
// level being raced and its prize. The menus know these as Korvani_MenuManager::LvlNo, LvlReward
// and TotalLvls (the same variables); the race and its screens read them here.
struct RaceHandOver {
    static int LvlNo;       // career level being raced, from 1; 0 until a level card is pressed
    static int LvlReward;   // coins for that level: 100 × LvlNo + 100; 0 until a level card is pressed
    static int TotalLvls;   // levels per career
};
