/*
 * Turns a camera's settings into the rectangle it covers, its view and projection matrices, and
 * conversions between world and screen. The point conversions run one way through the matrices and
 * ScreenPointToRay runs back through their inverse, so they describe the same picture. Nothing is
 * cached here: rectangle and matrices are worked out again on each call. The conversions take
 * their rectangle from Screen's size, while a caller that draws to another size passes it to
 * pixelRect.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/render/Screen.h"

Camera* Camera::main() {
    Runtime* runtime = Runtime::current();
    if (!runtime) return nullptr;
    for (Scene* scene : runtime->scenes().liveScenes())
        for (Camera* camera : scene->FindObjectsOfType<Camera>())
            if (camera->enabled() && camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

Camera::PixelRect Camera::pixelRect() const { return pixelRect(Screen::width(), Screen::height()); }

Camera::PixelRect Camera::pixelRect(int screenWidth, int screenHeight) const {
    // The rectangle is clipped to the screen, as fractions in 0..1.
    const float x0 = std::clamp(viewportX, 0.0f, 1.0f), y0 = std::clamp(viewportY, 0.0f, 1.0f);
    const float x1 = std::clamp(viewportX + viewportWidth, 0.0f, 1.0f);
    const float y1 = std::clamp(viewportY + viewportHeight, 0.0f, 1.0f);
    // Edges are rounded, not sizes, so viewports that share an edge meet without gap or overlap:
    // on a screen 101 pixels wide split at 0.5, the left one is 51 wide and the right one starts
    // at 51 and is 50 wide.
    const auto px = [](float f, int size) { return static_cast<int>(std::lround(f * static_cast<float>(size))); };
    const int left = px(x0, screenWidth), bottom = px(y0, screenHeight);
    return {left, bottom, std::max(0, px(x1, screenWidth) - left), std::max(0, px(y1, screenHeight) - bottom)};
}

float Camera::aspect() const {
    const PixelRect r = pixelRect();
    return r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::View(transform().position(), transform().rotation());
}

Matrix4x4 Camera::projectionMatrix(float aspectRatio) const {
    if (orthographic)
        return Matrix4x4::Orthographic(-orthographicSize * aspectRatio, orthographicSize * aspectRatio,
                                       -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, aspectRatio, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 inCamera = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector3 ndc = projectionMatrix(aspect()).MultiplyPoint(inCamera);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, inCamera.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const PixelRect r = pixelRect();
    return {static_cast<float>(r.x) + v.x * static_cast<float>(r.width),
            static_cast<float>(r.y) + v.y * static_cast<float>(r.height), v.z};
}

void Camera::ScreenPointToRay(const Vector2& screenPoint, Vector3& origin, Vector3& direction) const {
    const PixelRect r = pixelRect();
    const float nx = r.width > 0 ? (screenPoint.x - static_cast<float>(r.x)) / static_cast<float>(r.width) * 2 - 1 : 0;
    const float ny = r.height > 0 ? (screenPoint.y - static_cast<float>(r.y)) / static_cast<float>(r.height) * 2 - 1 : 0;
    // Undoing projection and view together takes the pixel's points at depth -1 and 1 back to the
    // near and far planes, so the ray starts on the near plane, not at the camera's position.
    const Matrix4x4 toWorld = (projectionMatrix(aspect()) * worldToCameraMatrix()).inverse();
    const Vector3 nearPoint = toWorld.MultiplyPoint({nx, ny, -1});
    const Vector3 farPoint = toWorld.MultiplyPoint({nx, ny, 1});
    origin = nearPoint;
    direction = (farPoint - nearPoint).normalized();
}
