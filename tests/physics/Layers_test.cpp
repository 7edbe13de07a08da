/*
 * Checks the layer matrix both as a table of settings and through the motion and events it leads
 * to. Layers are changed while objects touch, and the bodies must then fall, pass or be held
 * according to the new pair. Heights tell the outcomes apart: a unit crate rests at 0.5 on the
 * ground and at 2.5 on the table.
 */
#include <gtest/gtest.h>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

using LayersTest = PhysicsFixture;

TEST_F(LayersTest, IgnoreCollisionTouchesOnlyTheGroundAndTheRoadByDefault) {
    struct Case {
        int other;
        bool collides;
    };
    const Case cases[] = {{Layers::Ground, true},
                          {Layers::Road, true},
                          {Layers::Default, false},
                          {Layers::IgnoreCollision, false},
                          {Layers::Water, false},
                          {Layers::Minimap, false},
                          {3, false},
                          {31, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        // The getter answers whether a pair is ignored, the opposite of the table's flag. Both
        // argument orders are asked because the matrix is symmetric.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(Layers::IgnoreCollision, c.other), !c.collides);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.other, Layers::IgnoreCollision), !c.collides);
    }
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::Default, Layers::Water));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::Default, Layers::Default));

    // Set in one order and read in the other, then undone with false, so this pair ends as it
    // began.
    Physics::IgnoreLayerCollision(Layers::Default, Layers::Water);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::Water, Layers::Default));
    Physics::IgnoreLayerCollision(Layers::Water, Layers::Default, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::Default, Layers::Water));
    // A name that belongs to no layer adds no bit to the mask.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Road", "NoSuchLayer"}), (1u << Layers::Ground) | (1u << Layers::Road));
}

TEST_F(LayersTest, TwoRacersOnIgnoreCollisionPassThroughEachOtherButNotThroughTheGround) {
    PhysicsMaterials::Register({"Ice", 0, 0, 0});
    // A ground without friction keeps the crates at their speed.
    Ground()->GetComponent<Collider>()->SetMaterial("Ice");
    Box("Barrier", {0, 1, 0}, {0.5f, 2, 4});  // a static Default object in their way
    Rigidbody* a = Crate("A", {-3, 0.5f, 0});
    Rigidbody* b = Crate("B", {3, 0.5f, 0});
    a->gameObject().SetLayer(Layers::IgnoreCollision);
    b->gameObject().SetLayer(Layers::IgnoreCollision);
    // The control pair on Default does collide.
    Rigidbody* c = Crate("C", {-3, 0.5f, 8});
    Rigidbody* d = Crate("D", {3, 0.5f, 8});
    Steps(2);
    // Without rotation a crate cannot tip over, so the heights checked below stay those of an
    // upright box.
    for (Rigidbody* r : {a, b, c, d}) r->SetConstraints(RigidbodyConstraints::FreezeRotation);
    a->SetVelocity({8, 0, 0});
    b->SetVelocity({-8, 0, 0});
    c->SetVelocity({8, 0, 0});
    d->SetVelocity({-8, 0, 0});
    // Sixty steps of 0.02 s at speed 8 cover about 9.6 units, so A gets from -3 to well past 1
    // when nothing holds it.
    Steps(60);
    EXPECT_GT(a->transform().position().x, 1);  // through each other and the barrier
    EXPECT_LT(b->transform().position().x, -1);
    EXPECT_NEAR(a->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(c->transform().position().x, d->transform().position().x);
}

TEST_F(LayersTest, ChangingALayerAtRuntimeTakesEffectForPairsAlreadyTouching) {
    Ground();
    Box("Table", {0, 1, 0}, {4, 2, 4});  // top at y = 2
    // A racer-like hierarchy: the body on the root, its collider on a child.
    Object* root = Make("Racer", {0, 2.5f, 0});
    Rigidbody* racer = root->AddComponent<Rigidbody>();
    Object* body = Box("RacerBody", {0, 2.5f, 0}, {1, 1, 1}, &root->transform());
    Seconds(1);
    EXPECT_NEAR(root->transform().position().y, 2.5f, 0.02f);

    // The collider sits on the child and the body on the root, so both objects change layer.
    for (Object* o : {root, body}) o->SetLayer(Layers::IgnoreCollision);
    Seconds(1.5);
    EXPECT_NEAR(root->transform().position().y, 0.5f, 0.02f);  // fell through the table onto the ground

    for (Object* o : {root, body}) o->SetLayer(Layers::Default);
    // The racer is inside the table's volume when its layer goes back to Default. It is lifted
    // above the top before the next step, so the two never have to be pushed apart.
    racer->transform().SetPosition({0, 3, 0});
    Seconds(1.5);
    EXPECT_NEAR(root->transform().position().y, 2.5f, 0.02f);  // the table holds it again

    // A change of the matrix itself applies at once, too.
    Physics::IgnoreLayerCollision(Layers::Default, Layers::Default);
    Seconds(1.5);
    EXPECT_LT(root->transform().position().y, 2.0f);
}

TEST_F(LayersTest, TheMatrixAppliesToTriggersAndToEachColliderOfACompound) {
    Object* gate = Box("Gate", {0, 0, 0}, {2, 2, 2});
    gate->GetComponent<Collider>()->SetIsTrigger(true);
    auto* gateLog = gate->AddComponent<EventLog>();
    Object* root = Make("Racer", {0, 0, 0});
    Rigidbody* rb = root->AddComponent<Rigidbody>();
    // Kinematic, so gravity does not carry the colliders out of the gate.
    rb->SetIsKinematic(true);
    Object* ghost = Box("Ghost", {0, 0, 0}, {1, 1, 1}, &root->transform());
    ghost->SetLayer(Layers::IgnoreCollision);
    // Both boxes have the same place, size and body, so only the layer can make their trigger
    // events differ.
    Box("Solid", {0, 0, 0}, {1, 1, 1}, &root->transform());
    Steps(3);
    EXPECT_EQ(gateLog->Count("TriggerEnter:Solid"), 1);
    EXPECT_EQ(gateLog->Count("TriggerEnter:Ghost"), 0);
}
