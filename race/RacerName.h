#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class Statistics;

// The floating name tag over a computer racer: place, name and distance, shown only for a
// racer near the player and in front of it (by default only the one directly ahead in the
// standings).
class RacerName : public Component {
public:
    enum class DisplayMode { OnlyRankAhead = 0, AlwaysDisplay = 1 };

    DisplayMode displayMode = DisplayMode::OnlyRankAhead;
    Ref<Object> target;              // the racer the tag belongs to
    Ref<Statistics> target_stats;    // its statistics
    Ref<Text> racerPosition;         // shows the racer's place
    Ref<Text> racerName;             // shows its name
    Ref<Text> racerDistance;         // shows the distance to the player
    Vector3 positionOffset{0, 1.5f, 0.5f};  // from the racer, world axes
    float visibleDistance = 30;      // units
    Ref<Object> player;              // the player's racer

    void Initialize();
    void Update() override;
    float GetDistanceFromPlayer() const;
    bool IsPlayerAhead() const;
    void Display();
};
