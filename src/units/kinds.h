#pragma once

#include <string>
#include <utility>

#include "units/physical.h"

namespace units {

// The kinds of quantity: each fixes a default dimension and answers its own kind query. A kind
// made from any quantity takes its value and unit without a dimension check (a Force made from
// a length is a length), moving the unit's name out of a temporary; the default-constructed
// kind is one SI base unit with an empty name.

class Length : public Physical {
public:
    Length() : Physical(0, 1, 0, "", 1.0) {}
    Length(const Physical& q) : Physical(ValueAndUnit{}, q) {} // NOLINT: kinds convert freely
    Length(Physical&& q) noexcept : Physical(ValueAndUnit{}, std::move(q)) {} // NOLINT
    Length(const Length&) = default;
    Length(Length&&) noexcept = default;
    Length& operator=(const Length&) = default;
    Length& operator=(Length&&) noexcept = default;
    Length& operator=(const Physical& q)
    {
        AssignValueAndUnit(q);
        return *this;
    }
    Length& operator=(Physical&& q) noexcept
    {
        AssignValueAndUnit(std::move(q));
        return *this;
    }

    // Writes feet and inches when `unit` is named "ft-in", otherwise the general text.
    std::string Format(const Physical& unit) const override;
    using Physical::Format;
    const Length* AsLength() const override { return this; }
    // Lengths have no text form of their own.
    virtual std::string FormatOwn() const { return {}; }

protected:
    Length(std::string name, double value) : Physical(0, 1, 0, std::move(name), value) {}
    Length(const Physical& q, bool /*wrap*/) : Physical(q) {}
};

class Area : public Physical {
public:
    Area() : Physical(0, 2, 0, "", 1.0) {}
    Area(const Physical& q) : Physical(ValueAndUnit{}, q) {}                // NOLINT
    Area(Physical&& q) noexcept : Physical(ValueAndUnit{}, std::move(q)) {} // NOLINT
    Area(const Area&) = default;
    Area(Area&&) noexcept = default;
    Area& operator=(const Area&) = default;
    Area& operator=(Area&&) noexcept = default;
    Area& operator=(const Physical& q)
    {
        AssignValueAndUnit(q);
        return *this;
    }
    Area& operator=(Physical&& q) noexcept
    {
        AssignValueAndUnit(std::move(q));
        return *this;
    }
};

class Force : public Physical {
public:
    Force() : Physical(1, 1, -2, "", 1.0) {}
    Force(const Physical& q) : Physical(ValueAndUnit{}, q) {}                // NOLINT
    Force(Physical&& q) noexcept : Physical(ValueAndUnit{}, std::move(q)) {} // NOLINT
    Force(const Force&) = default;
    Force(Force&&) noexcept = default;
    Force& operator=(const Force&) = default;
    Force& operator=(Force&&) noexcept = default;
    Force& operator=(const Physical& q)
    {
        AssignValueAndUnit(q);
        return *this;
    }
    Force& operator=(Physical&& q) noexcept
    {
        AssignValueAndUnit(std::move(q));
        return *this;
    }
    const Force* AsForce() const override { return this; }

protected:
    Force(std::string name, double value) : Physical(1, 1, -2, std::move(name), value) {}
    Force(const Physical& q, bool /*wrap*/) : Physical(q) {}
};

class Moment : public Physical {
public:
    Moment() : Physical(1, 2, -2, "", 1.0) {}
    Moment(const Physical& q) : Physical(ValueAndUnit{}, q) {}                // NOLINT
    Moment(Physical&& q) noexcept : Physical(ValueAndUnit{}, std::move(q)) {} // NOLINT
    Moment(const Moment&) = default;
    Moment(Moment&&) noexcept = default;
    Moment& operator=(const Moment&) = default;
    Moment& operator=(Moment&&) noexcept = default;
    Moment& operator=(const Physical& q)
    {
        AssignValueAndUnit(q);
        return *this;
    }
    Moment& operator=(Physical&& q) noexcept
    {
        AssignValueAndUnit(std::move(q));
        return *this;
    }
    const Moment* AsMoment() const override { return this; }

protected:
    Moment(std::string name, double value) : Physical(1, 2, -2, std::move(name), value) {}
    Moment(const Physical& q, bool /*wrap*/) : Physical(q) {}
};

class Stress : public Physical {
public:
    Stress() : Physical(1, -1, -2, "", 1.0) {}
    Stress(const Physical& q) : Physical(ValueAndUnit{}, q) {}                // NOLINT
    Stress(Physical&& q) noexcept : Physical(ValueAndUnit{}, std::move(q)) {} // NOLINT
    Stress(const Stress&) = default;
    Stress(Stress&&) noexcept = default;
    Stress& operator=(const Stress&) = default;
    Stress& operator=(Stress&&) noexcept = default;
    Stress& operator=(const Physical& q)
    {
        AssignValueAndUnit(q);
        return *this;
    }
    Stress& operator=(Physical&& q) noexcept
    {
        AssignValueAndUnit(std::move(q));
        return *this;
    }
    const Stress* AsStress() const override { return this; }

protected:
    Stress(std::string name, double value) : Physical(1, -1, -2, std::move(name), value) {}
    Stress(const Physical& q, bool /*wrap*/) : Physical(q) {}
};

// Mass per volume by default; Orvane keeps unit weights (force per volume, exponents
// (1, -2, -2)) in it too, and it keeps whatever dimension it is given.
class Density : public Physical {
public:
    Density() : Physical(1, -3, 0, "", 1.0) {}
    Density(const Physical& q) : Physical(ValueAndUnit{}, q) {}                // NOLINT
    Density(Physical&& q) noexcept : Physical(ValueAndUnit{}, std::move(q)) {} // NOLINT
    Density(const Density&) = default;
    Density(Density&&) noexcept = default;
    Density& operator=(const Density&) = default;
    Density& operator=(Density&&) noexcept = default;
    Density& operator=(const Physical& q)
    {
        AssignValueAndUnit(q);
        return *this;
    }
    Density& operator=(Physical&& q) noexcept
    {
        AssignValueAndUnit(std::move(q));
        return *this;
    }

protected:
    // A unit weight: force per volume.
    Density(std::string name, double value) : Physical(1, -2, -2, std::move(name), value) {}
    Density(const Physical& q, bool /*wrap*/) : Physical(q) {}
};

// Dimensionless, in radians. Only the unit names tell an angle from another dimensionless
// quantity.
class Angle : public Physical {
public:
    Angle() : Physical(0, 0, 0, "", 1.0) {}
    Angle(const Physical& q) : Physical(ValueAndUnit{}, q) {}                // NOLINT
    Angle(Physical&& q) noexcept : Physical(ValueAndUnit{}, std::move(q)) {} // NOLINT
    Angle(const Angle&) = default;
    Angle(Angle&&) noexcept = default;
    Angle& operator=(const Angle&) = default;
    Angle& operator=(Angle&&) noexcept = default;
    Angle& operator=(const Physical& q)
    {
        AssignValueAndUnit(q);
        return *this;
    }
    Angle& operator=(Physical&& q) noexcept
    {
        AssignValueAndUnit(std::move(q));
        return *this;
    }

    // By the unit's name: "deg" decimal degrees, "°" degrees with the degree sign, "rad",
    // "brg" a bearing, "azm" an azimuth; any other angle unit degrees, minutes and seconds.
    std::string Format(const Physical& unit) const override;
    using Physical::Format;
    const Angle* AsAngle() const override { return this; }
    // The text of the angle in this unit class's own form; a plain Angle has none.
    virtual std::string FormatOwn() const { return {}; }

protected:
    Angle(std::string name, double value) : Physical(0, 0, 0, std::move(name), value) {}
    Angle(const Physical& q, bool /*wrap*/) : Physical(q) {}
};

// Dimensionless, in degrees Celsius. The scales differ by offsets, so temperatures are
// converted only when written as text, by the name of the target unit.
class Temperature : public Physical {
public:
    Temperature() : Physical(0, 0, 0, "", 1.0) {}
    Temperature(const Physical& q) : Physical(ValueAndUnit{}, q) {}                // NOLINT
    Temperature(Physical&& q) noexcept : Physical(ValueAndUnit{}, std::move(q)) {} // NOLINT
    Temperature(const Temperature&) = default;
    Temperature(Temperature&&) noexcept = default;
    Temperature& operator=(const Temperature&) = default;
    Temperature& operator=(Temperature&&) noexcept = default;
    Temperature& operator=(const Physical& q)
    {
        AssignValueAndUnit(q);
        return *this;
    }
    Temperature& operator=(Physical&& q) noexcept
    {
        AssignValueAndUnit(std::move(q));
        return *this;
    }

    // The reading on the scale named by `unit`, a blank and the unit's name ("293.1500 K").
    // Fixed or scientific notation follows the Celsius value, not the reading.
    std::string Format(const Physical& unit) const override;
    using Physical::Format;
    // The reading on the scale named by the quantity's own name, always in fixed notation.
    virtual std::string FormatOwn() const;

protected:
    Temperature(std::string name, double value) : Physical(0, 0, 0, std::move(name), value) {}
    Temperature(const Physical& q, bool /*wrap*/) : Physical(q) {}
};

} // namespace units
