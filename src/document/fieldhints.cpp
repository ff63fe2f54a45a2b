#include "document/fieldhints.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>

#include "document/fields.h"
#include "units/unitclasses.h"

namespace {

// What a value is compared with: a range of usual values, or a lower limit alone.
enum class TUsual { Between, AtLeast, AboveZero };

// Values that are accepted but rarely built. The limits are in the unit named with them and are
// shown in the field's own unit.
struct TPlausibility {
    TField field;
    TUsual usual;
    double low;
    double high;
    units::Physical (*unit)();
};

// f'c from 14 to 70 MPa and fy from 275 to 550 MPa span the concretes and reinforcing grades in
// use (ASTM A615 Grade 40 to Grade 80); a pile has a diameter; a cap shallower than 300 mm
// cannot develop the bars it holds over the piles.
const TPlausibility kPlausibility[] = {
    {TField::ConcreteStrength, TUsual::Between, 14.0, 70.0,
     []() -> units::Physical { return units::MPa(); }},
    {TField::RebarYieldStrength, TUsual::Between, 275.0, 550.0,
     []() -> units::Physical { return units::MPa(); }},
    {TField::PileDiameter, TUsual::AboveZero, 0.0, 0.0,
     []() -> units::Physical { return units::mm(); }},
    {TField::PileCapDepth, TUsual::AtLeast, 300.0, 0.0,
     []() -> units::Physical { return units::mm(); }},
};

// The clearances of the reinforcement, which the design measures to the bar centres.
constexpr TField kToBarCentres[] = {TField::TopReinfClr, TField::BottomReinfClr};

// A number as short as it reads: four significant digits at most, no trailing zeros.
std::string Number(double value)
{
    if (value == 0.0) {
        return "0";
    }
    const double scale =
        std::pow(10.0, 3 - static_cast<int>(std::floor(std::log10(std::abs(value)))));
    double rounded = std::round(value * scale) / scale;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string FieldName(TField field)
{
    std::string name = RuleOf(field).acceptedHint;
    for (std::size_t i = 1; i < name.size(); ++i) {
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    }
    return name;
}

std::string AcceptanceHint(TField field, const TInputUnits& units)
{
    const TFieldRule& rule = RuleOf(field);
    std::string hint = FieldName(field) + ": a number " +
                       (rule.acceptance == TAcceptance::Positive ? "above 0 " : "of 0 or more ") +
                       UnitLabel(units.Of(RuleOf(field).quantity));
    if (std::find(std::begin(kToBarCentres), std::end(kToBarCentres), field) !=
        std::end(kToBarCentres)) {
        hint += ", measured to the bar centres";
    }
    return hint;
}

std::string MagnitudeHint(TField field, const TInputUnits& units)
{
    const TFieldRule& rule = RuleOf(field);
    return FieldName(field) + ": a number from " +
           (rule.acceptance == TAcceptance::Positive ? "10^-6" : "0") + " to 10^9 " +
           UnitLabel(units.Of(rule.quantity));
}

std::optional<std::string> PlausibilityHint(TField field, double typed, const TInputUnits& units)
{
    const auto rule = std::find_if(std::begin(kPlausibility), std::end(kPlausibility),
                                   [field](const TPlausibility& p) { return p.field == field; });
    if (rule == std::end(kPlausibility)) {
        return std::nullopt;
    }
    const units::Physical& unit = units.Of(RuleOf(field).quantity);
    // The limits in the field's unit, and the typed value in the limits' unit.
    const double low = units::ValueIn(rule->low * rule->unit(), unit);
    const double high = units::ValueIn(rule->high * rule->unit(), unit);
    const std::string unitText = " " + UnitLabel(unit);
    std::string usual;
    bool unusual = false;
    switch (rule->usual) {
    case TUsual::Between:
        unusual = typed < low || typed > high;
        usual = "usually " + Number(low) + " to " + Number(high) + unitText;
        break;
    case TUsual::AtLeast:
        unusual = typed < low;
        usual = "usually at least " + Number(low) + unitText;
        break;
    case TUsual::AboveZero:
        unusual = typed <= 0.0;
        usual = "usually above 0" + unitText;
        break;
    }
    if (!unusual) {
        return std::nullopt;
    }
    return FieldName(field) + ": " + Number(typed) + unitText + " is unusual, " + usual;
}
