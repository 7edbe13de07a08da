#pragma once
#include <array>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

// A 4×4 transform for the renderer, stored column by column (the layout OpenGL takes as is).
// Points are column vectors: (A * B) applied to p is A(B(p)).
//
// View and projection follow the world's left-handed convention: camera space looks along +Z
// with +X right and +Y up on screen, so no axis is flipped between the world and the screen.
// The projections map camera z in [near, far] to normalised depth [-1, 1].
struct Matrix4x4 {
    std::array<float, 16> m{};  // m[column * 4 + row]

    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
        return r;
    }
    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    // Translation × rotation × scale: the object-to-parent matrix of a transform.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s);
    // World-to-camera matrix of a camera at position looking along rotation's forward.
    static Matrix4x4 View(const Vector3& position, const Quaternion& rotation);
    // fovY in degrees (vertical), aspect = width / height.
    static Matrix4x4 Perspective(float fovY, float aspect, float nearPlane, float farPlane);
    // A box of camera space: x in [left, right], y in [bottom, top], z in [near, far].
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    float& operator()(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    float operator()(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    bool operator==(const Matrix4x4&) const = default;

    // Full projective transform of a point (divides by w; a point with w = 0 comes back unchanged).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform of a point (ignores the projective row).
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Rotation and scale only.
    Vector3 MultiplyVector(const Vector3& v) const;

    Matrix4x4 transpose() const;
    // The inverse; the identity for a singular matrix.
    Matrix4x4 inverse() const;
};
