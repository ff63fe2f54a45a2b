#include "document/designunits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "datatype/parse.h"
#include "document/fields.h"
#include "document/grids.h"

namespace {

// How many units of `to` one unit of `from` is.
double Factor(const units::Physical& from, const units::Physical& to)
{
    return units::ValueIn(1.0 * from, to);
}

void ConvertText(std::string& text, double factor, char decimalSeparator)
{
    const std::optional<double> value = datatype::ParseDouble(text, decimalSeparator);
    if (value) {
        text = ConvertedNumberText(*value * factor, decimalSeparator);
    }
}

// Converts the cells of `rows` that lie in number columns of `grid`; cell c of a row is grid
// column c + firstColumn.
void ConvertRows(TDesign::Rows& rows, TGrid grid, int firstColumn, const TInputUnits& from,
                 const TInputUnits& to, char decimalSeparator)
{
    const TGridRule& rule = RuleOf(grid);
    for (auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            const int column = static_cast<int>(c) + firstColumn;
            if (column >= rule.columnCount) {
                break;
            }
            const TQuantity quantity = rule.columns[static_cast<std::size_t>(column)].quantity;
            if (quantity != TQuantity::None) {
                ConvertText(row[c], Factor(from.Of(quantity), to.Of(quantity)), decimalSeparator);
            }
        }
    }
}

} // namespace

std::string FieldUnitLabel(TField field, const TInputUnits& units)
{
    return UnitLabel(units.Of(RuleOf(field).quantity));
}

std::string GridHeading(TGrid grid, int column, const TInputUnits& units)
{
    const TGridColumn& rule = RuleOf(grid).columns[static_cast<std::size_t>(column)];
    std::string heading = std::string(" ") + rule.word;
    if (rule.quantity != TQuantity::None) {
        heading += " (" + UnitLabel(units.Of(rule.quantity)) + ")";
    }
    return heading;
}

std::string ConvertedNumberText(double value, char decimalSeparator)
{
    // The fewest significant digits that keep the value to 1e-14, relative: 15 for a number
    // converted to the other system, and its own few digits for one converted back, whose
    // noise from the two conversions lies far below that.
    constexpr double kKeep = 1e-14;
    char digits[400];
    double kept = value;
    for (int precision = 1; precision <= 17; ++precision) {
        const auto written = std::to_chars(digits, digits + sizeof digits, value,
                                           std::chars_format::general, precision);
        double read = 0.0;
        std::from_chars(digits, written.ptr, read);
        if (std::fabs(read - value) <= kKeep * std::fabs(value)) {
            kept = read;
            break;
        }
    }
    if (kept == 0.0) {
        kept = 0.0; // no "-0"
    }
    // Plain decimals, as people type them, unless the number is astronomically large or small.
    const double magnitude = std::fabs(kept);
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e15);
    const auto written =
        plain ? std::to_chars(digits, digits + sizeof digits, kept, std::chars_format::fixed)
              : std::to_chars(digits, digits + sizeof digits, kept);
    std::string text(digits, written.ptr);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

TDesign ConvertDesign(TDesign design, TUnitSystem to, char decimalSeparator)
{
    design.unitsNamed = true;
    if (design.units == to) {
        return design;
    }
    const TInputUnits from(design.units);
    const TInputUnits target(to);
    for (const TFieldRule& rule : FieldRules()) {
        ConvertText(design.Input(rule.field),
                    Factor(from.Of(rule.quantity), target.Of(rule.quantity)), decimalSeparator);
    }
    ConvertRows(design.pileLayout, TGrid::PileLayout, 0, from, target, decimalSeparator);
    // The design keeps x, y, dx, dy; the grid's column 0 is the pile's number.
    ConvertRows(design.piles, TGrid::PileCoordinates, 1, from, target, decimalSeparator);
    for (std::size_t g = 0; g < design.loads.size(); ++g) {
        ConvertRows(design.loads[g], kLoadGrids[g], 0, from, target, decimalSeparator);
    }
    design.units = to;
    return design;
}

namespace {

void KeepTypedText(std::string& text, const std::string& typed, char decimalSeparator)
{
    constexpr double kSame = 1e-12;
    const std::optional<double> value = datatype::ParseDouble(text, decimalSeparator);
    const std::optional<double> typedValue = datatype::ParseDouble(typed, decimalSeparator);
    if (value && typedValue && std::fabs(*value - *typedValue) <= kSame * std::fabs(*typedValue)) {
        text = typed;
    }
}

void KeepTypedRows(TDesign::Rows& rows, const TDesign::Rows& typed, char decimalSeparator)
{
    for (std::size_t r = 0; r < rows.size() && r < typed.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size() && c < typed[r].size(); ++c) {
            KeepTypedText(rows[r][c], typed[r][c], decimalSeparator);
        }
    }
}

} // namespace

TDesign WithTypedTexts(TDesign converted, const TDesign& typed, char decimalSeparator)
{
    if (converted.units != typed.units) {
        return converted;
    }
    for (std::size_t i = 0; i < converted.inputs.size(); ++i) {
        KeepTypedText(converted.inputs[i], typed.inputs[i], decimalSeparator);
    }
    KeepTypedRows(converted.pileLayout, typed.pileLayout, decimalSeparator);
    KeepTypedRows(converted.piles, typed.piles, decimalSeparator);
    for (std::size_t g = 0; g < converted.loads.size(); ++g) {
        KeepTypedRows(converted.loads[g], typed.loads[g], decimalSeparator);
    }
    return converted;
}

TDesign DefaultDesign(TUnitSystem system)
{
    TDesign design = ConvertDesign(DefaultDesign(), system);
    design.unitsNamed = false;
    return design;
}
