#pragma once
#include "platform/core/Object.h"

// One entry of the standings.
struct Ranker {
    Ref<Object> racer;          // the racer this entry describes; empty for an unused entry
    float raceCompletion = 0;   // sort key: completion percent minus rank / 10000
    float speedRecord = 0;      // sort key in speed-trap races
    int finishPlace = 0;        // order in which the racer crossed the finish line, from 1; 0 = still running

    // The sort comparison: -1, 0 or 1 on the race's key; NaN sorts below every number. Outside
    // speed-trap races a finished racer is ahead of every running one, and finishers go by the
    // order they crossed the line: the completion a racer froze at on the line cannot tell.
    static int Compare(const Ranker& x, const Ranker& y, bool speedTrapRace);
};
