#pragma once

// Where frames come from and go to: a window with a real clock, or nothing at all with a fixed
// frame delta. The game cannot tell which one runs.
class Backend {
public:
    virtual ~Backend() = default;
    // Waits for and starts a frame; false when the player asked to quit. realDelta receives the
    // seconds since the previous frame.
    virtual bool BeginFrame(double& realDelta) = 0;
    // Draws and shows the frame.
    virtual void Present() = 0;
    virtual bool headless() const = 0;
};
