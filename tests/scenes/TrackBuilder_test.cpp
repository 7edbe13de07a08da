/*
 * Loads the fixture's default track into a live scene and measures what was built against the
 * layout data and the centre line. SetUp loads it afresh for each test, so the tests do not depend
 * on their order. Placement is checked with downward ray casts filtered by layer, and order along
 * the lap with RouteDistanceOf, which turns a world position into metres along the route. The
 * barrier test moves a trigger slab through stepped physics instead, and the scenery test reloads
 * the scene to compare meshes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsMaterials.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "race/Checkpoint.h"
#include "race/CheckpointContainer.h"
#include "race/SpawnpointContainer.h"
#include "tests/scenes/TrackFixture.h"
#include "vehicles/Brakezone.h"
#include "vehicles/LevelHandler.h"
#include "vehicles/SurfaceManager.h"

namespace {
constexpr std::uint32_t kRoadMask = 1u << Layers::Road;
constexpr std::uint32_t kGroundMask = 1u << Layers::Ground;

float Horizontal(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Writes down the names of the solid colliders its trigger box runs into.
class BarrierProbe : public Component {
public:
    std::vector<std::string> touched;
    void OnTriggerEnter(Collider& other) override {
        // Searching backwards from position 0 can only match at the very front, so this is a
        // starts-with test: "Barrier2" counts and "OldBarrier" does not.
        if (!other.isTrigger() && other.name().rfind("Barrier", 0) == 0) touched.push_back(other.name());
    }
};
}  // namespace

class TrackBuilderTest : public TrackFixture {
protected:
    void SetUp() override { Load(track); }

    std::vector<Transform*> Nodes() { return Named("Path").transform().children(); }
    // The route's distance at the point of the route nearest to p: the nearest node first, then
    // half a metre at a time round it.
    float RouteDistanceOf(const Vector3& p) {
        WaypointCircuit& route = circuit();
        size_t nearest = 0;
        for (size_t k = 0; k + 1 < route.points.size(); ++k)
            if (Vector3::Distance(route.points[k], p) < Vector3::Distance(route.points[nearest], p)) nearest = k;
        float best = 1e9f, at = 0;
        // The window may begin below zero or run past the end of the lap: round node 0 it covers
        // -40 to just under 40. GetRoutePosition therefore has to accept distances outside the
        // lap.
        const float from = route.distances[nearest] - 40;
        for (float d = from; d < from + 80; d += 0.5f) {
            const float gap = Vector3::Distance(route.GetRoutePosition(d), p);
            if (gap < best) best = gap, at = d;
        }
        // Brings the result back between zero and the lap length. On a 2000 m lap, -10 gives
        // floor(-0.005) = -1 and so 1990, while 2010 gives 10.
        return at - std::floor(at / route.distances.back()) * route.distances.back();
    }
};

// A closed lap has as many gaps as nodes, so the mean gap is length over node count. A 2000 m lap
// of 80 nodes has a mean of 25 m, and each gap must then lie between 22.5 and 27.5 m.
TEST_F(TrackBuilderTest, TheRouteIsOneAndAHalfToThreeKilometresOfEvenlySpacedNamedNodes) {
    const std::vector<Transform*> nodes = Nodes();
    ASSERT_GE(nodes.size(), 40u);
    const float length = circuit().distances.back();
    EXPECT_GE(length, 1500);
    EXPECT_LE(length, 3000);
    const float mean = length / static_cast<float>(nodes.size());
    EXPECT_GE(mean, 20);
    EXPECT_LE(mean, 40);
    for (size_t k = 0; k < nodes.size(); ++k) {
        char name[24];
        std::snprintf(name, sizeof name, "%03zu", k);
        EXPECT_EQ(circuit().Waypoints()[k]->name(), name);
        // The modulo pairs the last node with node 0, so the gap that closes the lap is held to
        // the same tolerance.
        const float gap = Vector3::Distance(nodes[k]->position(), nodes[(k + 1) % nodes.size()]->position());
        EXPECT_NEAR(gap, mean, 0.1f * mean) << "after node " << k;
    }
}

TEST_F(TrackBuilderTest, EveryNodeIsOverTheRoadAndTheGroundBesideItIsThePenaltySurface) {
    const PhysicsMaterial road = PhysicsMaterials::Get(TrackBuilder::kRoadMaterial);
    const PhysicsMaterial verge = PhysicsMaterials::Get(TrackBuilder::kPenaltyMaterial);
    ASSERT_TRUE(PhysicsMaterials::Contains(TrackBuilder::kPenaltyMaterial));
    EXPECT_LT(verge.dynamicFriction, road.dynamicFriction);
    // The wheels learn from the scene's surface table that the verge is a penalty surface.
    const auto* surfaces = scene().FindObjectOfType<SurfaceManager>();
    ASSERT_NE(surfaces, nullptr);
    bool penalty = false;
    for (const MaterialSurface& s : surfaces->materialSurfaces)
        penalty |= s.material == TrackBuilder::kPenaltyMaterial && s.isPenaltySurface && s.surfaceType == SurfaceType::OffRoad;
    EXPECT_TRUE(penalty);

    int offRoadChecked = 0;
    for (Transform* node : Nodes()) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(node->position() + Vector3{0, 2, 0}, Vector3::down(), 10, kRoadMask, hit))
            << node->gameObject().name();
        EXPECT_EQ(hit.collider->gameObject().layer(), Layers::Road);
        EXPECT_EQ(hit.collider->material(), TrackBuilder::kRoadMaterial);
        // Nothing solid lies on the road above the node, and the ground lies under the road.
        RaycastHit first;
        ASSERT_TRUE(Physics::Raycast(node->position() + Vector3{0, 2, 0}, Vector3::down(), 10, LayerMask::DefaultRaycastLayers, first));
        EXPECT_EQ(first.collider, hit.collider);

        // 30 m beyond either edge, unless another part of the track lies there.
        const size_t k = static_cast<size_t>(node->GetSiblingIndex());
        const Vector3 across = circuit().GetRoutePoint(circuit().distances[k]).direction;
        // Up crossed with the heading points right: (0,1,0) x (0,0,1) = (1,0,0). Normalizing keeps
        // the offset below in metres where the road slopes and the product is shorter than one.
        const Vector3 right = Vector3::Cross(Vector3::up(), across).normalized();
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 p = node->position() + right * (side * (track.roadWidth * 0.5f + 30));
            // With a 12 m road the point is 36 m out and is skipped if any stretch of the centre
            // line is nearer than 31 m. The search range of 40 must stay above that limit, because
            // DistanceTo returns the range itself when nothing is closer.
            if (line.DistanceTo(p, 40) < track.roadWidth * 0.5f + 25) continue;
            ++offRoadChecked;
            RaycastHit ground;
            ASSERT_TRUE(Physics::Raycast(p + Vector3{0, 50, 0}, Vector3::down(), 100, LayerMask::DefaultRaycastLayers, ground));
            EXPECT_EQ(ground.collider->gameObject().layer(), Layers::Ground);
            EXPECT_EQ(ground.collider->material(), TrackBuilder::kPenaltyMaterial);
            EXPECT_TRUE(Physics::Raycast(p + Vector3{0, 50, 0}, Vector3::down(), 100, kGroundMask, ground));
        }
    }
    // There are at most two points per node, so this demands that more than half of them were
    // really tested and that the skip above did not empty the loop.
    EXPECT_GT(offRoadChecked, static_cast<int>(Nodes().size()));
}

TEST_F(TrackBuilderTest, TheGridHasSixOrMoreSlotsOnTheRoadBehindTheLinePoleFirstFacingTheWayRound) {
    Object& grid = Named("SpawnPoints");
    ASSERT_NE(grid.GetComponent<SpawnpointContainer>(), nullptr);
    const std::vector<Transform*> slots = grid.transform().children();
    ASSERT_GE(slots.size(), 6u);
    const Vector3 start = circuit().GetRoutePoint(0).direction;
    const Vector3 line0 = Nodes()[0]->position();
    float lastBehind = 0;
    for (Transform* slot : slots) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(slot->position() + Vector3{0, 1, 0}, Vector3::down(), 5, kRoadMask, hit));
        EXPECT_LT(slot->position().y - hit.point.y, 1.0f);
        // The offset of a slot behind the line points against the heading, hence the minus sign:
        // 12 m back gives 12, and a slot ahead of the line comes out negative and fails.
        const float behind = -Vector3::Dot(slot->position() - line0, start);
        EXPECT_GT(behind, 5) << slot->gameObject().name();
        EXPECT_LT(behind, 120);
        EXPECT_GE(behind, lastBehind);  // pole first
        lastBehind = behind;
        // The heading is taken at the slot's own place on the route, which for a slot 12 m behind
        // the line of a 2000 m lap is about 1988. A dot product above 0.99 allows roughly 8
        // degrees between the two directions.
        const Vector3 route = circuit().GetRoutePoint(RouteDistanceOf(slot->position())).direction;
        EXPECT_GT(Vector3::Dot(slot->forward(), route), 0.99f) << slot->gameObject().name();
    }
    // Two columns: neighbours on the grid stand side by side, apart by more than a car's width.
    EXPECT_GT(Horizontal(slots[0]->position(), slots[1]->position()), 3);
}

TEST_F(TrackBuilderTest, TheFinishLineCrossesTheRoadAtNodeZeroAndTheFinalLapMarkerThreeQuartersRound) {
    Object* finish = scene().FindWithTag("FinishLine");
    ASSERT_NE(finish, nullptr);
    const auto* box = finish->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_LT(Horizontal(finish->transform().position(), Nodes()[0]->position()), 0.5f);
    EXPECT_GE(box->size().x, track.roadWidth);
    EXPECT_GT(Vector3::Dot(finish->transform().forward(), circuit().GetRoutePoint(0).direction), 0.99f);

    Object* marker = scene().FindWithTag("FinishPoint");
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->GetComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(marker->GetComponent<BoxCollider>()->isTrigger());
    // The tolerance is a share of the lap: 0.01 is 20 m either way on a 2000 m lap.
    EXPECT_NEAR(RouteDistanceOf(marker->transform().position()) / circuit().distances.back(), 0.75f, 0.01f);

    // Over the line, the start banner shows until the player's last lap brings out the chequered one.
    ASSERT_TRUE(LevelHandler::Instance);
    ASSERT_TRUE(LevelHandler::Instance->StartObj && LevelHandler::Instance->FinishObj);
    EXPECT_TRUE(LevelHandler::Instance->StartObj->activeSelf());
    EXPECT_FALSE(LevelHandler::Instance->FinishObj->activeSelf());
}

TEST_F(TrackBuilderTest, CheckpointsSpeedTrapsBrakeZonesAndNitroZonesAreTriggersOnTheRoad) {
    // Every trigger volume of the track stands over the road.
    auto onTheRoad = [&](Object& o) {
        // ASSERT inside a lambda returns from the lambda only, so one bad object does not keep the
        // others from being checked.
        const auto* box = o.GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << o.name();
        EXPECT_TRUE(box->isTrigger()) << o.name();
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(o.transform().position(), Vector3::down(), 5, kRoadMask, hit)) << o.name();
    };

    Object& container = Named("Checkpoints");
    ASSERT_NE(container.GetComponent<CheckpointContainer>(), nullptr);
    int timeCheckpoints = 0, speedTraps = 0;
    float lastDistance = -1;
    for (Checkpoint* c : container.GetComponentsInChildren<Checkpoint>()) {
        onTheRoad(c->gameObject());
        (c->checkpointType == Checkpoint::CheckpointType::TimeCheckpoint ? timeCheckpoints : speedTraps)++;
        if (c->checkpointType == Checkpoint::CheckpointType::TimeCheckpoint) {
            EXPECT_GT(c->timeToAdd, 5);
        }
        const float d = RouteDistanceOf(c->transform().position());
        // Strictly rising, so the child order under the container must be the order in which a lap
        // reaches them, and no two may share a distance.
        EXPECT_GT(d, lastDistance) << "checkpoints in route order";
        lastDistance = d;
    }
    EXPECT_EQ(timeCheckpoints, 4);
    EXPECT_EQ(speedTraps, 2);

    // A brake zone before each sharp bend, slower before tighter ones.
    const std::vector<Brakezone*> brakeZones = scene().FindObjectsOfType<Brakezone>();
    EXPECT_GE(brakeZones.size(), 4u);
    float slowest = 1e9f, fastest = 0;
    for (Brakezone* zone : brakeZones) {
        EXPECT_TRUE(zone->CompareTag("BrakeZone"));
        onTheRoad(zone->gameObject());
        slowest = std::min(slowest, zone->targetSpeed);
        fastest = std::max(fastest, zone->targetSpeed);
    }
    EXPECT_GE(slowest, 25);
    EXPECT_LT(slowest, fastest);

    const std::vector<Object*> nitro = scene().FindGameObjectsWithTag("NitroTrigger");
    EXPECT_GE(nitro.size(), 2u);
    for (Object* zone : nitro) onTheRoad(*zone);
}

TEST_F(TrackBuilderTest, AnyCarWideOnTheRoadNeverTouchesABarrierRoundTheLap) {
    // A slab as wide as the road and one metre beyond each edge, carried along the route.
    Object* carrier = scene().CreateObject("Carrier");
    // The body and the probe sit on the parent while the trigger box sits on a child, so the test
    // relies on trigger events of the child reaching the body's object. The last check fails if
    // they do not.
    auto* body = carrier->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Object* sensor = scene().CreateObject("Sensor", &carrier->transform());
    auto* box = sensor->AddComponent<BoxCollider>();
    // The depth of 2 m equals the distance between stops in the loop below, so on a straight no
    // stretch of road is left unswept. A longer step would need a deeper slab.
    box->SetSize({track.roadWidth + 2, 1, 2});
    box->SetIsTrigger(true);
    auto* probe = carrier->AddComponent<BarrierProbe>();

    const float length = circuit().distances.back();
    for (float d = 0; d <= length; d += 2) {
        const RoutePoint at = circuit().GetRoutePoint(d);
        body->MovePosition(at.position);
        body->MoveRotation(Quaternion::LookRotation(at.direction));
        Step();
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(probe->touched.empty()) << probe->touched.front();

    // The probe does notice barriers: pushed sideways into them it touches one.
    const RoutePoint at = circuit().GetRoutePoint(0);
    // The shift carries the slab's far edge to half the road width plus 9 m, which is 15 m from
    // the centre of a 12 m road. Without this step a probe that receives no events would pass the
    // lap above.
    body->MovePosition(at.position + Vector3::Cross(Vector3::up(), at.direction) * 8);
    Step();
    Step();
    EXPECT_FALSE(probe->touched.empty());
}

TEST_F(TrackBuilderTest, SceneryStandsClearOfTheRoadAndComesFromTheSeed) {
    const auto scenery = Named("Scenery").GetComponent<MeshFilter>()->mesh;
    ASSERT_NE(scenery, nullptr);
    ASSERT_GT(scenery->vertices().size(), 1000u);
    const float clear = track.roadWidth * 0.5f + TrackBuilder::kShoulder + TrackBuilder::kBarrierGap + 1;
    // DistanceTo caps its answer at the range, so the range has to exceed the limit: were it
    // smaller, even far-off vertices would fail.
    for (const Vector3& v : scenery->vertices()) ASSERT_GE(line.DistanceTo(v, clear + 1), clear) << v.x << ", " << v.z;

    // A copy, because the next Load replaces the scene that holds this mesh.
    const std::vector<Vector3> first = scenery->vertices();
    Load(track);
    EXPECT_EQ(Named("Scenery").GetComponent<MeshFilter>()->mesh->vertices(), first);
    track.scenerySeed += 1;
    Load(track);
    EXPECT_NE(Named("Scenery").GetComponent<MeshFilter>()->mesh->vertices(), first);
}
