#pragma once
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

// A bare live scene for one camera at a time: a target object to film and frames of 1/60 s.
class CameraFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    Scene& scene() { return runtime.scenes().activeScene(); }

    // An object tagged tag at position, turned by euler (degrees).
    Object* Target(const char* tag, const Vector3& position, const Vector3& euler = {}) {
        Object* o = scene().CreateObject(tag);
        o->SetTag(tag);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        return o;
    }
    // A camera object carrying component T.
    template <class T>
    T* CameraWith(const char* name = "Camera") {
        Object* o = scene().CreateObject(name);
        o->AddComponent<Camera>();
        return o->AddComponent<T>();
    }

    void Frame() {
        input.BeginFrame(kFrame);
        runtime.Tick(kFrame);
    }
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) Frame();
    }

    Runtime runtime;
    InputSystem input;
};
