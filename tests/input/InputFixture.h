#pragma once
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"

// A current input system driven frame by frame, as the engine drives it.
class InputTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void Frame(double delta = kFrame) { input.BeginFrame(delta); }
    void Frames(int count, double delta = kFrame) {
        for (int i = 0; i < count; ++i) Frame(delta);
    }
    InputFeed& feed() { return input.feed(); }
    const InputState& state() const { return input.state(); }

    InputSystem input;
};
