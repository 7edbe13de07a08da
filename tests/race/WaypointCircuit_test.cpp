/*
 * Checks a closed route laid through a list of nodes: its running distances, the position and
 * heading at a given distance, and what happens with missing or too few nodes. Route builds a
 * scene with the circuit on a container and one child object per node, then loads it so that the
 * circuit is set up before a test queries it. In kSquare the sides are 100 long, so node k lies at
 * distance 100 times k and a full round is 400.
 */
#include "race/WaypointCircuit.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace {
// A circuit on the given node positions, made live so its set-up runs.
class Route {
public:
    // missing is the index of a node whose object is created but whose list entry stays null; the
    // default -1 matches no index. The builder captures the arguments by reference, so the scene
    // has to be loaded before the constructor returns.
    explicit Route(const std::vector<Vector3>& nodes, int missing = -1) {
        runtime.scenes().Register("R", [&](Scene& scene) {
            Object* container = scene.CreateObject("Path");
            circuit = container->AddComponent<WaypointCircuit>();
            for (size_t i = 0; i < nodes.size(); ++i) {
                std::string name = "n";
                name.append(std::to_string(i));
                Object* node = scene.CreateObject(name, &container->transform());
                node->transform().SetPosition(nodes[i]);
                circuit->waypointList.items.emplace_back(static_cast<int>(i) == missing ? nullptr : node);
            }
        });
        runtime.scenes().LoadSceneNow("R");
    }
    Runtime runtime;
    WaypointCircuit* circuit = nullptr;
};

const std::vector<Vector3> kSquare = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}
}  // namespace

TEST(WaypointCircuit, MeasuresTheClosedRingAlongItsStraightSegments) {
    Route route(kSquare);
    EXPECT_EQ(route.circuit->numPoints, 4);
    // Four nodes give five entries: the last is the full round back to node 0, which is also why
    // points[4] repeats the first node.
    EXPECT_EQ(route.circuit->distances, (std::vector<float>{0, 100, 200, 300, 400}));
    route.circuit->GetRoutePosition(10);
    EXPECT_FLOAT_EQ(route.circuit->Length(), 400);
    ExpectNear(route.circuit->points[4], kSquare[0]);
}

TEST(WaypointCircuit, PassesThroughEveryNodeAndWrapsDistancesIntoTheRing) {
    Route route(kSquare);
    ExpectNear(route.circuit->GetRoutePosition(0), kSquare[0]);
    for (int k = 0; k < 4; ++k) ExpectNear(route.circuit->GetRoutePosition(100.0f * static_cast<float>(k)), kSquare[k]);
    // 450 - 400 = 50, and below, -50 + 400 = 350. A plain remainder would keep the minus sign, so
    // negative distances need a wrap of their own.
    ExpectNear(route.circuit->GetRoutePosition(450), route.circuit->GetRoutePosition(50));
    ExpectNear(route.circuit->GetRoutePosition(-50), route.circuit->GetRoutePosition(350));
}

TEST(WaypointCircuit, TheRoutePointHeadsAlongTheRoute) {
    Route route(kSquare);
    // Halfway along the first side, which runs along +x.
    const RoutePoint p = route.circuit->GetRoutePoint(50);
    EXPECT_NEAR(p.direction.magnitude(), 1, 1e-4f);
    EXPECT_GT(p.direction.x, 0.9f);  // from node 0 toward node 1
}

TEST(WaypointCircuit, CatmullRomIsTheUniformSplineThroughItsMiddlePoints) {
    const Vector3 p0{0, 0, 0}, p1{1, 0, 0}, p2{2, 1, 0}, p3{3, 1, 0};
    ExpectNear(WaypointCircuit::CatmullRom(p0, p1, p2, p3, 0), p1);
    ExpectNear(WaypointCircuit::CatmullRom(p0, p1, p2, p3, 1), p2);
    // Halfway, the spline weighs the points -1, 9, 9, -1 over 16: x = (9 + 18 - 3) / 16 = 1.5 and
    // y = (9 - 1) / 16 = 0.5.
    ExpectNear(WaypointCircuit::CatmullRom(p0, p1, p2, p3, 0.5f), {1.5f, 0.5f, 0});
}

TEST(WaypointCircuit, AMissingNodeLeavesItsEntriesAtZeroAndShortensTheRing) {
    Route route(kSquare, 2);
    // Entries 1 and 2 touch the missing node: both stay zero; the ring keeps 0→1 and 3→0.
    EXPECT_EQ(route.circuit->distances, (std::vector<float>{0, 0, 0, 100, 200}));
}

TEST(WaypointCircuit, ARouteOfOneNodeOrNoneGivesItsStartAndNeverCrashes) {
    Route one({{5, 0, 7}});
    // A single node makes a ring of length zero, so there is nothing to wrap 123 into and no next
    // point to head for.
    ExpectNear(one.circuit->GetRoutePosition(123), {5, 0, 7});
    EXPECT_EQ(one.circuit->GetRoutePoint(0).direction, Vector3::zero());
    Route none({});
    ExpectNear(none.circuit->GetRoutePosition(1), Vector3::zero());
}

TEST(WaypointCircuit, AddingNodesFromChildrenSortsTheirNamesAsText) {
    Runtime runtime;
    WaypointCircuit* circuit = nullptr;
    runtime.scenes().Register("R", [&](Scene& scene) {
        Object* container = scene.CreateObject("Path");
        circuit = container->AddComponent<WaypointCircuit>();
        // As numbers the order would be 002, 9, 10. As text "1" comes before "9", so names need
        // leading zeros to sort by value.
        for (const char* name : {"9", "10", "002"}) scene.CreateObject(name, &container->transform());
        circuit->AddWaypointsFromChildren();
    });
    runtime.scenes().LoadSceneNow("R");
    ASSERT_EQ(circuit->Waypoints().size(), 3u);
    EXPECT_EQ(circuit->Waypoints()[0]->name(), "002");
    EXPECT_EQ(circuit->Waypoints()[1]->name(), "10");
    EXPECT_EQ(circuit->Waypoints()[2]->name(), "9");
}
