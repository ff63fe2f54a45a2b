#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "document/form.h"

// One column of a grid: its heading as the grid shows it, and the word messages name it by.
struct TGridColumn {
    const char* heading; // " Axial (kN)"
    const char* word;    // "Axial"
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
    {" No. Piles", "No. Piles", 78},
    {" X Spacing", "X Spacing", 78},
    {" Y Offset", "Y Offset", 78},
}};

constexpr std::array<TGridColumn, kMaxGridColumns> kLoadColumns = {{
    {" Load Case", "Load Case", 0},
    {" Axial (kN)", "Axial", 0},
    {" Mxx (kN m)", "Mxx", 0},
    {" Myy (kN m)", "Myy", 0},
}};

// Column 0 is the pile's number, written by the model; x, y place the pile, dx, dy are its
// as-built offsets from there.
constexpr std::array<TGridColumn, kMaxGridColumns> kCoordinateColumns = {{
    {" No.", "No.", 56},
    {" x (mm)", "x", 56},
    {" y (mm)", "y", 56},
    {" dx (mm)", "dx", 56},
    {" dy (mm)", "dy", 56},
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

// A heading is its word after one blank, with the unit in brackets where it has one.
constexpr bool HeadingShowsWord(const TGridColumn& column)
{
    const std::string_view heading = column.heading;
    const std::string_view word = column.word;
    if (word.empty() || heading.size() < word.size() + 1 || heading[0] != ' ' ||
        heading.substr(1, word.size()) != word) {
        return false;
    }
    const std::string_view rest = heading.substr(word.size() + 1);
    return rest.empty() || (rest.size() > 3 && rest.substr(0, 2) == " (" && rest.back() == ')');
}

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
            if (used != (rule.columns[c].heading != nullptr) ||
                (used && !HeadingShowsWord(rule.columns[c]))) {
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
static_assert(IsWellFormed(), "row i is TGrid i, with its headings and a key of its own");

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
