#include "engineering/pilelayout.h"

#include <cmath>

#include "datatype/parse.h"
#include "engineering/pilefoundation.h"

std::optional<double> ReadPlanDistance(std::string_view text, char decimalSeparator)
{
    const std::optional<double> value = datatype::ParseDouble(text, decimalSeparator);
    if (!value || std::fabs(*value) > kLargestPlanDistance) {
        return std::nullopt;
    }
    return value;
}

std::optional<TPileRowValues> ReadPileRow(const TPileLayoutRow& row, char decimalSeparator)
{
    const std::optional<long> count = datatype::ParseInteger(row.count);
    const std::optional<double> spacing = ReadPlanDistance(row.spacing, decimalSeparator);
    const std::optional<double> offset = ReadPlanDistance(row.offset, decimalSeparator);
    // A row must hold at least two piles.
    if (!count || !spacing || !offset || *count < 2 || *count > kMaxPilesPerRow) {
        return std::nullopt;
    }
    return TPileRowValues{static_cast<int>(*count), *spacing, *offset};
}

int BuildPileLayout(TPileFoundation& cap, const std::vector<TPileLayoutRow>& rows,
                    bool symmetricAboutXX, const units::Length& unit, char decimalSeparator)
{
    cap.ClearPiles();
    int placed = 0;
    int piles = 0;
    for (const TPileLayoutRow& row : rows) {
        const std::optional<TPileRowValues> values = ReadPileRow(row, decimalSeparator);
        if (!values) {
            continue;
        }
        // A row on the X-X axis would be doubled and one below it already is a mirror image.
        const bool mirror = symmetricAboutXX && values->offset > 0.0;
        const int rowPiles = mirror ? 2 * values->count : values->count;
        if (piles + rowPiles > kMaxPiles) {
            continue;
        }
        piles += rowPiles;
        cap.AddPileRow(values->count, values->spacing * unit, values->offset * unit, mirror);
        ++placed;
    }
    return placed;
}
