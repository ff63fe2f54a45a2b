#include "units/unit.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "datatype/tolerance.h"

namespace units {

namespace {

// Default stream notation in the classic locale: six significant digits, no trailing zeros
// (2 gives "2", 0.5 gives "0.5").
std::string ExponentText(double exponent)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << exponent;
    return out.str();
}

} // namespace

TUnit& TUnit::operator*=(const TUnit& other)
{
    massExp += other.massExp;
    lengthExp += other.lengthExp;
    timeExp += other.timeExp;
    rep.name = rep.name + " " + other.rep.name;
    return *this;
}

TUnit& TUnit::operator/=(const TUnit& other)
{
    massExp -= other.massExp;
    lengthExp -= other.lengthExp;
    timeExp -= other.timeExp;
    rep.name = rep.name + " (" + other.rep.name + ")^-1";
    return *this;
}

TUnit& TUnit::Pow(double p)
{
    rep.name = "(" + rep.name + ")^" + ExponentText(p);
    massExp *= p;
    lengthExp *= p;
    timeExp *= p;
    return *this;
}

std::string TUnit::ToString(double zeroTolerance) const
{
    const auto countsAsZero = [zeroTolerance](double exponent) {
        return std::fabs(exponent) < zeroTolerance;
    };
    const bool hasMass = !countsAsZero(massExp);
    const bool hasLength = !countsAsZero(lengthExp);
    const bool hasTime = !countsAsZero(timeExp);
    if (!hasMass && !hasLength && !hasTime) {
        return {};
    }
    // The blank before "m^" and "s^" is written even when nothing precedes it ("[ m^1]").
    std::string text = "[";
    if (hasMass) {
        text += "kg^" + ExponentText(massExp);
    }
    if (hasLength) {
        text += " m^" + ExponentText(lengthExp);
    }
    if (hasTime) {
        text += " s^" + ExponentText(timeExp);
    }
    return text + "]";
}

std::string TUnit::ToString() const
{
    return ToString(datatype::ScalarTolerance::Get());
}

} // namespace units
