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

// `value` rounded to `decimals`, without trailing zeros and never "-0".
std::string Rounded(double value, int decimals)
{
    char digits[400];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    std::string text(digits, error == std::errc() ? end : digits);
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

std::string InUnit(double coreValue, double coreUnitsPerUnit, const units::Physical& unit,
                   int decimals)
{
    return Rounded(coreValue / coreUnitsPerUnit, decimals) + " " + UnitLabel(unit);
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
    std::string name = unit.GetName();
    if (name.size() > 2 && name.front() == '(') {
        const std::size_t close = name.find(')');
        if (close != std::string::npos) {
            name = name.substr(1, close - 1) + name.substr(close + 1);
        }
    }
    return name;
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
