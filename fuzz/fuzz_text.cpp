// The text forms of quantities on fuzzer-chosen values and settings: plain numbers, feet and
// inches, decimal degrees, degrees-minutes-seconds, azimuths, bearings, directions and
// temperatures. Nothing throws but the documented errors, nothing hangs, and the sexagesimal
// texts never show 60 seconds or 60 minutes; a bearing names its quadrant with N or S first and
// E or W last, with at most 90 degrees between.

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "units/units.h"

namespace {

using namespace units;

// Names what failed and the text it failed on, so that a crash log explains itself.
[[noreturn]] void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "fuzz_text: %s: \"%s\"\n", what, text.c_str());
    std::abort();
}

// The degrees, minutes and seconds of `D° M' S"`; false when the text is not of that form.
bool ReadDms(const std::string& text, double& degrees, double& minutes, double& seconds)
{
    const std::size_t degreeSign = text.find("° ");
    const std::size_t minuteSign = text.find("' ");
    const std::size_t secondSign = text.find('"');
    if (degreeSign == std::string::npos || minuteSign == std::string::npos ||
        secondSign == std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start < degreeSign && !std::isdigit(static_cast<unsigned char>(text[start]))) {
        ++start;
    }
    degrees = std::strtod(text.substr(start, degreeSign - start).c_str(), nullptr);
    minutes =
        std::strtod(text.substr(degreeSign + 3, minuteSign - degreeSign - 3).c_str(), nullptr);
    seconds =
        std::strtod(text.substr(minuteSign + 2, secondSign - minuteSign - 2).c_str(), nullptr);
    return true;
}

void CheckSexagesimal(const std::string& text)
{
    double degrees = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
    if (ReadDms(text, degrees, minutes, seconds) && (minutes >= 60.0 || seconds >= 60.0)) {
        Fail("60 minutes or seconds", text);
    }
}

void CheckBearing(const std::string& text)
{
    if (text.size() < 2 || (text.front() != 'N' && text.front() != 'S') ||
        (text.back() != 'E' && text.back() != 'W')) {
        Fail("a bearing without its quadrant", text);
    }
    double degrees = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
    if (!ReadDms(text, degrees, minutes, seconds)) {
        Fail("a bearing that is not D M S", text);
    }
    if (degrees * 3600.0 + minutes * 60.0 + seconds > 90.0 * 3600.0 || minutes >= 60.0 ||
        seconds >= 60.0) {
        Fail("a bearing beyond 90 degrees", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int what = input.ConsumeIntegralInRange(0, 9);
    const auto precision = input.ConsumeIntegralInRange<std::int32_t>(-8, 12);
    const auto threshold = input.ConsumeIntegralInRange<std::int32_t>(-20, 40);
    const auto denominator = input.ConsumeIntegral<std::int32_t>();
    double value = input.ConsumeFloatingPoint<double>();
    if (input.ConsumeBool() && std::isfinite(value)) {
        // Values near the ones people use, where carries and axes lie.
        value = std::fmod(value, 1000.0);
    }

    try {
        switch (what) {
        case 0: {
            (void)FormatNumber(value, precision, threshold);
            (void)FormatNumber(value, precision, threshold, 1e-12);
            (void)DecimalSize(value);
            break;
        }
        case 1: {
            Length length = value * m();
            length.SetFractionDenominator(denominator);
            length.SetPrecision(precision);
            (void)length.Format(ft_in());
            break;
        }
        case 2:
        case 3: {
            Angle angle = value * deg();
            angle.SetPrecision(precision);
            angle.SetSciThreshold(threshold);
            const std::string text = angle.Format(dms());
            if (std::isfinite(value) && std::fabs(value) < 1e9 && precision >= 0) {
                CheckSexagesimal(text);
            }
            (void)angle.Format(deg());
            (void)angle.Format(rad());
            (void)angle.Format(degree());
            break;
        }
        case 4: {
            azm unit;
            unit.decimal = input.ConsumeBool();
            Angle angle = value * deg();
            angle.SetPrecision(precision);
            const std::string text = angle.Format(unit);
            if (!unit.decimal && std::isfinite(value) && std::fabs(value) < 1e9 && precision >= 0) {
                CheckSexagesimal(text);
            }
            break;
        }
        case 5:
        case 6: {
            Angle angle = value * deg();
            angle.SetPrecision(precision);
            const std::string text = angle.Format(brg());
            if (std::isfinite(value) && std::fabs(value) < 1e9) {
                CheckBearing(text);
            }
            break;
        }
        case 7: {
            Direction direction(value, input.ConsumeBool() ? 1 : 2,
                                input.ConsumeBool() ? Direction::kClockwise
                                                    : Direction::kCounterClockwise,
                                static_cast<std::uint8_t>(input.ConsumeIntegralInRange(1, 4)));
            const Direction other(input.ConsumeFloatingPoint<double>(), 2, Direction::kClockwise,
                                  Direction::kNorth);
            (void)(direction + other).Quadrant();
            (void)(direction - other).Axis();
            direction.Normalize();
            if (std::isfinite(direction.angle) &&
                (direction.angle < 0.0 || direction.angle >= 2.0 * std::numbers::pi)) {
                Fail("a direction outside one turn", std::to_string(direction.angle));
            }
            break;
        }
        case 8: {
            Temperature temperature = value * celsius();
            temperature.SetPrecision(precision);
            temperature.SetSciThreshold(threshold);
            (void)temperature.Format(celsius());
            (void)temperature.Format(fahrenheit());
            (void)temperature.Format(kelvin());
            (void)temperature.Format(rankine());
            break;
        }
        default: {
            Physical quantity = value * kN();
            quantity.SetPrecision(precision);
            quantity.SetSciThreshold(threshold);
            (void)quantity.Format(kip());
            (void)quantity.Format();
            (void)(quantity / (value * m())).Format();
            break;
        }
        }
    } catch (const MathError&) {
        // A quantity divided by a zero one: the documented refusal.
    }
    return 0;
}
