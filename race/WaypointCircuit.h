#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "race/RoutePoint.h"
#include "race/WaypointList.h"

// The closed route of a track: a ring of nodes turned into a smooth curve that can be sampled by
// the distance travelled from node 0. Lives on the race manager's route container.
class WaypointCircuit : public Component {
public:
    WaypointList waypointList;
    std::vector<float> distances;  // n + 1 entries: route length from node 0 to node k; the last closes the ring
    int numPoints = 0;             // n, the number of nodes
    std::vector<Vector3> points;   // n + 1 node positions; entry n repeats node 0
    // Node indices, interpolation parameter and control points of the last lookup.
    int p0n = 0, p1n = 0, p2n = 0, p3n = 0;
    float i = 0;
    Vector3 P0, P1, P2, P3;
    // Editor drawing of the route; the game does not draw it.
    bool showPath = true;
    float pathSmoothness = 100;
    Color pathColor = Color::yellow();

    // Total length of the closed ring; taken from the distance table on first use while 0.
    float Length() const { return length_; }
    void SetLength(float length) { length_ = length; }
    const std::vector<Ref<Object>>& Waypoints() const { return waypointList.items; }

    void Awake() override;
    Vector3 GetRoutePosition(float dist);
    RoutePoint GetRoutePoint(float dist);
    void CachePositionsAndDistances();
    static Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float i);
    // Authoring: the container's direct children sorted by name (as text: "10" before "9").
    void AddWaypointsFromChildren();

private:
    float length_ = 0;
};
