#include "document/paste.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/loadcases.h"
#include "document/memoryform.h"

namespace {

using Block = std::vector<std::vector<std::string>>;

TEST(SpreadsheetText, SplitsLinesAtAnyLineEndAndCellsAtTabs)
{
    struct Case {
        const char* name;
        std::string text;
        Block block;
    };
    const Case cases[] = {
        {"line feeds", "A\t1\nB\t2\n", {{"A", "1"}, {"B", "2"}}},
        {"carriage return and line feed", "A\t1\r\nB\t2\r\n", {{"A", "1"}, {"B", "2"}}},
        {"carriage returns alone", "A\t1\rB\t2\r", {{"A", "1"}, {"B", "2"}}},
        {"carriage returns alone, no final one", "A\rB", {{"A"}, {"B"}}},
        {"mixed line ends", "A\rB\r\nC\nD", {{"A"}, {"B"}, {"C"}, {"D"}}},
        {"an empty line between CRs", "A\r\rB", {{"A"}, {""}, {"B"}}},
        {"a tab alone", "\t", {{"", ""}}},
        {"a line end alone", "\r", {{""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto block = ReadSpreadsheetText(c.text);
        ASSERT_TRUE(block.has_value());
        EXPECT_EQ(*block, c.block);
    }
    EXPECT_FALSE(ReadSpreadsheetText("1000").has_value());
    EXPECT_FALSE(ReadSpreadsheetText("").has_value());
}

std::string Rows(int count)
{
    std::string text;
    for (int r = 1; r <= count; ++r) {
        text += "LC" + std::to_string(r) + "\t" + std::to_string(r) + "\t0\t0\n";
    }
    return text;
}

// A paste may fill a group up to its most load cases and no further; a refused paste changes
// nothing and says why.
TEST(SpreadsheetPaste, FillsAGroupUpToItsMostLoadCasesAndRefusesMore)
{
    const TGrid grid = TGrid::FactoredLoads;
    {
        TMemoryForm form;
        ASSERT_TRUE(PasteIntoGrid(form, grid, 0, 1, Rows(kMaxLoadCases)));
        EXPECT_EQ(form.GetRowCount(grid), kMaxLoadCases + 1);
        EXPECT_EQ(form.GetCell(grid, 0, kMaxLoadCases), "LC" + std::to_string(kMaxLoadCases));
    }
    struct Case {
        const char* name;
        int row;
        int rows;
    };
    const Case cases[] = {
        {"one row too many from the top", 1, kMaxLoadCases + 1},
        {"the last row one further down", 2, kMaxLoadCases},
        {"a hundred thousand rows", 1, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryForm form;
        const int rowsBefore = form.GetRowCount(grid);
        const std::string text = Rows(c.rows);
        const auto problem = PasteProblem(form, grid, 0, c.row, text);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(*problem, std::to_string(c.rows) + " rows from row " + std::to_string(c.row) +
                                " would take the table past 1000 rows, the most load cases a "
                                "group holds");
        EXPECT_FALSE(PasteIntoGrid(form, grid, 0, c.row, text));
        EXPECT_EQ(form.GetRowCount(grid), rowsBefore);
        EXPECT_EQ(form.GetCell(grid, 0, 1), "");
    }
}

} // namespace
