#include <cmath>
#include <string>

#include "units/kinds.h"
#include "units/numbertext.h"
#include "units/textchecks.h"
#include "units/unitclasses.h"

namespace units {

namespace {

constexpr double kAbsoluteZeroC = 273.15;
constexpr double kFahrenheitPerCelsius = 1.8;
constexpr double kFahrenheitAtZeroC = 32.0;

std::string ReadingText(double reading, const Physical& temperature)
{
    return FormatFixed(reading, temperature.GetPrecision()) + " " + temperature.GetName();
}

} // namespace

std::string Temperature::Format(const Physical& unit) const
{
    CheckTextTarget(*this, unit);
    // A temperature unit object holds the Celsius temperature that reads 1 on its scale, so
    // each reading is a ratio of the same affine map applied to both.
    const double c = GetValue();
    const double u = unit.GetValue();
    const std::string& name = unit.GetName();
    double reading = 0.0;
    if (name == "°C") {
        reading = c;
    } else if (name == "°R") {
        reading = ((c + kAbsoluteZeroC) * kFahrenheitPerCelsius) /
                  ((u + kAbsoluteZeroC) * kFahrenheitPerCelsius);
    } else if (name == "K") {
        reading = (c + kAbsoluteZeroC) / (u + kAbsoluteZeroC);
    } else {
        reading = (c * kFahrenheitPerCelsius + kFahrenheitAtZeroC) /
                  (u * kFahrenheitPerCelsius + kFahrenheitAtZeroC);
    }

    // The notation follows the Celsius value, so one temperature reads alike on every scale.
    const bool fixed = DecimalSize(c, kTextTolerance) < GetSciThreshold();
    return (fixed ? FormatFixed(reading, GetPrecision())
                  : FormatScientific(reading, GetPrecision())) +
           " " + name;
}

std::string Temperature::FormatOwn() const
{
    const std::string& name = GetName();
    if (name == "°C") {
        return celsius(*this).FormatOwn();
    }
    if (name == "°R") {
        return rankine(*this).FormatOwn();
    }
    if (name == "K") {
        return kelvin(*this).FormatOwn();
    }
    return fahrenheit(*this).FormatOwn();
}

std::string celsius::FormatOwn() const
{
    return ReadingText(GetValue(), *this);
}

std::string fahrenheit::FormatOwn() const
{
    return ReadingText(GetValue() * kFahrenheitPerCelsius + kFahrenheitAtZeroC, *this);
}

std::string kelvin::FormatOwn() const
{
    return ReadingText(GetValue() + kAbsoluteZeroC, *this);
}

std::string rankine::FormatOwn() const
{
    return ReadingText((GetValue() + kAbsoluteZeroC) * kFahrenheitPerCelsius, *this);
}

} // namespace units
