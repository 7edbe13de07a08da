/*
 * Stores vehicle samples as scaled integers in fixed-size blocks and turns them back into floats
 * on reading. Writing and reading use the same scale for each field, so a change to one side must
 * be matched on the other. Samples are only appended, which keeps every block but the last full
 * and lets an index be split by plain division.
 */
#include "race/VehicleStateTrack.h"

#include <algorithm>
#include <cmath>

namespace {
// Values beyond the range saturate instead of wrapping round: 400 m/s at scale 100 gives 40000, is
// stored as 32767 and reads back as 327.67.
std::int16_t ToInt16(float value, float scale) {
    return static_cast<std::int16_t>(std::clamp(std::lround(value * scale), -32767L, 32767L));
}
// An input of 0.5 becomes 63.5, is stored as 64 and reads back as about 0.504.
std::int8_t ToInt8(float value) {
    return static_cast<std::int8_t>(std::clamp(std::lround(value * 127.0f), -127L, 127L));
}
}  // namespace

void VehicleStateTrack::push_back(const VehicleState& s) {
    if (blocks_.empty() || blocks_.back().size() == kBlockSamples) blocks_.emplace_back();
    std::vector<Packed>& block = blocks_.back();
    // A copied list holds its blocks tight; the block being filled gets its full size once.
    if (block.capacity() < kBlockSamples) block.reserve(kBlockSamples);

    // q and -q are the same rotation; a positive w keeps the sign out of the rounding.
    const float sign = s.Rotation.w < 0 ? -1.0f : 1.0f;
    Packed p{};
    p.position[0] = s.Position.x;
    p.position[1] = s.Position.y;
    p.position[2] = s.Position.z;
    p.rotation[0] = ToInt16(sign * s.Rotation.x, 32767.0f);
    p.rotation[1] = ToInt16(sign * s.Rotation.y, 32767.0f);
    p.rotation[2] = ToInt16(sign * s.Rotation.z, 32767.0f);
    p.rotation[3] = ToInt16(sign * s.Rotation.w, 32767.0f);
    p.velocity[0] = ToInt16(s.Velocity.x, 100.0f);
    p.velocity[1] = ToInt16(s.Velocity.y, 100.0f);
    p.velocity[2] = ToInt16(s.Velocity.z, 100.0f);
    p.angularVelocity[0] = ToInt16(s.AngularVelocity.x, 1000.0f);
    p.angularVelocity[1] = ToInt16(s.AngularVelocity.y, 1000.0f);
    p.angularVelocity[2] = ToInt16(s.AngularVelocity.z, 1000.0f);
    p.inputs[0] = ToInt8(s.Throttle);
    p.inputs[1] = ToInt8(s.Brake);
    p.inputs[2] = ToInt8(s.Handbrake);
    p.inputs[3] = ToInt8(s.Steer);
    block.push_back(p);
    ++size_;
}

VehicleState VehicleStateTrack::operator[](std::size_t index) const {
    // Sample 600 is in block 2, slot 88 (600 - 2 × 256). The index is not checked and must be
    // below size().
    const Packed& p = blocks_[index / kBlockSamples][index % kBlockSamples];
    VehicleState s;
    s.Position = Vector3(p.position[0], p.position[1], p.position[2]);
    // Rounding each component leaves the length slightly off 1, so it is normalized again. The
    // result may be the negated form of the quaternion recorded, which is the same rotation.
    s.Rotation = Quaternion(p.rotation[0] / 32767.0f, p.rotation[1] / 32767.0f, p.rotation[2] / 32767.0f,
                            p.rotation[3] / 32767.0f)
                     .normalized();
    s.Velocity = Vector3(p.velocity[0] / 100.0f, p.velocity[1] / 100.0f, p.velocity[2] / 100.0f);
    s.AngularVelocity =
        Vector3(p.angularVelocity[0] / 1000.0f, p.angularVelocity[1] / 1000.0f, p.angularVelocity[2] / 1000.0f);
    s.Throttle = p.inputs[0] / 127.0f;
    s.Brake = p.inputs[1] / 127.0f;
    s.Handbrake = p.inputs[2] / 127.0f;
    s.Steer = p.inputs[3] / 127.0f;
    return s;
}

void VehicleStateTrack::clear() {
    blocks_.clear();
    size_ = 0;
}

std::size_t VehicleStateTrack::capacityBytes() const {
    // Counts the table of block headers and the samples' storage; a block reserved in full adds
    // 256 × 36 = 9216 bytes.
    std::size_t bytes = sizeof(*this) + blocks_.capacity() * sizeof(std::vector<Packed>);
    for (const std::vector<Packed>& block : blocks_) bytes += block.capacity() * sizeof(Packed);
    return bytes;
}
