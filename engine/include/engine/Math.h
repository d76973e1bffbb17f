/*
 * Does float arithmetic on 2D vectors passed by value, with the compound assignments built on the
 * plain operators. Rotate converts its angle through kDegToRad because std::cos and std::sin take
 * radians.
 */
#pragma once
// Small value types of the 2D world: vectors in world units, angles in degrees.

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  Vec2& operator*=(float s) { return *this = *this * s; }
  // Compares components exactly, with no tolerance, so results that differ by rounding are
  // unequal.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  // Skips the square root; compare it with a squared distance.
  constexpr float LengthSquared() const { return x * x + y * y; }
  Vec2 Normalized() const {
    const float len = Length();
    // A length of 1e-6 or less gives the zero vector instead of dividing by almost nothing; (3, 4)
    // has length 5 and gives (0.6, 0.8).
    return len > 1e-6f ? *this / len : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// Rotates v counter-clockwise by the angle in degrees.
inline Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * kDegToRad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  // Both components need the original v.x and v.y; (1, 0) turned by 90 gives about (0, 1).
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine
