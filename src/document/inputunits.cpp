#include "document/inputunits.h"

#include <charconv>
#include <cmath>

#include "units/unitclasses.h"

namespace {

bool IsUs(TUnitSystem system)
{
    return system == TUnitSystem::US;
}

units::Length DetailLength(TUnitSystem system)
{
    return IsUs(system) ? units::Length(units::in()) : units::Length(units::mm());
}

// Plans are set out in feet in US practice, and in millimetres in SI.
units::Length LayoutLength(TUnitSystem system)
{
    return IsUs(system) ? units::Length(units::ft()) : units::Length(units::mm());
}

units::Area SteelArea(TUnitSystem system)
{
    return units::Pow(DetailLength(system), 2);
}

units::Force ForceUnit(TUnitSystem system)
{
    return IsUs(system) ? units::Force(units::kip()) : units::Force(units::kN());
}

units::Moment MomentUnit(TUnitSystem system)
{
    return IsUs(system) ? units::Moment(units::kip_ft()) : units::Moment(units::kN_m());
}

units::Stress StressUnit(TUnitSystem system)
{
    return IsUs(system) ? units::Stress(units::ksi()) : units::Stress(units::MPa());
}

units::Density DensityUnit(TUnitSystem system)
{
    return IsUs(system) ? units::Density(units::pcf()) : units::Density(units::kN_m3());
}

std::string InUnit(double coreValue, double coreUnitsPerUnit, const units::Physical& unit,
                   int decimals)
{
    return NumberForPeople(coreValue / coreUnitsPerUnit, decimals) + " " + UnitLabel(unit);
}

} // namespace

std::optional<TUnitSystem> ParseUnitSystem(std::string_view name)
{
    const auto is = [name](const char* upper) {
        return name.size() == 2 && (name[0] == upper[0] || name[0] == upper[0] + ('a' - 'A')) &&
               (name[1] == upper[1] || name[1] == upper[1] + ('a' - 'A'));
    };
    if (is("SI")) {
        return TUnitSystem::SI;
    }
    if (is("US")) {
        return TUnitSystem::US;
    }
    return std::nullopt;
}

TInputUnits::TInputUnits(TUnitSystem system)
    : system(system), pileCapWidth(DetailLength(system)), pileCapLength(DetailLength(system)),
      pileCapDepth(DetailLength(system)), edgeDistance(DetailLength(system)),
      concreteStrength(StressUnit(system)), rebarYieldStrength(StressUnit(system)),
      density(DensityUnit(system)), columnArea(SteelArea(system)), length(DetailLength(system)),
      force(ForceUnit(system)), moment(MomentUnit(system)), layout(LayoutLength(system))
{
}

const units::Physical& TInputUnits::Of(TQuantity quantity) const
{
    switch (quantity) {
    case TQuantity::Length: return length;
    case TQuantity::LayoutLength: return layout;
    case TQuantity::Area: return columnArea;
    case TQuantity::Force: return force;
    case TQuantity::Moment: return moment;
    case TQuantity::Stress: return concreteStrength;
    case TQuantity::Density: return density;
    case TQuantity::None: break;
    }
    throw units::InconsistentUnits();
}

TOutputUnits::TOutputUnits(TUnitSystem system)
    : system(system), area(SteelArea(system)), force(ForceUnit(system)), moment(MomentUnit(system)),
      length(DetailLength(system)), stress(StressUnit(system)), density(DensityUnit(system)),
      layout(LayoutLength(system)), stirrupSpacing(300.0 * units::mm()),
      areaDecimals(IsUs(system) ? 2 : 0), forceDecimals(IsUs(system) ? 1 : 0),
      layoutDecimals(IsUs(system) ? 2 : 1)
{
}

std::string UnitLabel(const units::Physical& unit)
{
    // A name is a product of factors, "kN (m)^-3": a negative power divides.
    std::string numerator;
    std::string denominator;
    const std::string name = unit.GetName();
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t end = name.find(' ', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        std::string factor = name.substr(start, end - start);
        start = end + 1;
        if (factor.empty()) {
            continue;
        }
        std::string power;
        if (factor.front() == '(') {
            const std::size_t close = factor.find(')');
            if (close != std::string::npos) {
                power = factor.substr(close + 1);
                factor = factor.substr(1, close - 1);
            }
        }
        bool divides = false;
        if (power.rfind("^-", 0) == 0) {
            divides = true;
            power = power == "^-1" ? std::string() : "^" + power.substr(2);
        }
        std::string& side = divides ? denominator : numerator;
        side += (side.empty() ? "" : " ") + factor + power;
    }
    if (denominator.empty()) {
        return numerator;
    }
    return (numerator.empty() ? std::string("1") : numerator) + "/" + denominator;
}

// `value` written with `decimals` decimals, as printf's "%.*f" writes it (the nearest text, a
// tie to even), into `digits`; returns the length. Whole numbers, most of a report, take a fast
// path: rounding to the nearest integer, ties to even, is exactly what "%.0f" does.
std::size_t FixedText(double value, int decimals, char* digits, std::size_t size)
{
    constexpr double kExactIntegers = 9007199254740992.0; // 2^53
    if (std::fabs(value) < kExactIntegers && (decimals == 0 || value == std::trunc(value))) {
        const double whole = std::nearbyint(value);
        char* end = digits;
        if (std::signbit(whole)) {
            *end++ = '-'; // "-0", as printf writes it; the callers decide about the sign
        }
        end = std::to_chars(end, digits + size, static_cast<long long>(std::fabs(whole))).ptr;
        if (decimals > 0) {
            *end++ = '.';
            for (int i = 0; i < decimals; ++i) {
                *end++ = '0';
            }
        }
        return static_cast<std::size_t>(end - digits);
    }
    const auto [end, error] =
        std::to_chars(digits, digits + size, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? static_cast<std::size_t>(end - digits) : 0;
}

std::string NumberForPeople(double value, int decimals)
{
    char digits[400];
    std::string text(digits, FixedText(value, decimals, digits, sizeof digits));
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    if (text == "-0") {
        text = "0";
    }
    return text;
}

std::string FormatLength(double metres, const TOutputUnits& units, int decimals)
{
    return InUnit(metres, units::ValueIn(units.length, units::m()), units.length, decimals);
}

std::string FormatLayoutLength(double metres, const TOutputUnits& units, int decimals)
{
    return InUnit(metres, units::ValueIn(units.layout, units::m()), units.layout, decimals);
}

std::string FormatForce(double kn, const TOutputUnits& units, int decimals)
{
    return InUnit(kn, units::ValueIn(units.force, units::kN()), units.force, decimals);
}

std::string FormatMoment(double knM, const TOutputUnits& units, int decimals)
{
    return InUnit(knM, units::ValueIn(units.moment, units::kN_m()), units.moment, decimals);
}
