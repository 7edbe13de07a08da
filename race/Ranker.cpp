/*
 * Compares two standings entries, 1 putting x ahead and -1 putting y ahead.
 */
#include "race/Ranker.h"

#include <cmath>

int Ranker::Compare(const Ranker& x, const Ranker& y, bool speedTrapRace) {
    if (!speedTrapRace && (x.finishPlace > 0 || y.finishPlace > 0)) {
        if (x.finishPlace == 0) return -1;
        if (y.finishPlace == 0) return 1;
        // The lower place wins: 1 against 3 gives 1.
        return x.finishPlace < y.finishPlace ? 1 : (x.finishPlace > y.finishPlace ? -1 : 0);
    }
    const float a = speedTrapRace ? x.speedRecord : x.raceCompletion;
    const float b = speedTrapRace ? y.speedRecord : y.raceCompletion;
    // Two NaN keys tie, which keeps the order consistent for std::sort.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) == std::isnan(b) ? 0 : (std::isnan(a) ? -1 : 1);
    return a < b ? -1 : (a > b ? 1 : 0);
}
