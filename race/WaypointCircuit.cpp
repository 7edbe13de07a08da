/*
 * Answers "where is the route after this many metres" for a closed ring of nodes. Node positions
 * and running distances are tabulated once, then each lookup wraps the distance, finds the segment
 * holding it and blends four neighbouring nodes into a curve. The tables are not refreshed when
 * nodes move, and a lookup overwrites the index and control point members.
 */
#include "race/WaypointCircuit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"

void WaypointCircuit::Awake() {
    waypointList.circuit = this;
    if (waypointList.items.size() > 1)
        CachePositionsAndDistances();
    else
        Log::Warning("The route of '" + gameObject().name() + "' has fewer than two nodes; racers stay at its start");
    numPoints = static_cast<int>(waypointList.items.size());
}

// Four nodes on a square with 10 m sides give distances 0, 10, 20, 30, 40, with points[4] equal to
// points[0]. At least one node is required, because the indices are taken modulo n.
void WaypointCircuit::CachePositionsAndDistances() {
    const size_t n = waypointList.items.size();
    points.assign(n + 1, Vector3::zero());
    distances.assign(n + 1, 0.0f);
    float accumulated = 0;
    for (size_t k = 0; k <= n; ++k) {
        const Object* a = waypointList.items[k % n].get();
        const Object* b = waypointList.items[(k + 1) % n].get();
        if (!a || !b) continue;  // a missing node leaves its entries at zero
        const Vector3 pa = a->transform().position();
        points[k] = pa;
        distances[k] = accumulated;
        accumulated += Vector3::Distance(pa, b->transform().position());
    }
}

Vector3 WaypointCircuit::GetRoutePosition(float dist) {
    const int n = numPoints;
    // Too few nodes for a curve: everything lies on the only node there is.
    if (n < 2 || static_cast<int>(distances.size()) != n + 1) {
        const Object* only = waypointList.items.empty() ? nullptr : waypointList.items[0].get();
        return only ? only->transform().position() : Vector3::zero();
    }
    // The length is read from the table only while it is 0, so after rebuilding the table for a
    // changed ring, SetLength(0) is needed to pick up the new total.
    if (length_ == 0) length_ = distances[static_cast<size_t>(n)];
    if (length_ <= 0) return points[0];
    dist = MathUtil::Repeat(dist, length_);
    int point = 0;
    while (point < n && distances[static_cast<size_t>(point)] < dist) ++point;
    // On that square, 25 m stops the search at node 3: the segment runs from node 2 to 3, i is
    // 0.5, and the outer nodes are 1 and 0.
    p1n = (point - 1 + n) % n;
    p2n = point;
    i = MathUtil::InverseLerp(distances[static_cast<size_t>(p1n)], distances[static_cast<size_t>(p2n)], dist);
    p0n = (point - 2 + n) % n;
    p3n = (point + 1) % n;
    // Wrapped only after the interpolation, since the closing segment needs entry n, the full
    // length, where entry 0 would give 0.
    p2n = p2n % n;
    P0 = points[static_cast<size_t>(p0n)];
    P1 = points[static_cast<size_t>(p1n)];
    P2 = points[static_cast<size_t>(p2n)];
    P3 = points[static_cast<size_t>(p3n)];
    return CatmullRom(P0, P1, P2, P3, i);
}

RoutePoint WaypointCircuit::GetRoutePoint(float dist) {
    const Vector3 position = GetRoutePosition(dist);
    // The direction is the chord to a spot 0.1 further on; wrapping makes this work across the end
    // of the ring too.
    const Vector3 ahead = GetRoutePosition(dist + 0.1f);
    return {position, (ahead - position).normalized()};
}

Vector3 WaypointCircuit::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float i) {
    // Yields p1 at i = 0 and p2 at i = 1; p0 and p3 only bend the curve between them.
    return 0.5f * (2.0f * p1 + (p2 - p0) * i + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (i * i) +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * (i * i * i));
}

void WaypointCircuit::AddWaypointsFromChildren() {
    std::vector<Transform*> children = transform().children();
    std::stable_sort(children.begin(), children.end(),
                     [](const Transform* a, const Transform* b) { return a->gameObject().name() < b->gameObject().name(); });
    waypointList.items.clear();
    for (Transform* child : children) waypointList.items.emplace_back(&child->gameObject());
}
