#pragma once
#include "platform/ui/Button.h"

class Scene;
class Korvani_RaceUI;

// Lays out the race screens at the 1280×720 reference and fills the widget references of a
// Korvani_RaceUI: an overlay canvas (fade, countdown, loading) in front of the HUD canvas
// (`canvasObj`) with the race display, the gauges, the on-screen controls and every panel and
// page of the race. Position and lap sit top-left, times top-right, standings down the left
// edge above the minimap frame, gauges bottom-right, pedals and buttons in the bottom corners.
// After the race the results sit on the left and the level-complete or level-fail page beside
// them on the right.
class RaceHudBuilder {
public:
    static constexpr int kStandingsRows = 6;  // also the grid and results rows
    static constexpr float kButtonSize = 104; // touch targets, reference pixels (at least 96)

    // The on-screen controls (objects named as below). Each carries a UIButton with its action;
    // the MobileControlManager above them files them for the player's controls, and the scene
    // binds them to the rickshaw (the steering pair sits in the touch-steering panel).
    struct Controls {
        Ref<Button> accelerate;  // "AccelButton", bottom-right
        Ref<Button> brake;       // "BrakeButton", left of the accelerator
        Ref<Button> steerLeft;   // "SteerLeftButton", bottom-left
        Ref<Button> steerRight;  // "SteerRightButton"
        Ref<Button> handbrake;   // "HandbrakeButton"
        Ref<Button> nitro;       // "NitroButton", above the accelerator
        Ref<Button> camera;      // "CameraButton", right edge
        Ref<Button> respawn;     // "RespawnButton", right edge
        Ref<Button> pause;       // "PauseButton", top centre
        Ref<Object> minimapFrame;  // "MinimapFrame": the minimap camera's viewport goes inside it
    };

    // Builds the screens under ui's object. The panels start hidden; the screen's start shows
    // those of the race state.
    static Controls Build(Scene& scene, Korvani_RaceUI& ui);
};
