#include "document/paste.h"

#include "document/loadcases.h"

#include <algorithm>
#include <string_view>

std::optional<std::vector<std::vector<std::string>>> ReadSpreadsheetText(const std::string& text)
{
    if (text.find_first_of("\t\n\r") == std::string::npos) {
        return std::nullopt;
    }
    std::vector<std::vector<std::string>> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // A line ends with LF, CR LF, or a CR alone (as some programs still write).
        std::size_t end = text.find_first_of("\r\n", start);
        std::size_t next = end + 1;
        if (end == std::string::npos) {
            end = text.size();
            next = end;
        } else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
            next = end + 2;
        }
        const std::string_view line(text.data() + start, end - start);
        std::vector<std::string> cells;
        std::size_t cellStart = 0;
        while (true) {
            const std::size_t tab = line.find('\t', cellStart);
            cells.emplace_back(line.substr(cellStart, tab == std::string_view::npos
                                                          ? std::string_view::npos
                                                          : tab - cellStart));
            if (tab == std::string_view::npos) {
                break;
            }
            cellStart = tab + 1;
        }
        lines.push_back(std::move(cells));
        start = next;
    }
    if (lines.empty()) {
        return std::nullopt;
    }
    return lines;
}

std::optional<std::string> PasteProblem(const TForm& form, TGrid grid, int column, int row,
                                        const std::string& text)
{
    const auto block = ReadSpreadsheetText(text);
    if (!block) {
        return "the clipboard holds no table (no tab or line break)";
    }
    if (column < 0 || row < 1) {
        return "choose a cell of the table to paste into";
    }
    std::size_t width = 0;
    for (const auto& line : *block) {
        width = std::max(width, line.size());
    }
    if (column + static_cast<int>(width) > form.GetColumnCount(grid)) {
        return std::to_string(width) + " columns do not fit from column " +
               std::to_string(column + 1) + " of a table of " +
               std::to_string(form.GetColumnCount(grid)) + " columns";
    }
    const std::size_t lastRow = static_cast<std::size_t>(row) + block->size() - 1;
    if (lastRow > static_cast<std::size_t>(kMaxLoadCases)) {
        return std::to_string(block->size()) + " rows from row " + std::to_string(row) +
               " would take the table past " + std::to_string(kMaxLoadCases) +
               " rows, the most load cases a group holds";
    }
    return std::nullopt;
}

bool PasteIntoGrid(TForm& form, TGrid grid, int column, int row, const std::string& text)
{
    if (PasteProblem(form, grid, column, row, text)) {
        return false;
    }
    const auto block = ReadSpreadsheetText(text);
    std::size_t width = 0;
    for (const auto& line : *block) {
        width = std::max(width, line.size());
    }
    const int lastRow = row + static_cast<int>(block->size()) - 1;
    if (form.GetRowCount(grid) <= lastRow) {
        form.SetRowCount(grid, lastRow + 1);
    }
    for (std::size_t r = 0; r < block->size(); ++r) {
        const auto& line = (*block)[r];
        for (std::size_t c = 0; c < width; ++c) {
            form.SetCell(grid, column + static_cast<int>(c), row + static_cast<int>(r),
                         c < line.size() ? line[c] : std::string());
        }
    }
    return true;
}
