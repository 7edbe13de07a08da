#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "race/Korvani_RaceManager.h"
#include "tests/scenes/PlayFixture.h"

namespace {
class RespawnTest : public PlayFixture {
protected:
    // Height of a point over the road right below it (a large negative when there is none).
    static float OverTheRoad(const Vector3& p) {
        RaycastHit hit;
        if (!Physics::Raycast(p + Vector3{0, 3, 0}, Vector3::down(), 10, 1u << Layers::Road, hit)) return -100;
        return p.y - hit.point.y;
    }
};
}  // namespace

// The player's rickshaw is respawned at route nodes on a straight and in bends of the first
// track: it comes down gently, upright, facing the way round, and stands on the road as it did
// on the grid.
TEST_F(RespawnTest, ARespawnedRickshawLandsGentlyUprightAtTheNodesHeading) {
    StartRacing();
    Object& player = *scene().FindWithTag("Player");
    Rigidbody& body = *player.GetComponent<Rigidbody>();
    const float onTheGrid = OverTheRoad(player.transform().position());
    const std::vector<Transform*> nodes = Named("Path").transform().children();
    ASSERT_GT(nodes.size(), 40u);

    // Every fifth node: the way round points every way on a lap.
    for (size_t n = 0; n < nodes.size(); n += 5) {
        Object& node = nodes[n]->gameObject();
        const Vector3 next = nodes[(n + 1) % nodes.size()]->position();
        const Vector3 way{next.x - node.transform().position().x, 0, next.z - node.transform().position().z};
        manager().RespawnRacer(&player, &node, 3);
        float fastestDown = 0, lowest = 100;
        for (int i = 0; i < 100; ++i) {
            Frame();
            fastestDown = std::max(fastestDown, -body.velocity().y);
            lowest = std::min(lowest, OverTheRoad(player.transform().position()));
        }
        const Vector3 forward = player.transform().forward();
        const float heading = Vector3::Angle(Vector3{forward.x, 0, forward.z}, way);
        EXPECT_LT(fastestDown, 3) << "node " << n << ": m/s down on landing";
        EXPECT_GT(lowest, onTheGrid - 0.15f) << "node " << n << ": sank into the road";
        EXPECT_NEAR(OverTheRoad(player.transform().position()), onTheGrid, 0.1f) << "node " << n;
        EXPECT_GT(Vector3::Dot(player.transform().up(), Vector3::up()), 0.98f) << "node " << n;
        EXPECT_LT(heading, 5) << "node " << n << ": degrees off the way round";
        EXPECT_LT(body.velocity().magnitude(), 1) << "node " << n;
        const Vector3 off = player.transform().position() - node.transform().position();
        EXPECT_LT(Vector3(off.x, 0, off.z).magnitude(), 0.5f) << "node " << n << ": metres from the node";
    }
}
