#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "units/kinds.h"

class TPileFoundation;

// One row of the pile layout table as typed: the number of piles, their spacing along x and
// the row's offset along y (both in the table's length unit).
struct TPileLayoutRow {
    std::string count;
    std::string spacing;
    std::string offset;
};

// A row that can be placed: at least two piles, finite spacing and offset.
struct TPileRowValues {
    int count = 0;
    double spacing = 0.0;
    double offset = 0.0;
};

// The most piles one row may hold; more is a typing slip, not a pile cap.
constexpr int kMaxPilesPerRow = 1000;
// The most piles a layout may hold in all, so that a design file of many long rows cannot make
// every report take minutes; rows that would pass it are left out.
constexpr int kMaxPiles = 5000;

// The largest distance a spacing, offset or coordinate may give, in its input length unit
// (10^9 mm is a thousand kilometres): beyond it no cap is meant, and the second moments of the
// group overflow to inf.
constexpr double kLargestPlanDistance = 1e9;

// The number in `text` when it is one within kLargestPlanDistance of zero.
std::optional<double> ReadPlanDistance(std::string_view text, char decimalSeparator = '.');

// The values of a row, or nothing when a cell does not read as a number, the count is not a
// whole number from 2 to kMaxPilesPerRow, a cell is empty, or the spacing or the offset is
// beyond kLargestPlanDistance.
// Numbers are read with the user's decimal separator.
std::optional<TPileRowValues> ReadPileRow(const TPileLayoutRow& row, char decimalSeparator = '.');

// Rebuilds the cap's layout from the table rows, in table order: rows that cannot be read, and
// rows that would take the layout past kMaxPiles, are skipped; the rows after them still count.
// With `symmetricAboutXX`, a row at a positive offset is mirrored to -offset; a row on the axis or
// below it stays single. Returns the number of rows placed.
int BuildPileLayout(TPileFoundation& cap, const std::vector<TPileLayoutRow>& rows,
                    bool symmetricAboutXX, const units::Length& unit, char decimalSeparator = '.');
