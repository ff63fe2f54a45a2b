#include "document/paste.h"

#include <algorithm>

std::optional<std::vector<std::vector<std::string>>> ReadSpreadsheetText(const std::string& text)
{
    if (text.find('\t') == std::string::npos && text.find('\n') == std::string::npos) {
        return std::nullopt;
    }
    std::vector<std::vector<std::string>> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<std::string> cells;
        std::size_t cellStart = 0;
        while (true) {
            const std::size_t tab = line.find('\t', cellStart);
            cells.push_back(line.substr(cellStart, tab == std::string::npos ? std::string::npos
                                                                            : tab - cellStart));
            if (tab == std::string::npos) {
                break;
            }
            cellStart = tab + 1;
        }
        lines.push_back(std::move(cells));
        start = end + 1;
    }
    if (lines.empty()) {
        return std::nullopt;
    }
    return lines;
}

bool PasteIntoGrid(TForm& form, TGrid grid, int column, int row, const std::string& text)
{
    const auto block = ReadSpreadsheetText(text);
    if (!block || column < 0 || row < 1) {
        return false;
    }
    std::size_t width = 0;
    for (const auto& line : *block) {
        width = std::max(width, line.size());
    }
    if (column + static_cast<int>(width) > form.GetColumnCount(grid)) {
        return false;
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
