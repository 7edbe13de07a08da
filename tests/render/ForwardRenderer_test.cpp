/*
 * Draws small scenes through the real renderer and compares single pixels with the colours that
 * geometry, light, fog or blending should give. Each test places a camera and some objects, calls
 * Draw and samples the returned picture, whose origin is the top-left corner; several then change
 * one thing and draw again to show that the next frame follows it. Sample points are chosen well
 * inside or outside an object's outline, so edge pixels don't decide a result.
 */
#include "platform/render/ForwardRenderer.h"

#include <epoxy/gl.h>

#include "platform/render/CameraBlurEffect.h"
#include "platform/render/Light.h"
#include "platform/render/OverlayRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "tests/render/RenderFixture.h"

namespace {
constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kBlack{0, 0, 0};

// Fills a square in the top-left corner of the screen with one colour.
class CornerPatch : public OverlayRenderer {
public:
    Color color;
    void DrawOverlay(int, int height) override {
        // The scissor box limits glClear to the patch. It has to be switched off again afterwards,
        // or later clears and draws would be cut to the same square.
        glEnable(GL_SCISSOR_TEST);
        // OpenGL counts rows from the bottom, so height - 10 is where the top ten rows begin: 110
        // for a height of 120.
        glScissor(0, height - 10, 10, 10);
        glClearColor(color.r, color.g, color.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};
}  // namespace

using ForwardRendererTest = RenderFixture;

TEST_F(ForwardRendererTest, DrawsTheSkyAndALitBoxInTheMiddleWithPlusXOnTheRight) {
    AddCamera({0, 0, -5});
    Object* sun = scene().CreateObject("Sun");
    sun->AddComponent<Light>()->color = Color::white();  // shining along +Z, onto the box's front
    AddBox({0, 0, 0}, {1, 1, 1}, kRed, "Standard");
    AddBox({1.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, kGreen, "Standard");

    Picture picture = Draw();
    EXPECT_TRUE(ColorNear(picture.At(0, 0), kSky));
    EXPECT_TRUE(ColorNear(picture.At(kWidth - 1, kHeight - 1), kSky));
    EXPECT_TRUE(ColorNear(picture.Center(), kRed));        // ambient + sun, clamped
    EXPECT_TRUE(ColorNear(picture.At(80, 80), kSky));      // below the box
    EXPECT_TRUE(ColorNear(picture.At(114, 60), kGreen));   // world +X is the right of the screen
    EXPECT_TRUE(ColorNear(picture.At(46, 60), kSky));
    EXPECT_GT(window->renderer().stats().drawCalls, 2);
    // Two boxes of 12 triangles each make 24, so anything else that is drawn must stay out of this
    // count.
    EXPECT_EQ(window->renderer().stats().triangles, 24);

    // Turning right by 30 degrees swings both boxes to the left of the centre.
    scene().Find("Camera")->transform().SetEulerAngles({0, 30, 0});
    picture = Draw();
    EXPECT_TRUE(ColorNear(picture.Center(), kSky));
    // The green box lies 1.5 across and 5 ahead, about 17 degrees right of the old view axis.
    // After the turn it is about 13 degrees left of the new one.
    EXPECT_TRUE(ColorNear(picture.At(56, 60), kGreen));
}

TEST_F(ForwardRendererTest, TheSunLightsTheFacesTurnedTowardsIt) {
    AddCamera({0, 0, -5});
    AddBox({0, 0, 0}, {1, 1, 1}, Color::white(), "Standard");
    Light* sun = scene().CreateObject("Sun")->AddComponent<Light>();
    sun->color = Color::white();
    sun->intensity = 0.5f;
    // The ambient light is read from the scene and not written as a number, so the expected
    // colours follow the fixture's settings.
    const Color ambient = RenderSettings::Of(scene()).ambientLight;
    struct Case {
        Vector3 sunEuler;
        float lit;  // share of the sun on the box's front face
    };
    // The share is the cosine of the angle between the sun's direction and +Z, and never below
    // zero: 1 head on, 0 from behind, 0.5 at 60 degrees.
    for (const Case c : {Case{{0, 0, 0}, 1}, Case{{0, 180, 0}, 0}, Case{{0, 60, 0}, 0.5f}}) {
        SCOPED_TRACE(c.lit);
        sun->transform().SetEulerAngles(c.sunEuler);
        // The sun's intensity of 0.5 times the share: at 60 degrees the white face is 0.25
        // brighter than the ambient light alone.
        const float v = 0.5f * c.lit;
        EXPECT_TRUE(ColorNear(Draw().Center(), {ambient.r + v, ambient.g + v, ambient.b + v}, 3.5f / 255));
    }
}

TEST_F(ForwardRendererTest, AnOrthographicCameraDrawsOnlyInsideItsViewportRectangle) {
    Camera* main = AddCamera({0, 0, -5}, {0, 180, 0});  // looking away from everything
    main->clearFlags = CameraClearFlags::SolidColor;
    main->backgroundColor = kBlue;
    // The minimap: the upper-right quarter, 1 world unit from its centre to its top, looking down.
    Camera* map = AddCamera({0, 10, 0}, {90, 0, 0});
    map->orthographic = true;
    map->orthographicSize = 1;
    // The higher depth makes the map draw after the main camera, whose blue clear would otherwise
    // cover it.
    map->depth = 1;
    // Viewport fractions count from the bottom-left corner, so 0.5 for both origin and size gives
    // the upper-right quarter.
    map->viewportX = map->viewportY = map->viewportWidth = map->viewportHeight = 0.5f;
    map->clearFlags = CameraClearFlags::SolidColor;
    map->backgroundColor = kGreen;
    AddBox({0, 0, 0}, {1, 0.1f, 1}, Color::white());

    const Picture picture = Draw();
    // The quarter is 80 × 60 pixels centred on (120, 30); the box is one unit of its two: 30 pixels.
    EXPECT_TRUE(ColorNear(picture.At(120, 30), Color::white()));
    // The box reaches 15 pixels from its centre, so an offset of 12 is still on it and 18 is past
    // its edge.
    EXPECT_TRUE(ColorNear(picture.At(120 + 12, 30 + 12), Color::white()));
    EXPECT_TRUE(ColorNear(picture.At(120 + 18, 30), kGreen));
    EXPECT_TRUE(ColorNear(picture.At(82, 2), kGreen));
    // The last point lies just outside the quarter's lower-left corner at (80, 60), which shows
    // that the map's clear is confined to its viewport too.
    for (auto [x, y] : {std::pair{40, 30}, std::pair{40, 90}, std::pair{120, 90}, std::pair{78, 62}})
        EXPECT_TRUE(ColorNear(picture.At(x, y), kBlue)) << x << ", " << y;
}

TEST_F(ForwardRendererTest, CamerasDrawInDepthOrderAndDisabledOnesOrMaskedLayersDrawNothing) {
    Camera* a = AddCamera({0, 0, -5});
    Camera* b = AddCamera({0, 0, -5});
    // Both cameras clear the full screen to their own colour, so the centre shows whichever was
    // drawn last.
    a->clearFlags = b->clearFlags = CameraClearFlags::SolidColor;
    a->backgroundColor = kGreen;
    b->backgroundColor = kBlue;
    a->depth = 1;
    EXPECT_TRUE(ColorNear(Draw().Center(), kGreen));
    a->depth = -1;
    EXPECT_TRUE(ColorNear(Draw().Center(), kBlue));

    // With this camera gone, the other one alone decides the picture in the steps below.
    Object::Destroy(&a->gameObject());
    Object* box = AddBox({0, 0, 0}, {1, 1, 1}, kRed);
    box->SetLayer(8);
    EXPECT_TRUE(ColorNear(Draw().Center(), kRed));
    // Clears bit 8, the box's layer, and leaves the other layers visible.
    b->cullingMask = ~(1u << 8);
    EXPECT_TRUE(ColorNear(Draw().Center(), kBlue));
    b->SetEnabled(false);
    // With no camera left the screen must come out black, not keep the blue of the frame before.
    const Picture nothing = Draw();
    EXPECT_TRUE(ColorNear(nothing.Center(), kBlack));
    EXPECT_TRUE(ColorNear(nothing.At(0, 0), kBlack));
    EXPECT_EQ(window->renderer().stats().cameras, 0);
}

TEST_F(ForwardRendererTest, TransparentSurfacesBlendOverOpaqueOnesFarthestFirst) {
    AddCamera({0, 0, -5});
    // Made nearest first, so drawing in creation order would give the wrong colours.
    AddBox({0, 0, 0}, {3, 3, 0.1f}, {0, 0, 1, 0.5f}, "Unlit/Transparent");
    AddBox({0, 0, 1}, {1, 1, 0.1f}, {0, 1, 0, 0.5f}, "Unlit/Transparent");
    // The opaque wall is created last, yet it has to be in place before the transparent boxes
    // blend over it.
    AddBox({0, 0, 2}, {20, 20, 0.1f}, kRed);

    const Picture picture = Draw();
    EXPECT_TRUE(ColorNear(picture.At(0, 0), kRed));
    // This point is above the small green box but still inside the larger blue one.
    EXPECT_TRUE(ColorNear(picture.At(80, 40), {0.5f, 0, 0.5f}));       // blue over red
    // Green over red gives (0.5, 0.5, 0), and blue over that (0.25, 0.25, 0.5). In creation order,
    // green would come last and give (0.25, 0.5, 0.25).
    EXPECT_TRUE(ColorNear(picture.Center(), {0.25f, 0.25f, 0.5f}));   // blue over (green over red)
}

TEST_F(ForwardRendererTest, TexturesRepeatAndScrollWithTheMaterialsOffset) {
    AddCamera({0, 0, -5});
    auto board = std::make_shared<Texture>(2, 1);
    board->SetPixel(0, 0, kRed);
    board->SetPixel(1, 0, kGreen);
    // Point filtering without mipmaps keeps the two texels as flat halves, with no mixed colours
    // at the sample points.
    board->filterMode = Texture::Filter::Point;
    board->mipmaps = false;
    board->Apply();
    Object* wall = AddBox({0, 0, 0}, {20, 20, 0.1f}, Color::white(), "Unlit/Texture");
    Material* material = wall->GetComponent<Renderer>()->material();
    material->mainTexture = board;

    Picture picture = Draw();
    EXPECT_TRUE(ColorNear(picture.At(40, 60), kRed));
    EXPECT_TRUE(ColorNear(picture.At(120, 60), kGreen));
    // Half the texture's width is one of its two texels. The right half of the wall then reads
    // past the edge and wraps round to red.
    material->mainTextureOffset = {0.5f, 0};
    picture = Draw();
    EXPECT_TRUE(ColorNear(picture.At(40, 60), kGreen));
    EXPECT_TRUE(ColorNear(picture.At(120, 60), kRed));

    // Repainting reaches the screen once applied.
    board->SetPixel(0, 0, kBlue);
    board->Apply();
    // The offset is still 0.5, so texel 0 appears on the right.
    EXPECT_TRUE(ColorNear(Draw().At(120, 60), kBlue));
}

TEST_F(ForwardRendererTest, FogHidesWhatLiesBeyondItsEnd) {
    AddCamera({0, 0, -5});
    RenderSettings& air = RenderSettings::Of(scene());
    air.fog = true;
    air.fogStartDistance = 10;
    air.fogEndDistance = 20;
    air.fogColor = {0.9f, 0.8f, 0.5f};
    AddBox({-1.5f, 0, 0}, {1, 1, 1}, Color::white());   // 4.5 m away: clear
    AddBox({10, 0, 30}, {6, 6, 6}, Color::white());     // 32 m away: gone in the fog
    const Picture picture = Draw();
    EXPECT_TRUE(ColorNear(picture.At(45, 60), Color::white()));
    EXPECT_TRUE(ColorNear(picture.At(112, 60), air.fogColor));
}

TEST_F(ForwardRendererTest, ParticlesShowAsCameraFacingPuffs) {
    AddCamera({0, 0, -5});
    ParticleEmitter* puff = scene().CreateObject("Puff")->AddComponent<ParticleEmitter>();
    // Emission is by hand, so there is exactly one particle. Zero speed keeps it at the centre,
    // and equal start and end values make its age irrelevant.
    puff->playOnAwake = false;
    puff->startSpeed = 0;
    puff->startSize = puff->endSize = 2;
    puff->startColor = puff->endColor = kRed;
    puff->Emit(1);
    const Picture picture = Draw();
    EXPECT_TRUE(ColorNear(picture.Center(), kRed, 0.03f));
    EXPECT_TRUE(ColorNear(picture.At(0, 0), kSky));
    // Towards its rim the puff fades into the sky.
    const Color rim = picture.At(80 + 15, 60);
    // Pure red has no blue, so blue here comes from the sky behind, while red above the sky's own
    // level comes from the puff.
    EXPECT_GT(rim.b, 0.05f);
    EXPECT_GT(rim.r, kSky.r);
}

TEST_F(ForwardRendererTest, TheSpeedBlurStreaksTheEdgesWhileEnabled) {
    Camera* camera = AddCamera({0, 0, -5});
    AddBox({2, 0, 0}, {0.6f, 0.6f, 0.6f}, kRed);  // about pixels 120 to 134 of the middle row
    auto* blur = camera->gameObject().AddComponent<CameraBlurEffect>();
    blur->strength = 1;
    // No sharp zone is left around the centre, so the blur applies across the picture.
    blur->sharpRadius = 0;

    // To the right of the box: the streak towards the centre crosses it.
    const Color streaked = Draw().At(150, 60);
    EXPECT_GT(streaked.r, kSky.r + 0.1f);
    // Between this point and the centre there is only sky, so the streak leaves its colour alone.
    EXPECT_TRUE(ColorNear(Draw().At(5, 60), kSky));
    blur->SetEnabled(false);
    EXPECT_TRUE(ColorNear(Draw().At(150, 60), kSky));
    EXPECT_TRUE(ColorNear(Draw().At(127, 60), kRed));
}

TEST_F(ForwardRendererTest, OverlaysDrawOverEveryCameraInSortingOrder) {
    AddCamera({0, 0, -5});
    AddBox({0, 0, 0}, {20, 20, 0.1f}, kRed);
    Object* ui = scene().CreateObject("UI");
    auto* top = ui->AddComponent<CornerPatch>();
    top->color = kGreen;
    // The green patch is added first but must be drawn last. Both fill the same corner, so drawing
    // in the order they were added would leave it blue.
    top->sortingOrder = 1;
    auto* below = ui->AddComponent<CornerPatch>();
    below->color = kBlue;
    const Picture picture = Draw();
    EXPECT_TRUE(ColorNear(picture.At(2, 2), kGreen));
    EXPECT_TRUE(ColorNear(picture.Center(), kRed));
}

TEST_F(ForwardRendererTest, AMeshChangedBetweenFramesIsRedrawnAsItIsNow) {
    AddCamera({0, 0, -5});
    auto strip = std::make_shared<Mesh>();
    strip->dynamic = true;
    // Rewrites the same mesh as a quad one unit wide and two high, with its left edge at x.
    const auto place = [&](float x) {
        strip->SetVertices({{x, -1, 0}, {x, 1, 0}, {x + 1, 1, 0}, {x + 1, -1, 0}});
        strip->SetTriangles({0, 1, 2, 0, 2, 3});
    };
    place(-2);
    AddMesh(strip, {0, 0, 0}, kRed);
    EXPECT_TRUE(ColorNear(Draw().At(45, 60), kRed));
    // Only the vertices change; the object in the scene isn't touched. A renderer that kept the
    // old vertex data would still show red at (45, 60).
    place(1);
    const Picture moved = Draw();
    EXPECT_TRUE(ColorNear(moved.At(45, 60), kSky));
    EXPECT_TRUE(ColorNear(moved.At(110, 60), kRed));
}
