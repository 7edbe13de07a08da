#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/WindowedBackend.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "tests/render/XvfbDisplay.h"

// A drawn picture, read back from the screen.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top

    // x from the left, y from the top.
    Color At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
    }
    Color Center() const { return At(width / 2, height / 2); }
};

inline std::string Describe(const Color& c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", c.r, c.g, c.b);
    return text;
}

// Equal within about two steps of 8-bit colour, alpha ignored.
inline ::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance = 2.5f / 255) {
    if (Color::Approximately({actual.r, actual.g, actual.b, 1}, {expected.r, expected.g, expected.b, 1}, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << Describe(actual) << ", expected " << Describe(expected);
}

// A small window under Xvfb (see XvfbDisplay) and an empty live scene to draw.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 120;

    void SetUp() override {
        EnsureDisplay();
        if (HasFatalFailure()) return;
        std::string error;
        WindowedBackend::Settings settings;
        settings.title = "render test";
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        window = WindowedBackend::Create(settings, error);
        ASSERT_TRUE(window) << error;
        ASSERT_EQ(window->drawableWidth(), kWidth);
        ASSERT_EQ(window->drawableHeight(), kHeight);
        // Plain, even sky so corners can be checked exactly.
        RenderSettings& air = RenderSettings::Of(scene());
        air.skyColor = air.skyHorizonColor = kSky;
        air.fog = false;
    }

    Scene& scene() { return runtime.scenes().activeScene(); }

    // A perspective camera at position looking along +Z turned by euler (degrees).
    Camera* AddCamera(const Vector3& position, const Vector3& euler = {}) {
        Object* o = scene().CreateObject("Camera");
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }

    // An object drawing mesh with one material.
    Object* AddMesh(std::shared_ptr<Mesh> mesh, const Vector3& position, const Color& color,
                    const std::string& shader = "Unlit/Color") {
        Object* o = scene().CreateObject("Mesh");
        o->transform().SetPosition(position);
        o->AddComponent<MeshFilter>()->mesh = std::move(mesh);
        o->AddComponent<Renderer>()->sharedMaterials = {std::make_shared<Material>(Material{"Test", shader, color})};
        return o;
    }

    Object* AddBox(const Vector3& position, const Vector3& size, const Color& color,
                   const std::string& shader = "Unlit/Color") {
        return AddMesh(ProceduralMesh::Box(size), position, color, shader);
    }

    // Draws the live scenes as the back-end does at the render point and reads the picture back.
    Picture Draw() {
        window->renderer().Render(runtime.scenes(), kWidth, kHeight);
        return {kWidth, kHeight, ReadScreenPixels(kWidth, kHeight)};
    }

    static constexpr Color kSky{0.4f, 0.6f, 0.9f};

    Runtime runtime;
    std::unique_ptr<WindowedBackend> window;
};
