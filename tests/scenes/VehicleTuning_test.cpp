/*
 * Walks the garage and opponent catalogues and demands that the tuning numbers a race depends on
 * are filled in. Each check carries the vehicle's name, and because the checks are non-fatal, one
 * run lists all the gaps it finds instead of stopping at the first.
 */
#include <gtest/gtest.h>

#include "content/GarageCatalogue.h"
#include "content/OpponentCatalogue.h"

namespace {
void ExpectSolid(const Vector3& size, const std::string& vehicle) {
    EXPECT_GT(size.x, 0) << vehicle;
    EXPECT_GT(size.y, 0) << vehicle;
    EXPECT_GT(size.z, 0) << vehicle;
}
}  // namespace

// A field the content forgot stays 0, and a vehicle without mass, wheels or power cannot race.
TEST(VehicleTuning, EveryVehicleOfTheGarageAndTheFieldHasABodyWheelsAndPower) {
    for (const GarageVehicle& v : GarageCatalogue::Vehicles()) {
        const RickshawTuning& t = v.tuning;
        EXPECT_GT(t.mass, 0) << v.name;
        ExpectSolid(t.bodySize, v.name);
        // Compares the axles with each other instead of with zero, as only their order matters
        // here. Two forgotten fields, 0 and 0, still fail because the comparison is strict.
        EXPECT_GT(t.frontAxleZ, t.rearAxleZ) << v.name;
        EXPECT_GT(t.frontHalfGap, 0) << v.name;
        // Also rules out an unset rear track, since the front gap was just required to exceed 0.
        EXPECT_GT(t.rearHalfTrack, t.frontHalfGap) << v.name;
        EXPECT_GT(t.wheelTop, 0) << v.name;
        EXPECT_GT(t.forwardExtremumValue, 0) << v.name;
        EXPECT_GT(t.sidewaysExtremumValue, 0) << v.name;
        EXPECT_GT(t.wheelSetting.Radius, 0) << v.name;
        EXPECT_GT(t.carSetting.carPower, 0) << v.name;
        EXPECT_GT(t.carSetting.brakePower, 0) << v.name;
        EXPECT_GT(t.carSetting.LimitForwardSpeed, 0) << v.name;
        EXPECT_GT(t.carSetting.maxSteerAngle, 0) << v.name;
        EXPECT_EQ(t.carSetting.hitGround.size(), 3u) << v.name << ": the road, the verge and the terrain's dirt";
    }
    // With no opponents the loop below would pass without checking anything.
    ASSERT_FALSE(OpponentCatalogue::Opponents().empty());
    for (const OpponentVehicle& o : OpponentCatalogue::Opponents()) {
        const CarTuning& t = o.tuning;
        EXPECT_GT(t.mass, 0) << o.vehicle;
        ExpectSolid(t.bodySize, o.vehicle);
        EXPECT_GT(t.wheelRadius, 0) << o.vehicle;
        EXPECT_GT(t.track, 0) << o.vehicle;
        EXPECT_GT(t.wheelbase, 0) << o.vehicle;
        EXPECT_GT(t.suspensionDistance, 0) << o.vehicle;
        EXPECT_GT(t.topSpeed, 0) << o.vehicle;
        EXPECT_GT(t.engineTorque, 0) << o.vehicle;
        EXPECT_GT(t.brakeTorque, 0) << o.vehicle;
        EXPECT_GT(t.maxSteerAngle, 0) << o.vehicle;
        EXPECT_GT(t.steerSensitivity, 0) << o.vehicle;
    }
}
