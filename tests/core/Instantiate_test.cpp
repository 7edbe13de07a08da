/*
 * Checks what cloning an object tree keeps, renames, redirects and runs. The cases fill a scene in
 * LoadTestScene's callback, clone an object with Object::Instantiate and compare the copy with the
 * original. BuildCar supplies a tree with references inside and outside itself, and ExpectSameTree
 * walks two such trees side by side. Recorder components write their hooks to the fixture's shared
 * log, so a case that looks at hooks has to start cloning from an empty log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/ResourceRegistry.h"
#include "platform/core/Resources.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/LogCapture.h"

namespace {
// A component with plain fields and references into and out of its tree.
class Part : public Component {
public:
    int power = 0;
    std::string label;
    // Instantiate has to redirect these: a target inside the cloned tree becomes its copy, a
    // target outside it stays. The vector puts the same rule to references held in a container.
    Ref<Object> self;
    Ref<Object> wheel;
    Ref<Part> partner;
    Ref<Object> outside;
    std::vector<Ref<Object>> route;
};

// Car (tag Player, layer Road, moved, turned, scaled) with Part and Recorder "car"
//   Body (tag Body, layer Ground) with Part and Recorder "body"
//     Wheel
//   Seat (inactive) with Recorder "seat"
// Car's Part points at Car, Wheel, Body's Part and at `outside`, which is not in the tree.
Object* BuildCar(Scene& s, CallLog& log, Object* outside) {
    Object* car = s.CreateObject("Car");
    car->SetTag("Player");
    car->SetLayer(Layers::Road);
    car->transform().SetLocalPosition({1, 2, 3});
    car->transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    car->transform().SetLocalScale({2, 2, 2});
    Object* body = s.CreateObject("Body", &car->transform());
    body->SetTag("Body");
    body->SetLayer(Layers::Ground);
    body->transform().SetLocalPosition({0, 1, 0});
    Object* wheel = s.CreateObject("Wheel", &body->transform());
    wheel->transform().SetLocalPosition({1, 0, 0.5f});
    Object* seat = s.CreateObject("Seat", &car->transform());
    // Deactivated before it gets its Recorder, so the cases can tell that an inactive child's
    // hooks do not run.
    seat->SetActive(false);

    // Body's Part has to exist before Car's is filled in, because partner needs its address. The
    // hooks still come car first: they follow the tree, not the order in which components were
    // added.
    auto* bodyPart = body->AddComponent<Part>();
    bodyPart->power = 3;
    body->AddComponent<Recorder>(log, "body");
    seat->AddComponent<Recorder>(log, "seat");
    auto* carPart = car->AddComponent<Part>();
    carPart->power = 5;
    carPart->label = "engine";
    carPart->self = car;
    carPart->wheel = wheel;
    carPart->partner = bodyPart;
    carPart->outside = outside;
    carPart->route = {wheel, outside};
    car->AddComponent<Recorder>(log, "car");
    return car;
}

// Names are compared for children but not for the two roots, because a copied root carries
// "(Clone)". Children are matched by index, so a changed child order fails too.
void ExpectSameTree(const Object& original, const Object& copy) {
    EXPECT_EQ(copy.tag(), original.tag()) << original.name();
    EXPECT_EQ(copy.layer(), original.layer()) << original.name();
    EXPECT_EQ(copy.activeSelf(), original.activeSelf()) << original.name();
    EXPECT_EQ(copy.transform().localPosition(), original.transform().localPosition()) << original.name();
    EXPECT_EQ(copy.transform().localRotation(), original.transform().localRotation()) << original.name();
    EXPECT_EQ(copy.transform().localScale(), original.transform().localScale()) << original.name();
    EXPECT_EQ(copy.components().size(), original.components().size()) << original.name();
    // The counts must match before the loop, since it reads the copy's children by the original's
    // count. A fatal failure leaves this call but not its caller, so siblings are still compared.
    ASSERT_EQ(copy.transform().childCount(), original.transform().childCount()) << original.name();
    for (int i = 0; i < original.transform().childCount(); ++i) {
        const Object& from = original.transform().GetChild(i)->gameObject();
        const Object& into = copy.transform().GetChild(i)->gameObject();
        EXPECT_EQ(into.name(), from.name());
        ExpectSameTree(from, into);
    }
}

using Instantiating = CoreTest;
}  // namespace

TEST_F(Instantiating, CopiesATreeWithItsNamesTagsLayersTransformsAndChildOrder) {
    Object* car = nullptr;
    Scene& scene = LoadTestScene([&](Scene& s) { car = BuildCar(s, log, s.CreateObject("Outside")); });
    Object* copy = Object::Instantiate(*car);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Car(Clone)");
    EXPECT_EQ(copy->scene(), &scene);
    EXPECT_EQ(copy->transform().parent(), nullptr);
    ExpectSameTree(*car, *copy);
    EXPECT_NE(copy->transform().Find("Body/Wheel"), nullptr);
}

TEST_F(Instantiating, CopiesComponentFieldsAndPointsRefsInsideTheTreeAtTheCopies) {
    Object* car = nullptr;
    Object* outside = nullptr;
    LoadTestScene([&](Scene& s) {
        outside = s.CreateObject("Outside");
        car = BuildCar(s, log, outside);
    });
    Object* copy = Object::Instantiate(*car);
    Object* copiedBody = &copy->transform().Find("Body")->gameObject();
    Object* copiedWheel = &copy->transform().Find("Body/Wheel")->gameObject();

    const Part* part = copy->GetComponent<Part>();
    ASSERT_NE(part, nullptr);
    // A component shared with the original would pass the value checks below, so the addresses are
    // compared as well.
    EXPECT_NE(part, car->GetComponent<Part>());
    EXPECT_EQ(part->power, 5);
    EXPECT_EQ(part->label, "engine");
    EXPECT_EQ(part->self.get(), copy);
    EXPECT_EQ(part->wheel.get(), copiedWheel);
    EXPECT_EQ(part->partner.get(), copiedBody->GetComponent<Part>());
    EXPECT_EQ(part->partner->power, 3);
    EXPECT_EQ(part->outside.get(), outside);
    ASSERT_EQ(part->route.size(), 2u);
    EXPECT_EQ(part->route[0].get(), copiedWheel);
    EXPECT_EQ(part->route[1].get(), outside);

    // The original keeps its own references.
    const Part* original = car->GetComponent<Part>();
    EXPECT_EQ(original->self.get(), car);
    EXPECT_EQ(original->wheel.get(), &car->transform().Find("Body/Wheel")->gameObject());
}

TEST_F(Instantiating, AwakesAndEnablesTheActiveCopiesAndStartsThemNextFrame) {
    Object* car = nullptr;
    // With a null `outside`, the copy also has to carry null references, both alone and in route.
    LoadTestScene([&](Scene& s) { car = BuildCar(s, log, nullptr); });
    // The original uses up its Start here. It shares labels and log with its copy, so without this
    // frame car:Start would be counted twice below.
    Frames(1);
    log.clear();
    Object::Instantiate(*car);
    EXPECT_EQ(log, (CallLog{"car:Awake", "car:OnEnable", "body:Awake", "body:OnEnable"}));
    const CallLog frame = Tick();
    // Counted instead of compared as a whole list, because the original's updates land in the same
    // frame log under the same labels.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "car:Start"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "body:Start"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "seat:Start"), 0);
}

TEST_F(Instantiating, CopiesAnInactiveRootAsAnInactiveObjectThatAwakesWhenActivated) {
    Object* original = nullptr;
    LoadTestScene([&](Scene& s) {
        original = s.CreateObject("Spare");
        original->AddComponent<Recorder>(log);
        original->SetActive(false);
    });
    log.clear();
    Object* copy = Object::Instantiate(*original);
    // The copy takes over the inactive state, so nothing runs until SetActive(true). The delayed
    // Awake and OnEnable then come at once, without waiting for a frame.
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(log.empty());
    copy->SetActive(true);
    EXPECT_EQ(log, (CallLog{"Awake", "OnEnable"}));
}

TEST_F(Instantiating, BuildsATemplateFromTheRegistryOnceAndCopiesItIntoTheActiveScene) {
    int builds = 0;
    // The callback fills a root that it is handed: BuildCar makes Car a root of that object's
    // scene, and SetParent then moves it below the template's root.
    runtime.resources().RegisterTemplate("PlayerVehicles/Rickshaw", [&](Object& root) {
        ++builds;
        BuildCar(*root.scene(), log, nullptr)->transform().SetParent(&root.transform(), false);
        root.SetTag("Player");
    });
    runtime.resources().RegisterText("RacerNames", "Asha\nBilal");
    Scene& scene = LoadTestScene([](Scene& s) { s.CreateObject("Track"); });

    Object* rickshaw = Resources::Load("PlayerVehicles/Rickshaw");
    ASSERT_NE(rickshaw, nullptr);
    EXPECT_EQ(rickshaw->name(), "Rickshaw");
    // A repeated load returns the object already built, which is why builds is still 1 after two
    // loads.
    EXPECT_EQ(Resources::Load("PlayerVehicles/Rickshaw"), rickshaw);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(log.empty());  // templates never run

    Object* copy = Object::Instantiate(*rickshaw);
    EXPECT_EQ(copy->name(), "Rickshaw(Clone)");
    EXPECT_EQ(copy->scene(), &scene);
    EXPECT_EQ(copy->tag(), "Player");
    ExpectSameTree(*rickshaw, *copy);
    const Part* part = copy->transform().Find("Car")->gameObject().GetComponent<Part>();
    // Car is now a child, so the paths are one level deeper; its references must still lead into
    // the copy and not back into the template.
    EXPECT_EQ(part->wheel.get(), &copy->transform().Find("Car/Body/Wheel")->gameObject());
    EXPECT_EQ(log, (CallLog{"car:Awake", "car:OnEnable", "body:Awake", "body:OnEnable"}));
    Frames(2);
    EXPECT_TRUE(rickshaw->transform().Find("Car")->gameObject().GetComponent<Part>()->alive());

    // An unknown path is an ordinary result: null for a template, an empty optional for text.
    EXPECT_EQ(Resources::Load("PlayerVehicles/Nothing"), nullptr);
    EXPECT_EQ(Resources::LoadText("RacerNames"), "Asha\nBilal");
    EXPECT_EQ(Resources::LoadText("Nothing"), std::nullopt);
}

TEST_F(Instantiating, PlacesTheCopyAtAWorldPoseUnderAParent) {
    Object* parent = nullptr;
    Object* original = nullptr;
    LoadTestScene([&](Scene& s) {
        parent = s.CreateObject("Parent");
        // A moved and turned parent tells a world pose from a local one. The copy's own yaw has to
        // come out as 45 - 90 = -45 degrees; if 45 were taken as local, the world yaw would be
        // 135.
        parent->transform().SetLocalPosition({10, 0, 0});
        parent->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
        original = s.CreateObject("Crate");
    });
    const Quaternion rotation = Quaternion::Euler(0, 45, 0);
    Object* copy = Object::Instantiate(*original, {3, 4, 5}, rotation, &parent->transform());
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    const Vector3 p = copy->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.y, 4, 1e-4f);
    EXPECT_NEAR(p.z, 5, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(copy->transform().rotation(), rotation), 0, 1e-2f);
}

TEST_F(Instantiating, RefusesADestroyedOriginal) {
    Object* original = nullptr;
    LoadTestScene([&](Scene& s) { original = s.CreateObject("Gone"); });
    // No frame runs after Destroy, so the original has not been swept yet and can still be passed
    // by reference. Instantiate has to refuse it by its destroyed state.
    Object::Destroy(original);
    LogCapture logs;
    EXPECT_EQ(Object::Instantiate(*original), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Instantiate: the original has been destroyed"));
}
