#include "race/RaceHandOver.h"

int RaceHandOver::LvlNo = 0;
int RaceHandOver::LvlReward = 0;
int RaceHandOver::TotalLvls = 30;
