#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "race/RacerDetails.h"

// One racer's race: laps, clocks, place and end state. Every racer, player and computer alike,
// carries one on its root object.
class Statistics : public Component {
public:
    RacerDetails racerDetails;
    int rank = 0;                 // place in the standings, 1-based (written by the standings)
    int lap = 0;                  // the lap being driven; 1 on the first lap
    float lapTimeCounter = 0;     // seconds (count-up) or seconds left (count-down)
    float totalTimeCounter = 0;   // race clock, seconds, always counting up
    float bestLapCounter = 0;     // best lap of this race, seconds; 0 = none yet
    float speedRecord = 0;        // sum of the speeds taken at speed traps
    bool finishedRace = false;    // only ever goes from false to true
    bool knockedOut = false;      // only ever goes from false to true

    // Ends this racer's race: the player's ends the race for everyone.
    void FinishRace();
    // Hands the vehicle to the computer driver, or back to the player's controls.
    void AIMode();
    void PlayerMode();
};
