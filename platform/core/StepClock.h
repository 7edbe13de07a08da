#pragma once

// The fixed-step accumulator: each frame adds its (scaled, capped) delta and is told how many
// fixed steps to run. Time that does not fill a step carries over to the next frame.
class StepClock {
public:
    explicit StepClock(double step = 0.02, double maximumDelta = 1.0 / 3.0) : step_(step), maximumDelta_(maximumDelta) {}

    // Adds one frame's scaled delta (already capped by the caller or not: it is capped here too)
    // and returns how many fixed steps to run this frame, at most maximumDelta / step.
    int Advance(double scaledDelta);

    double step() const { return step_; }
    double maximumDelta() const { return maximumDelta_; }
    // The part of a step accumulated but not yet run (0..step), for rendering interpolation.
    double leftover() const { return accumulator_; }
    void Reset() { accumulator_ = 0; }

private:
    double step_;
    double maximumDelta_;
    double accumulator_ = 0;
};
