// The spreadsheet paste on any clipboard text and target cell. The block read from the text
// holds every cell of the text and no other: joined again with tabs and line feeds it gives
// the text back (with its line ends made line feeds). A paste that is accepted puts each cell
// of the block at its place and empties the rest of the block; one that is refused changes
// nothing.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "document/memoryform.h"
#include "document/paste.h"

namespace {

// Line ends as the paste reads them: CR LF and a lone CR are line feeds.
std::string WithLineFeeds(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Joined(const std::vector<std::vector<std::string>>& lines)
{
    std::string out;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        for (std::size_t c = 0; c < lines[r].size(); ++c) {
            out += (c > 0 ? "\t" : "") + lines[r][c];
        }
        if (r + 1 < lines.size()) {
            out += '\n';
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const TGrid grid = input.PickValueInArray(kLoadGrids);
    const int column = input.ConsumeIntegralInRange(-1, 5);
    const int row = input.ConsumeIntegralInRange(0, 40);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const auto block = ReadSpreadsheetText(text);
    if (block) {
        if (block->empty()) {
            std::abort();
        }
        const std::string lineFeeds = WithLineFeeds(text);
        std::string joined = Joined(*block);
        // A final line break ends the last line and starts no new one.
        if (!lineFeeds.empty() && lineFeeds.back() == '\n') {
            joined += '\n';
        }
        if (joined != lineFeeds) {
            std::abort();
        }
    }

    TMemoryForm form;
    for (int r = 1; r < form.GetRowCount(grid); ++r) {
        for (int c = 0; c < form.GetColumnCount(grid); ++c) {
            form.SetCell(grid, c, r, "old");
        }
    }
    const int rowsBefore = form.GetRowCount(grid);
    const bool pasted = PasteIntoGrid(form, grid, column, row, text);
    if (!pasted) {
        if (form.GetRowCount(grid) != rowsBefore) {
            std::abort();
        }
        for (int r = 1; r < rowsBefore; ++r) {
            for (int c = 0; c < form.GetColumnCount(grid); ++c) {
                if (form.GetCell(grid, c, r) != "old") {
                    std::abort();
                }
            }
        }
        return 0;
    }
    if (!block) {
        std::abort();
    }
    std::size_t width = 0;
    for (const auto& line : *block) {
        width = std::max(width, line.size());
    }
    for (std::size_t r = 0; r < block->size(); ++r) {
        for (std::size_t c = 0; c < width; ++c) {
            const std::string expected = c < (*block)[r].size() ? (*block)[r][c] : std::string();
            if (form.GetCell(grid, column + static_cast<int>(c), row + static_cast<int>(r)) !=
                expected) {
                std::abort();
            }
        }
    }
    return 0;
}
