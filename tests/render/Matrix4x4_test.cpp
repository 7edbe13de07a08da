/*
 * Checks matrix and camera maths against answers that can be worked out by hand. Rotation and TRS
 * matrices are compared with the same work done by quaternions and vectors, projections are probed
 * at the centre, edges and depth limits of the view, and last a Camera on a scene object is taken
 * from world to pixels and back. The matrix tests are plain arithmetic, while the camera test
 * needs a Runtime for its scene and a screen size set before pixels are asked for.
 */
#include "platform/render/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace {
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Normalised device coordinates of a world point seen by a camera at position with rotation.
Vector3 Project(const Vector3& world, const Vector3& position, const Quaternion& rotation, const Matrix4x4& projection) {
    // Read from the right: View brings the world point into the camera's space, then the
    // projection applies. The result is already divided by w, which is why points on the view's
    // edges come out as 1 under perspective.
    return (projection * Matrix4x4::View(position, rotation)).MultiplyPoint(world);
}
}  // namespace

TEST(Matrix4x4, RotatesExactlyAsTheQuaternionDoes) {
    const Quaternion rotations[] = {Quaternion::Euler(0, 90, 0), Quaternion::Euler(30, -45, 10),
                                    Quaternion::AngleAxis(200, {1, 2, 3}), Quaternion::identity()};
    const Vector3 v{0.3f, -1.2f, 2.5f};
    for (const Quaternion& q : rotations) ExpectNear(Matrix4x4::Rotate(q).MultiplyVector(v), q * v);
}

TEST(Matrix4x4, TransformsPointsLikeATransformAndInvertsBack) {
    const Vector3 t{1, 2, 3}, s{2, 0.5f, 3};
    const Quaternion q = Quaternion::Euler(10, 70, -20);
    const Matrix4x4 m = Matrix4x4::TRS(t, q, s);
    const Vector3 p{0.5f, -1, 4};
    // Scale, then rotate, then translate: p becomes {1, -0.5, 12} before the turn. With an uneven
    // scale, another order would land elsewhere.
    ExpectNear(m.MultiplyPoint3x4(p), q * Vector3::Scale(s, p) + t);
    ExpectNear((m.inverse() * m).MultiplyPoint(p), p);
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
}

TEST(Matrix4x4, PerspectiveCentresWhatIsAheadAndKeepsRightOnTheRight) {
    // 60 is the full vertical angle in degrees, so the top edge tested below is at 30 degrees,
    // 0.5235988 radians.
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    const Vector3 eye{0, 1, -10};
    const Quaternion ahead = Quaternion::identity();
    // The expected z is the computed z itself, so only x and y are really tested here.
    ExpectNear(Project({0, 1, 5}, eye, ahead, projection), {0, 0, Project({0, 1, 5}, eye, ahead, projection).z});
    EXPECT_GT(Project({2, 1, 5}, eye, ahead, projection).x, 0.0f);  // world +X is screen right
    EXPECT_GT(Project({0, 3, 5}, eye, ahead, projection).y, 0.0f);  // world +Y is screen up
    // Depth runs from -1 at the near plane to +1 at the far plane.
    EXPECT_NEAR(Project({0, 1, -9.7f}, eye, ahead, projection).z, -1.0f, 1e-3f);
    // The eye stands at z -10, so a far distance of 1000 ends at 990, just as the near distance of
    // 0.3 starts at -9.7.
    EXPECT_NEAR(Project({0, 1, 990}, eye, ahead, projection).z, 1.0f, 1e-3f);
    // The top of the view is fieldOfView / 2 above the axis.
    EXPECT_NEAR(Project({0, 1 + 10 * std::tan(0.5235988f), 0}, eye, ahead, projection).y, 1.0f, 1e-4f);

    // Yawing right by 90 degrees makes world +X the view's centre and world +Z its left.
    const Quaternion right = Quaternion::Euler(0, 90, 0);
    const Vector3 origin{0, 0, 0};
    ExpectNear(Project({5, 0, 0}, origin, right, projection), {0, 0, Project({5, 0, 0}, origin, right, projection).z});
    // This point is 5 ahead and 5 to the left of the turned view, which puts it just inside the
    // left edge, at about -0.97.
    EXPECT_LT(Project({5, 0, 5}, origin, right, projection).x, 0.0f);
}

TEST(Matrix4x4, OrthographicMapsTheBoxToTheUnitCube) {
    // The points below are given directly in view space, with depth positive ahead. Depth is
    // linear here: 6 lies midway between 1 and 11 and maps to 0.
    const Matrix4x4 projection = Matrix4x4::Orthographic(-4, 4, -2, 2, 1, 11);
    ExpectNear(projection.MultiplyPoint({4, 2, 11}), {1, 1, 1});
    ExpectNear(projection.MultiplyPoint({-4, -2, 1}), {-1, -1, -1});
    ExpectNear(projection.MultiplyPoint({0, 0, 6}), {0, 0, 0});
}

TEST(Camera, ProjectsToViewportPointsAndCastsRaysBack) {
    Runtime runtime;
    Screen::SetSize(1280, 720);
    Object* o = runtime.scenes().activeScene().CreateObject("Camera");
    o->transform().SetPosition({0, 2, -10});
    o->transform().SetEulerAngles({0, 30, 0});
    auto* camera = o->AddComponent<Camera>();

    const Vector3 ahead = o->transform().position() + o->transform().forward() * 20;
    // Viewport x and y run from 0 to 1, but z is the distance ahead in world units, not a -1 to 1
    // depth.
    ExpectNear(camera->WorldToViewportPoint(ahead), {0.5f, 0.5f, 20});
    EXPECT_GT(camera->WorldToViewportPoint(ahead + o->transform().right()).x, 0.5f);
    // A point behind the camera is told apart by its negative z.
    EXPECT_LT(camera->WorldToViewportPoint(o->transform().position() - o->transform().forward() * 3).z, 0.0f);

    // A quarter-screen camera in the upper right: its centre is the screen's (960, 540).
    camera->viewportX = camera->viewportY = 0.5f;
    camera->viewportWidth = camera->viewportHeight = 0.5f;
    const Camera::PixelRect rect = camera->pixelRect();
    EXPECT_EQ(rect.x, 640);
    EXPECT_EQ(rect.y, 360);
    EXPECT_EQ(rect.width, 640);
    EXPECT_EQ(rect.height, 360);
    // 640 + 640 / 2 = 960 and 360 + 360 / 2 = 540. The tolerance is wider because small viewport
    // errors are multiplied by hundreds of pixels.
    ExpectNear(camera->WorldToScreenPoint(ahead), {960, 540, 20}, 1e-2f);

    Vector3 origin, direction;
    camera->ScreenPointToRay({960, 540}, origin, direction);
    ExpectNear(direction, o->transform().forward());
    // A round trip: the pixel of an off-centre point must give a ray that leads back to that
    // point.
    camera->ScreenPointToRay(Vector2(camera->WorldToScreenPoint(ahead + Vector3{3, 1, 0}).x,
                                     camera->WorldToScreenPoint(ahead + Vector3{3, 1, 0}).y),
                             origin, direction);
    // Measured from the returned origin, so the check holds wherever along the line of sight the
    // ray starts.
    ExpectNear(direction, (ahead + Vector3{3, 1, 0} - origin).normalized());

    EXPECT_EQ(Camera::main(), nullptr);  // untagged
    o->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), camera);
    // The tag stays, but a disabled camera no longer counts as the main one.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    camera->orthographic = true;
    camera->orthographicSize = 4;
    // Half the view's height is orthographicSize world units.
    EXPECT_NEAR(camera->WorldToViewportPoint(ahead + o->transform().up() * 4).y, 1.0f, 1e-4f);
}
