#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "document/form.h"
#include "document/unitsystem.h"

// One column of a grid: the word its heading shows and messages name it by, and what its
// numbers measure; the heading adds the unit of the design's system (see GridHeading).
struct TGridColumn {
    const char* word;   // "Axial"
    TQuantity quantity; // Force: the heading reads " Axial (kN)" or " Axial (kip)"
    // Fixed width in pixels; 0 when the columns share the width of their panel.
    int widthPx;
};

constexpr std::size_t kMaxGridColumns = 5;

// One grid: its title, its name in a design file, its columns and the rows it opens with,
// the heading row counted as TForm counts it.
struct TGridRule {
    TGrid grid;
    const char* title;
    const char* key; // the design file's name for its rows
    int columnCount;
    int rowCount;
    std::array<TGridColumn, kMaxGridColumns> columns; // the first columnCount are used
};

namespace gridtable {

constexpr std::array<TGridColumn, kMaxGridColumns> kLayoutColumns = {{
    {"No. Piles", TQuantity::None, 78},
    {"X Spacing", TQuantity::LayoutLength, 78},
    {"Y Offset", TQuantity::LayoutLength, 78},
}};

constexpr std::array<TGridColumn, kMaxGridColumns> kLoadColumns = {{
    {"Load Case", TQuantity::None, 0},
    {"Axial", TQuantity::Force, 0},
    {"Mxx", TQuantity::Moment, 0},
    {"Myy", TQuantity::Moment, 0},
}};

// Column 0 is the pile's number, written by the model; x, y place the pile, dx, dy are its
// as-built offsets from there.
constexpr std::array<TGridColumn, kMaxGridColumns> kCoordinateColumns = {{
    {"No.", TQuantity::None, 56},
    {"x", TQuantity::LayoutLength, 56},
    {"y", TQuantity::LayoutLength, 56},
    {"dx", TQuantity::LayoutLength, 56},
    {"dy", TQuantity::LayoutLength, 56},
}};

// The load groups open with room for 24 cases below the heading; a loaded or pasted design
// adds rows.
constexpr TGridRule LoadGrid(TGrid grid, const char* title, const char* key)
{
    return {grid, title, key, 4, 25, kLoadColumns};
}

// Row i describes TGrid i. The layout opens with room for 9 rows of piles, the coordinates
// with room for 10 piles.
inline constexpr auto kRules = std::to_array<TGridRule>({
    {TGrid::PileLayout, "Pile Locations", "pileLayout", 3, 10, kLayoutColumns},
    LoadGrid(TGrid::FactoredLoads, "Factored Loads", "factored"),
    LoadGrid(TGrid::ReducedEQLoads, "Reduced EQ Loads", "reducedEQ"),
    LoadGrid(TGrid::PlasticLoads, "Plastic Loads", "plastic"),
    {TGrid::PileCoordinates, "Pile Coordinates", "piles", 5, 11, kCoordinateColumns},
});

constexpr bool IsWellFormed()
{
    for (std::size_t i = 0; i < kRules.size(); ++i) {
        const TGridRule& rule = kRules[i];
        if (rule.grid != static_cast<TGrid>(i) || rule.columnCount < 1 ||
            rule.columnCount > static_cast<int>(kMaxGridColumns) || rule.rowCount < 2 ||
            rule.title == nullptr || rule.key == nullptr) {
            return false;
        }
        for (std::size_t c = 0; c < kMaxGridColumns; ++c) {
            const bool used = c < static_cast<std::size_t>(rule.columnCount);
            const char* word = rule.columns[c].word;
            if (used != (word != nullptr) || (used && word[0] == '\0')) {
                return false;
            }
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (std::string_view(kRules[j].key) == rule.key) {
                return false;
            }
        }
    }
    return true;
}

static_assert(kRules.size() == kGridCount, "one rule for every grid");
static_assert(IsWellFormed(), "row i is TGrid i, with its column words and a key of its own");

} // namespace gridtable

// The rules of the five grids, in TGrid order.
constexpr const std::array<TGridRule, kGridCount>& GridRules()
{
    return gridtable::kRules;
}
constexpr const TGridRule& RuleOf(TGrid grid)
{
    return gridtable::kRules[static_cast<std::size_t>(grid)];
}
