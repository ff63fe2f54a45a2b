#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "units/errors.h"
#include "units/unit.h"

namespace units {

class Length;
class Force;
class Stress;
class Moment;
class Angle;

// A dimensioned quantity: its magnitude in SI base units (newtons, pascals, radians, degrees
// Celsius), its dimension and unit name, and the settings used when it is written as text.
// Arithmetic checks dimensions, never names; a mismatch throws InconsistentUnits before any
// field changes. Quantities are values: copied, moved, passed and returned by value. Writing a
// quantity as text changes no state: no tolerance, locale or precision is left behind.
class Physical {
public:
    Physical(double massExp, double lengthExp, double timeExp, std::string name, double value);
    Physical(const Physical&) = default;
    Physical(Physical&&) noexcept = default;
    Physical& operator=(const Physical&) = default;
    Physical& operator=(Physical&&) noexcept = default;
    virtual ~Physical() = default;

    // Text of the quantity expressed in `unit`: the number of units, a blank and the unit's
    // name ("1500.0000 mm"). No magnitude but zero is written as zero. Throws InconsistentUnits
    // for another dimension and MathError for a unit whose value is zero.
    virtual std::string Format(const Physical& unit) const;
    // Text of the SI value with its dimension ("4.0000e+03 [kg^1 m^1 s^-2]"). Values and
    // exponents below 1e-20 are written as zero.
    virtual std::string Format() const;

    // Kind queries: this object when it is of that kind (or one of its unit classes), else null.
    virtual const Length* AsLength() const { return nullptr; }
    virtual const Force* AsForce() const { return nullptr; }
    virtual const Stress* AsStress() const { return nullptr; }
    virtual const Moment* AsMoment() const { return nullptr; }
    virtual const Angle* AsAngle() const { return nullptr; }

    const double& GetValue() const { return value; }
    const TUnit& GetUnit() const { return unit; }
    const std::string& GetName() const { return unit.GetName(); }

    std::int32_t GetPrecision() const { return precision; }
    void SetPrecision(std::int32_t digits) { precision = digits; }
    std::int32_t GetSciThreshold() const { return sciThreshold; }
    void SetSciThreshold(std::int32_t threshold) { sciThreshold = threshold; }
    std::int32_t GetFractionDenominator() const { return fractionDenominator; }
    void SetFractionDenominator(std::int32_t denominator) { fractionDenominator = denominator; }

    Physical& operator+=(const Physical& r);
    Physical& operator-=(const Physical& r);
    Physical& operator*=(double d);
    Physical& operator/=(double d);
    Physical& operator*=(const Physical& r);
    Physical& operator/=(const Physical& r);
    Physical& Pow(double p);
    Physical& Sqrt() { return Pow(0.5); }

    // Equal dimensions and SI values less than `tolerance` apart.
    bool Equals(const Physical& r, double tolerance) const;
    // Equals with the process-wide scalar tolerance, which text never changes.
    bool operator==(const Physical& r) const;
    bool operator!=(const Physical& r) const { return !(*this == r); }

protected:
    // The kinds build from any quantity by taking its value and unit (no dimension check) and
    // keeping their own text settings; the unit classes wrap a quantity whole, settings too.
    struct ValueAndUnit {};
    Physical(ValueAndUnit, const Physical& q) : value(q.value), unit(q.unit) {}
    Physical(ValueAndUnit, Physical&& q) noexcept : value(q.value), unit(std::move(q.unit)) {}
    void AssignValueAndUnit(const Physical& q)
    {
        value = q.value;
        unit = q.unit;
    }
    void AssignValueAndUnit(Physical&& q) noexcept
    {
        value = q.value;
        unit = std::move(q.unit);
    }

    // The text of this quantity in `unit` by the general rule, without the angle, temperature
    // and feet-inches forms: the number of units, a blank and the unit's name.
    std::string FormatNumberIn(const Physical& unit) const;
    // The feet-and-inches text of this quantity's value read as a length.
    std::string FormatFeetInches() const;

private:
    double value = 0.0;
    TUnit unit;
    std::int32_t precision = 4;
    std::int32_t sciThreshold = 4;
    std::int32_t fractionDenominator = 16;
};

Physical operator+(Physical a, const Physical& b);
Physical operator-(Physical lhs, const Physical& rhs);
Physical operator*(double d, Physical q);
Physical operator*(Physical q, double d);
Physical operator/(Physical q, double d);
Physical operator*(Physical a, const Physical& b);
Physical operator/(Physical a, const Physical& b);
Physical Pow(Physical q, int n);
Physical Sqrt(Physical q);
// Exact comparisons of the SI values; InconsistentUnits for different dimensions.
bool operator<(const Physical& a, const Physical& b);
bool operator>(const Physical& a, const Physical& b);

// The number of `unit`s in q (with mm, a length of 1.5 m gives 1500). InconsistentUnits when
// the dimensions differ.
double ValueIn(const Physical& q, const Physical& unit);

// The names that make a dimensionless unit an angle ("rad", "deg", "dms", "brg", "°", "azm")
// or a temperature ("°C", "°F", "°R", "K"). The text routines know a unit by its name alone.
bool IsAngleName(const std::string& name);
bool IsTemperatureName(const std::string& name);

} // namespace units
