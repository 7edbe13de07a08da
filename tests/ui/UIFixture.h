#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UISystem.h"

// A live scene with helpers to build widgets and to press them, at a 1280 × 720 screen unless a
// test changes it.
class UITest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    UITest() {
        runtime.scenes().Register("UI", [](Scene&) {});
        runtime.scenes().LoadSceneNow("UI");
    }

    // The widgets go before the test's own members: their listeners write into those.
    void TearDown() override { scene().DestroyAll(); }

    Scene& scene() { return runtime.scenes().activeScene(); }

    Object* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        Object* o = scene().CreateObject(name);
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }

    // A widget anchored at one point (or stretched between two) of its parent.
    Object* MakeWidget(const std::string& name, Object* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                       Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        Object* o = scene().CreateObject(name, &parent->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->pivot = pivot;
        rect->sizeDelta = size;
        rect->SetAnchoredPosition(position);
        return o;
    }

    // A coloured box whose lower-left corner is at (x, y) of its parent, in reference pixels.
    Object* MakeBox(const std::string& name, Object* parent, float x, float y, float w, float h, Color color = Color::white()) {
        Object* o = MakeWidget(name, parent, {0, 0}, {0, 0}, {x, y}, {w, h}, {0, 0});
        o->AddComponent<Image>()->color = color;
        return o;
    }

    void SetScreen(int width, int height) {
        screenWidth = width;
        screenHeight = height;
        events.SetScreenSize(width, height);
    }

    // Where a point of a default canvas (reference pixels, y up) is on the screen.
    Vector2 Screen(float canvasX, float canvasY) const {
        const float k = Canvas::ScaleFactor(screenWidth, screenHeight, {1280, 720}, 1);
        return {canvasX * k, static_cast<float>(screenHeight) - canvasY * k};
    }

    bool Down(Vector2 screen, int id = 0) { return events.Pointer(scene(), {PointerEvent::Type::Down, id, screen}); }
    bool Move(Vector2 screen, int id = 0) { return events.Pointer(scene(), {PointerEvent::Type::Move, id, screen}); }
    bool Up(Vector2 screen, int id = 0) { return events.Pointer(scene(), {PointerEvent::Type::Up, id, screen}); }
    void Tap(Vector2 screen, int id = 0) {
        Down(screen, id);
        Up(screen, id);
    }

    UIDrawList Draw() { return ui.BuildDrawList(scene(), screenWidth, screenHeight); }

    Runtime runtime;
    UISystem ui;
    UIEventSystem events;
    int screenWidth = 1280;
    int screenHeight = 720;
};
