#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"

// A copy made by Instantiate shares the original's materials and owns none of them: making its
// own instances changes nothing the original draws, and the original's instance stays its own.
TEST(RendererCopy, SharesTheMaterialsAndOwnsNoneOfThem) {
    Runtime runtime;
    Object* original = runtime.scenes().activeScene().CreateObject("Box");
    auto* renderer = original->AddComponent<Renderer>();
    renderer->sharedMaterials = {std::make_shared<Material>()};
    Material* own = renderer->material();

    Renderer* copy = Object::Instantiate(*original)->GetComponent<Renderer>();
    ASSERT_EQ(copy->sharedMaterials.size(), 1u);
    EXPECT_EQ(copy->sharedMaterials[0].get(), own);
    Material* copyOwn = copy->material();
    EXPECT_NE(copyOwn, own);
    copyOwn->color = Color::red();
    EXPECT_NE(own->color, Color::red());
    EXPECT_EQ(renderer->material(), own);
}
