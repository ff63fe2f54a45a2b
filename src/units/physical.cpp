#include "units/physical.h"

#include <cassert>
#include <cmath>
#include <numeric>
#include <string>

#include "datatype/tolerance.h"
#include "units/kinds.h"
#include "units/numbertext.h"
#include "units/textchecks.h"
#include "units/unitclasses.h"

namespace units {

namespace {

// A target unit this close to zero cannot divide.
constexpr double kZeroUnit = 1e-20;

void RequireSameDimension(const Physical& a, const Physical& b)
{
    if (a.GetUnit() != b.GetUnit()) {
        throw InconsistentUnits();
    }
}

// A kind made from `q` that keeps q's text settings too, so the kind writes q as q would.
template <typename Kind> Kind WithSettingsOf(const Physical& q)
{
    Kind kind(q);
    kind.SetPrecision(q.GetPrecision());
    kind.SetSciThreshold(q.GetSciThreshold());
    kind.SetFractionDenominator(q.GetFractionDenominator());
    return kind;
}

} // namespace

bool IsAngleName(const std::string& name)
{
    return name == "rad" || name == "deg" || name == "dms" || name == "brg" || name == "°" ||
           name == "azm";
}

bool IsTemperatureName(const std::string& name)
{
    return name == "°C" || name == "°F" || name == "°R" || name == "K";
}

// Both kinds are dimensionless, so only the names tell an angle from a temperature.
void CheckTextTarget(const Physical& q, const Physical& unit)
{
    RequireSameDimension(q, unit);
    const bool angleAndTemperature =
        (IsAngleName(q.GetName()) && IsTemperatureName(unit.GetName())) ||
        (IsTemperatureName(q.GetName()) && IsAngleName(unit.GetName()));
    if (angleAndTemperature) {
        throw InconsistentUnits();
    }
    if (std::fabs(unit.GetValue()) <= kZeroUnit) {
        throw MathError();
    }
}

Physical::Physical(double massExp, double lengthExp, double timeExp, std::string name, double value)
    : value(value), unit(massExp, lengthExp, timeExp)
{
    unit.SetName(std::move(name));
}

std::string Physical::Format(const Physical& target) const
{
    CheckTextTarget(*this, target);
    if (IsAngleName(GetName()) && IsAngleName(target.GetName())) {
        return WithSettingsOf<Angle>(*this).Angle::Format(target);
    }
    if (target.GetName() == "ft-in") {
        return FormatFeetInches();
    }
    if (IsTemperatureName(GetName()) && IsTemperatureName(target.GetName())) {
        return WithSettingsOf<Temperature>(*this).Temperature::Format(target);
    }
    return FormatNumberIn(target);
}

std::string Physical::FormatNumberIn(const Physical& target) const
{
    return FormatNumber(value / target.GetValue(), precision, sciThreshold, kTextTolerance) + " " +
           target.GetName();
}

std::string Physical::Format() const
{
    std::string suffix;
    if (IsAngleName(GetName())) {
        suffix = "rad";
    } else if (IsTemperatureName(GetName())) {
        suffix = "°C";
    } else {
        suffix = unit.ToString(kSiTextTolerance);
    }
    return FormatNumber(value, precision, sciThreshold, kSiTextTolerance) + " " + suffix;
}

std::string Physical::FormatFeetInches() const
{
    if (!std::isfinite(value)) {
        return FormatNumber(value / ft().GetValue(), precision, sciThreshold, kTextTolerance) + "'";
    }
    // Whole feet, whole inches and the nearest 1/D inch, each carrying the sign of the length.
    const int denominatorSetting = fractionDenominator;
    double feet = 0.0;
    const double feetFraction = std::modf(value / ft().GetValue(), &feet);
    double inches = 0.0;
    const double inchFraction = std::modf(feetFraction * 12.0, &inches);

    // Without a positive denominator there are no fractions to write.
    int denominator = denominatorSetting > 0 ? denominatorSetting : 1;
    int numerator = denominatorSetting > 0 ? static_cast<int>(denominator * inchFraction + 0.5) : 0;
    if (denominatorSetting > 0 && numerator == denominator) {
        numerator = 0;
        inches += 1.0;
    }
    if (inches == 12.0) {
        feet += 1.0;
        inches = 0.0;
    }
    // Lowest terms: 6/16 becomes 3/8, 8/16 becomes 1/2 (by their greatest common divisor, in
    // a few steps whatever the denominator).
    if (numerator > 1) {
        const int divisor = std::gcd(numerator, denominator);
        numerator /= divisor;
        denominator /= divisor;
    }
    // Negative lengths lose their fraction: a negative numerator never reaches the text.
    if (denominatorSetting > 0 && 1.0 / denominatorSetting > double(numerator) / denominator) {
        numerator = 0;
    }

    const bool hasFeet = !(std::fabs(feet) < kTextTolerance);
    const bool hasInches = !(std::fabs(inches) < kTextTolerance);
    const auto whole = [](double x) { return FormatFixed(x, 0); };
    const std::string fraction =
        numerator > 0 ? std::to_string(numerator) + "/" + std::to_string(denominator) : "";

    std::string text;
    if (hasFeet) {
        text = whole(feet) + "' " + (hasInches ? whole(inches) : "0");
        return text + (fraction.empty() ? "\"" : " " + fraction + "\"");
    }
    if (hasInches) {
        text = "0' " + whole(inches);
        return text + (fraction.empty() ? "\"" : " " + fraction + "\"");
    }
    return fraction.empty() ? "0' 0\"" : fraction + "\"";
}

Physical& Physical::operator+=(const Physical& r)
{
    RequireSameDimension(*this, r);
    value += r.value;
    return *this;
}

Physical& Physical::operator-=(const Physical& r)
{
    RequireSameDimension(*this, r);
    value -= r.value;
    return *this;
}

Physical& Physical::operator*=(double d)
{
    value *= d;
    return *this;
}

Physical& Physical::operator/=(double d)
{
    value /= d;
    return *this;
}

Physical& Physical::operator*=(const Physical& r)
{
    value *= r.value;
    unit *= r.unit;
    return *this;
}

Physical& Physical::operator/=(const Physical& r)
{
    value /= r.value;
    unit /= r.unit;
    return *this;
}

Physical& Physical::Pow(double p)
{
    value = std::pow(value, p);
    unit.Pow(p);
    return *this;
}

bool Physical::Equals(const Physical& r, double tolerance) const
{
    return std::fabs(value - r.value) < tolerance && unit == r.unit;
}

bool Physical::operator==(const Physical& r) const
{
    return Equals(r, datatype::ScalarTolerance::Get());
}

Physical operator+(Physical a, const Physical& b)
{
    a += b;
    return a;
}

Physical operator-(Physical lhs, const Physical& rhs)
{
    assert(lhs.GetUnit() == rhs.GetUnit());
    lhs -= rhs;
    return lhs;
}

Physical operator*(double d, Physical q)
{
    q *= d;
    return q;
}

Physical operator*(Physical q, double d)
{
    q *= d;
    return q;
}

Physical operator/(Physical q, double d)
{
    q /= d;
    return q;
}

Physical operator*(Physical a, const Physical& b)
{
    a *= b;
    return a;
}

Physical operator/(Physical a, const Physical& b)
{
    a /= b;
    return a;
}

Physical Pow(Physical q, int n)
{
    q.Pow(n);
    return q;
}

Physical Sqrt(Physical q)
{
    q.Sqrt();
    return q;
}

bool operator<(const Physical& a, const Physical& b)
{
    RequireSameDimension(a, b);
    return a.GetValue() < b.GetValue();
}

bool operator>(const Physical& a, const Physical& b)
{
    RequireSameDimension(a, b);
    return a.GetValue() > b.GetValue();
}

double ValueIn(const Physical& q, const Physical& unit)
{
    RequireSameDimension(q, unit);
    return q.GetValue() / unit.GetValue();
}

} // namespace units
