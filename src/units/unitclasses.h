#pragma once

#include <numbers>
#include <string>

#include "units/kinds.h"

namespace units {

// The unit objects: each default-constructed object is one unit, a quantity whose SI value is
// the size of the unit and whose name is its symbol. A typed number becomes a quantity by
// multiplication (1500 * mm()) and is read back with ValueIn(q, mm()). Made from a quantity,
// a unit object is a copy of it (value, name and text settings) that writes itself in that
// unit's own text form.

// ---- Lengths ----
class m : public Length {
public:
    m() : Length("m", 1.0) {}
    explicit m(const Physical& q) : Length(q, true) {}
};

class mm : public Length {
public:
    mm() : Length("mm", 0.001) {}
    explicit mm(const Physical& q) : Length(q, true) {}
};

class in : public Length {
public:
    in() : Length("in", 0.0254) {}
    explicit in(const Physical& q) : Length(q, true) {}
};

class ft : public Length {
public:
    ft();
    explicit ft(const Physical& q) : Length(q, true) {}
};

// Feet and inches with inch fractions (3' 3 3/8"). As a target unit it only selects that text;
// its value, the size of one foot, serves as a non-zero divisor.
class ft_in : public Length {
public:
    ft_in();
    explicit ft_in(const Physical& q) : Length(q, true) {}

    // The plain number of `unit`s, without any checks.
    std::string Format(const Physical& unit) const override;
    // The feet-and-inches text of the length.
    std::string Format() const override;
};

// ---- Forces ----
class kN : public Force {
public:
    kN() : Force("kN", 1000.0) {}
    explicit kN(const Physical& q) : Force(q, true) {}
};

class lbf : public Force {
public:
    lbf() : Force("lbf", 4.448222) {}
    explicit lbf(const Physical& q) : Force(q, true) {}
};

class kip : public Force {
public:
    kip();
    explicit kip(const Physical& q) : Force(q, true) {}
};

// ---- Moments ----
class kN_m : public Moment {
public:
    kN_m();
    explicit kN_m(const Physical& q) : Moment(q, true) {}
};

class kip_ft : public Moment {
public:
    kip_ft();
    explicit kip_ft(const Physical& q) : Moment(q, true) {}
};

// ---- Stresses ----
class MPa : public Stress {
public:
    MPa() : Stress("MPa", 1.0e6) {}
    explicit MPa(const Physical& q) : Stress(q, true) {}
};

class psi : public Stress {
public:
    psi();
    explicit psi(const Physical& q) : Stress(q, true) {}
};

class ksi : public Stress {
public:
    ksi();
    explicit ksi(const Physical& q) : Stress(q, true) {}
};

// ---- Unit weights (force per volume) ----
class kN_m3 : public Density {
public:
    kN_m3();
    explicit kN_m3(const Physical& q) : Density(q, true) {}
};

// Pounds-force per cubic foot.
class pcf : public Density {
public:
    pcf();
    explicit pcf(const Physical& q) : Density(q, true) {}
};

// ---- Angles ----
class rad : public Angle {
public:
    rad() : Angle("rad", 1.0) {}
    explicit rad(const Physical& q) : Angle(q, true) {}
    // "0.7854 rad"
    std::string FormatOwn() const override;
};

// Degrees: decimal ("45.0000 deg") or, with `decimal` false, degrees, minutes and seconds.
class deg : public Angle {
public:
    bool decimal = true;

    deg() : Angle("deg", std::numbers::pi / 180.0) {}
    explicit deg(const Physical& q) : Angle(q, true) {}
    std::string FormatOwn() const override;

protected:
    deg(std::string name, double value) : Angle(std::move(name), value) {}
};

// Decimal degrees with the degree sign: "45.0000 °".
class degree : public deg {
public:
    degree() : deg("°", std::numbers::pi / 180.0) {}
    explicit degree(const Physical& q) : deg(q) {}
    std::string FormatOwn() const override;
};

// Degrees, minutes and seconds: 30° 30' 45.00".
class dms : public Angle {
public:
    dms() : Angle("dms", std::numbers::pi / 180.0) {}
    explicit dms(const Physical& q) : Angle(q, true) {}
    std::string FormatOwn() const override;
};

// A surveyor's bearing read from an azimuth (clockwise from north): S44° 30' 0.0000"E.
class brg : public Angle {
public:
    brg() : Angle("brg", std::numbers::pi / 180.0) {}
    explicit brg(const Physical& q) : Angle(q, true) {}
    std::string FormatOwn() const override;
};

// An azimuth in [0, 360] degrees: decimal ("270.0000 °") or degrees, minutes and seconds.
class azm : public deg {
public:
    azm() : deg("azm", std::numbers::pi / 180.0) {}
    explicit azm(const Physical& q) : deg(q) {}
    std::string FormatOwn() const override;
};

// ---- Temperatures ----
// A temperature unit object holds the Celsius temperature that reads 1 on its own scale.
class celsius : public Temperature {
public:
    celsius() : Temperature("°C", 1.0) {}
    explicit celsius(const Physical& q) : Temperature(q, true) {}
    std::string FormatOwn() const override;
};

class fahrenheit : public Temperature {
public:
    fahrenheit() : Temperature("°F", (1.0 - 32.0) / 1.8) {}
    explicit fahrenheit(const Physical& q) : Temperature(q, true) {}
    std::string FormatOwn() const override;
};

class kelvin : public Temperature {
public:
    kelvin() : Temperature("K", -272.15) {}
    explicit kelvin(const Physical& q) : Temperature(q, true) {}
    std::string FormatOwn() const override;
};

class rankine : public Temperature {
public:
    rankine() : Temperature("°R", 1.0 / 1.8 - 273.15) {}
    explicit rankine(const Physical& q) : Temperature(q, true) {}
    std::string FormatOwn() const override;
};

} // namespace units
