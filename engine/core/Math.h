// Small value types shared by the whole engine: vectors, colours, rectangles and float helpers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fe {

// Provides plain float values that are copied freely and share no state, with most arithmetic
// usable in constant expressions. The vector operators build on one another: compound assignment
// goes through the plain operators, and Distance and Lerp through subtraction. Equality on these
// types is exact, SameBits is stricter still, and Mathf::Approximately is the one comparison with
// a tolerance. Angles are converted by multiplying with the two factors below.
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2        operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2        operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2        operator-() const { return {-x, -y}; }
    constexpr Vector2        operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2        operator/(float s) const { return {x / s, y / s}; }
    Vector2&                 operator+=(Vector2 o) { return *this = *this + o; }
    Vector2&                 operator-=(Vector2 o) { return *this = *this - o; }
    // Compares as floats do: 0 equals -0, and a vector holding a NaN is not equal even to itself.
    constexpr bool           operator==(const Vector2&) const = default;
    float                    Magnitude() const { return std::sqrt(x * x + y * y); }
    static float             Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t is used as given, so values outside 0 to 1 extrapolate: from (0, 0) to (10, 0) at t = 1.5
    // gives (15, 0).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed wherever a Vector3 is expected; it lands on z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3        operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3        operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3        operator-() const { return {-x, -y, -z}; }
    constexpr Vector3        operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3        operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3&                 operator+=(Vector3 o) { return *this = *this + o; }
    Vector3&                 operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool           operator==(const Vector3&) const = default;
    constexpr Vector2        xy() const { return {x, y}; }
    float                    Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float             Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

// Whether two vectors hold the same bits: equal bits are equal numbers, so a cache keyed on a vector
// may trust a match; 0 against -0 (or a NaN) reads as different, which only costs a recomputation.
inline bool SameBits(Vector2 a, Vector2 b) {
    std::uint64_t x, y;
    // Copies x and y together as one 8-byte word, which relies on the two floats lying side by
    // side without padding. memcpy avoids the aliasing trouble of a pointer cast.
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}
inline bool SameBits(const Vector3& a, const Vector3& b) {
    std::uint64_t xy0, xy1;
    std::uint32_t z0, z1;
    // The first 8 bytes of the struct are x and y; z is copied on its own, since a second 8-byte
    // read would run past the 12-byte vector.
    std::memcpy(&xy0, &a, sizeof xy0);
    std::memcpy(&xy1, &b, sizeof xy1);
    std::memcpy(&z0, &a.z, sizeof z0);
    std::memcpy(&z1, &b.z, sizeof z1);
    // XOR leaves a set bit wherever the inputs differ and OR gathers them, so one test covers all
    // three components without a branch for each.
    return ((xy0 ^ xy1) | (z0 ^ z1)) == 0;
}

struct Color {
    // A default colour is opaque white, unlike the vectors, which start at zero.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool         operator==(const Color&) const = default;
    constexpr Color        WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        // Alpha is blended like the other channels and does not weight them: halfway from white to
        // clear is (0.5, 0.5, 0.5, 0.5).
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB, the way colours are written in tables.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        // Each channel is shifted down and masked to 8 bits: 0xFF8000 gives r = 255/255 = 1, g =
        // 128/255, about 0.502, and b = 0. Bits above the lowest 24 are ignored, so alpha comes
        // only from the argument.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
};

struct Rect {
    float          x = 0, y = 0, width = 0, height = 0;
    constexpr bool Contains(Vector2 p) const {
        // All four edges count as inside, so a point on the border shared by two touching
        // rectangles is in both. A negative width or height contains nothing.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool    operator==(const Rect&) const = default;
};

namespace Mathf {
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float LerpUnclamped(float a, float b, float t) {
    // Exact at t = 0, but rounding can miss b at t = 1 when the sizes differ greatly: from 1e8 to
    // 1 the difference rounds to -1e8 and the result is 0.
    return a + (b - a) * t;
}
inline bool Approximately(float a, float b) {
    // The tolerance is absolute up to magnitude 1 and grows with the larger value beyond it: 1000
    // and 1000.005 match, as 0.005 is under about 0.01, while 0 and 0.00002 do not.
    return std::fabs(a - b) <= 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}
}  // namespace Mathf

}  // namespace fe
