#pragma once
#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Matrix4x4.h"

// What a camera does to its part of the screen before drawing.
enum class CameraClearFlags {
    Skybox,      // the scene's sky (RenderSettings), then the scene
    SolidColor,  // backgroundColor, then the scene
    Depth,       // keeps the colour below (a camera drawn over another), clears depth only
    Nothing,     // draws over whatever is there
};

// A view into the scene, looking along its object's forward axis. Enabled cameras of the live
// scenes draw in order of depth (lower first) into their viewport rectangle; disabled cameras
// draw nothing.
class Camera : public Component {
public:
    float fieldOfView = 60;        // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;    // half the view height, world units
    float nearClipPlane = 0.3f;    // world units
    float farClipPlane = 1000;     // world units
    float depth = 0;               // higher draws later (on top)
    float viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;  // fractions of the screen, from the lower left
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f};  // for SolidColor
    std::uint32_t cullingMask = 0xFFFFFFFFu;    // bit n set: objects on layer n are drawn

    // The first enabled camera of an active object tagged "MainCamera" in the live scenes, or null.
    static Camera* main();

    // --- the camera's place on the screen (Screen's size) ---
    struct PixelRect {
        int x, y, width, height;  // pixels from the lower left
    };
    PixelRect pixelRect() const;
    PixelRect pixelRect(int screenWidth, int screenHeight) const;
    // Width over height of the viewport rectangle.
    float aspect() const;

    // --- matrices ---
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix(float aspect) const;

    // Viewport coordinates: x, y from 0 (lower left) to 1 (upper right) of the camera's rectangle,
    // z = world units in front of the camera (negative behind it).
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The same in screen pixels from the lower left.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The ray from the camera through a screen pixel (from the lower left), for picking.
    void ScreenPointToRay(const Vector2& screenPoint, Vector3& origin, Vector3& direction) const;
};
