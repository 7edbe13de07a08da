#include "race/Ranker.h"

#include <cmath>

int Ranker::Compare(const Ranker& x, const Ranker& y, bool speedTrapRace) {
    const float a = speedTrapRace ? x.speedRecord : x.raceCompletion;
    const float b = speedTrapRace ? y.speedRecord : y.raceCompletion;
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) == std::isnan(b) ? 0 : (std::isnan(a) ? -1 : 1);
    return a < b ? -1 : (a > b ? 1 : 0);
}
