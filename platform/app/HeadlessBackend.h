#pragma once
#include "platform/app/Backend.h"

// No window and no sound device: every frame lasts exactly frameDelta seconds, and frames run as
// fast as the CPU allows, so a headless run repeats exactly.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(double frameDelta = 1.0 / 60.0) : frameDelta_(frameDelta) {}
    bool BeginFrame(double& realDelta) override {
        realDelta = frameDelta_;
        return true;
    }
    void Present() override {}
    bool headless() const override { return true; }

private:
    double frameDelta_;
};
