#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/form.h"

// Text copied from a spreadsheet: lines end with a line feed (a carriage return before it is
// dropped; a final line break ends the last line and starts no new one), cells are separated
// by tabs. The block is as wide as its widest line. Text with neither a tab nor a line feed is
// no block.
std::optional<std::vector<std::vector<std::string>>> ReadSpreadsheetText(const std::string& text);

// Pastes spreadsheet text into a load grid with its top-left cell at (column, row): the block
// is emptied and filled, and the grid grows to hold every line. Returns false, changing
// nothing, when the text is no block or the block would reach past the grid's last column.
bool PasteIntoGrid(TForm& form, TGrid grid, int column, int row, const std::string& text);
