#include "units/direction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "datatype/scalar.h"

namespace units {

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr double kQuarter = std::numbers::pi / 2.0;
// A direction within this fraction of a quarter turn of an axis lies on it.
constexpr double kOnAxisQuarters = 1e-6;
// The looser test, in radians, that tells which axis.
constexpr double kAxisRadians = 1e-5;
// A negative angle closer to zero than this, in radians, is taken as zero.
constexpr double kZeroRadians = 1e-7;

// The angle counter-clockwise from +x, in [0, 2 pi).
double CounterClockwiseFromEast(const Direction& d)
{
    double angle = d.sense == Direction::kClockwise ? kTurn - d.angle : d.angle;
    switch (d.reference) {
    case Direction::kNorth: angle += kQuarter; break;
    case Direction::kWest: angle += std::numbers::pi; break;
    case Direction::kSouth: angle += 3.0 * kQuarter; break;
    default: break;
    }
    Direction turned;
    turned.angle = angle;
    return turned.Normalize().angle;
}

} // namespace

Direction::Direction(double value, std::uint8_t unitFlag, std::uint8_t sense,
                     std::uint8_t reference)
    : angle(unitFlag == kRadians ? value : value * std::numbers::pi / 180.0), sense(sense),
      reference(reference), valid(1)
{
}

Direction Direction::operator+(const Direction& d) const
{
    Direction result = *this;
    result.angle = sense == d.sense ? angle + d.angle : angle - d.angle;
    result.Normalize();
    return result;
}

Direction Direction::operator-(const Direction& d) const
{
    Direction result = *this;
    result.angle = sense == d.sense ? angle - d.angle : angle + d.angle;
    result.Normalize();
    return result;
}

Direction& Direction::Normalize()
{
    if (!std::isfinite(angle)) {
        return *this;
    }
    // fmod is exact at any magnitude; subtracting turns counted by a division is not, and left
    // 1e300 radians far outside one turn.
    angle = std::fmod(angle, kTurn);
    if (angle < 0.0) {
        angle = datatype::GScalar<double>(angle).Equals(0.0, kZeroRadians) ? 0.0 : angle + kTurn;
    }
    if (angle >= kTurn) {
        angle = 0.0; // a negative angle of a few ulps rounded up to a whole turn
    }
    angle += 0.0; // -0 becomes 0
    return *this;
}

int Direction::Quadrant() const
{
    const double a = CounterClockwiseFromEast(*this);
    double quarters = 0.0;
    if (std::modf(a / kQuarter, &quarters) < kOnAxisQuarters) {
        return 0;
    }
    if (a < kQuarter) {
        return 1;
    }
    if (a < std::numbers::pi) {
        return 2;
    }
    if (a < 3.0 * kQuarter) {
        return 3;
    }
    return 4;
}

int Direction::Axis() const
{
    // Within the tolerance on either side of a multiple of a quarter turn.
    const double remainder = std::fmod(std::fabs(angle), kQuarter);
    if (std::min(remainder, kQuarter - remainder) > kAxisRadians) {
        return 0;
    }
    const double a = CounterClockwiseFromEast(*this);
    if (std::fabs(a - kQuarter) < kAxisRadians) {
        return kNorth;
    }
    if (std::fabs(a - std::numbers::pi) < kAxisRadians) {
        return kWest;
    }
    if (std::fabs(a - 3.0 * kQuarter) < kAxisRadians) {
        return kSouth;
    }
    return kEast;
}

} // namespace units
