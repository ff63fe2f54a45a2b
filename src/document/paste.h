#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/form.h"

// Text copied from a spreadsheet: lines end with a line feed, a carriage return and a line
// feed, or a carriage return alone (a final line break ends the last line and starts no new
// one), cells are separated by tabs. The block is as wide as its widest line. Text with neither
// a tab nor a line break is no block.
std::optional<std::vector<std::vector<std::string>>> ReadSpreadsheetText(const std::string& text);

// Why the text cannot be pasted with its top-left cell at (column, row), or nothing: it is no
// block, the cell is outside the table, the block would reach past the grid's last column, or
// past row kMaxLoadCases (a paste of a hundred thousand rows is refused at once, not left to
// freeze the window on every commit).
std::optional<std::string> PasteProblem(const TForm& form, TGrid grid, int column, int row,
                                        const std::string& text);

// Pastes spreadsheet text into a load grid with its top-left cell at (column, row): the block
// is emptied and filled, and the grid grows to hold every line. Returns false, changing
// nothing, when PasteProblem names a reason.
bool PasteIntoGrid(TForm& form, TGrid grid, int column, int row, const std::string& text);
