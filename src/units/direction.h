#pragma once

#include <cstdint>

namespace units {

// A direction in the plane: an angle in radians, measured clockwise or counter-clockwise from
// one of the four axes. Bearings and rotated text on the canvas are built on it.
struct Direction {
    enum : std::uint8_t { kRadians = 1, kDegrees = 2 };
    enum : std::uint8_t { kClockwise = 1, kCounterClockwise = 2 };
    enum : std::uint8_t { kEast = 1, kNorth = 2, kWest = 3, kSouth = 4 };

    double angle = 0.0;
    std::uint8_t sense = kCounterClockwise;
    std::uint8_t reference = kEast;
    std::uint8_t valid = 0;

    Direction() = default;
    // `unitFlag` 1 reads `value` as radians, anything else as degrees.
    Direction(double value, std::uint8_t unitFlag, std::uint8_t sense, std::uint8_t reference);

    // Angles of the same sense add, of opposite senses subtract; the result is normalised.
    Direction operator+(const Direction& d) const;
    Direction operator-(const Direction& d) const;
    friend bool operator<(const Direction& a, const Direction& b) { return a.angle < b.angle; }
    friend bool operator>(const Direction& a, const Direction& b) { return a.angle > b.angle; }

    // Brings the angle into [0, 2 pi).
    Direction& Normalize();
    // 1 to 4 for the quadrant (counter-clockwise from +x) the direction points into, 0 when it
    // lies on an axis.
    int Quadrant() const;
    // The axis the direction lies on: 1 +x (east), 2 +y (north), 3 -x (west), 4 -y (south);
    // 0 when it lies on none.
    int Axis() const;
};

} // namespace units
