#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAxis.h"
#include "platform/input/InputState.h"

// The input axis table: named axes and virtual buttons with their current values. Update runs
// once per frame, after the frame's events are applied, and advances the ramps of the key axes.
//
// Ramps run on unscaled (real) time: they model the player's hand, not the game world, so they
// keep moving while the game is paused with time scale 0 (a menu driven by "Vertical" works, and
// a key let go during a pause does not leave its axis stuck at the old value afterwards).
class InputAxes {
public:
    // The game's table: "Horizontal", "Vertical", "Fire1", "Fire2", "Fire3", "Jump", "Submit",
    // "Cancel", "Mouse X", "Mouse Y", the controller's axes by their Xbox-style names and its
    // buttons. Listed in InputAxes.cpp.
    static InputAxes Defaults();

    void Add(InputAxis axis);
    bool Has(std::string_view name) const;

    // Advances every entry by one frame of delta seconds (unscaled) from the frame's state.
    void Update(const InputState& state, float delta);

    // The smoothed value: −1..1 for key and controller axes, scaled pixels for the mouse.
    float GetAxis(std::string_view name) const;
    // Without smoothing: key axes read exactly −1, 0 or 1; others as GetAxis.
    float GetAxisRaw(std::string_view name) const;
    // A virtual button: any positive key of the name's entries held / pressed / released.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

private:
    struct Entry {
        InputAxis axis;
        float ramp = 0;   // Keys: the ramp's position, before the dead zone and inversion
        float value = 0;  // what GetAxis reads
        float raw = 0;    // what GetAxisRaw reads
        bool held = false, down = false, up = false;
    };
    template <class Read>
    float Strongest(std::string_view name, Read read) const;
    template <class Read>
    bool Any(std::string_view name, Read read) const;
    void ReportUnknown(std::string_view name) const;

    std::vector<Entry> entries_;
    mutable std::set<std::string, std::less<>> reportedUnknown_;  // each unknown name is logged once
};
