#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatype/datatype.h"
#include "defaultdesign.h"
#include "engineering/engineering.h"
#include "units/units.h"

namespace {

struct Pile {
    double xM;
    double yM;
};

struct LayoutCase {
    std::string name;
    std::vector<TPileLayoutRow> rows;
    bool symmetric;
    units::Length unit;
    int rowsPlaced;
    std::vector<Pile> piles; // in layout order
};

void ExpectPiles(const TPileFoundation& cap, const std::vector<Pile>& expected)
{
    const std::vector<datatype::GPoint<double>>& piles = cap.GetPiles();
    ASSERT_EQ(piles.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("pile " + std::to_string(i));
        EXPECT_NEAR(piles[i].x, expected[i].xM, 1e-12);
        EXPECT_NEAR(piles[i].y, expected[i].yM, 1e-12);
    }
}

// Every case starts from the four piles of the default design, so each also shows that a new
// reading of the table replaces the old layout.
TEST(PileLayout, TurnsTableRowsIntoPiles)
{
    const units::Length mm = units::mm();
    const LayoutCase cases[] = {
        // Each pile is followed by its mirror image before the next pile of the row.
        {"two piles mirrored",
         {{"2", "7000", "3500"}},
         true,
         mm,
         1,
         {{-3.5, 3.5}, {-3.5, -3.5}, {3.5, 3.5}, {3.5, -3.5}}},
        {"two piles, box cleared",
         {{"2", "7000", "3500"}},
         false,
         mm,
         1,
         {{-3.5, 3.5}, {3.5, 3.5}}},
        {"row on the X-X axis is not doubled",
         {{"3", "2000", "0"}},
         true,
         mm,
         1,
         {{-2.0, 0.0}, {0.0, 0.0}, {2.0, 0.0}}},
        {"row below the axis stays single",
         {{"2", "4000", "-1500"}},
         true,
         mm,
         1,
         {{-2.0, -1.5}, {2.0, -1.5}}},
        {"odd count has its middle pile at x = 0",
         {{"5", "1000", "250"}},
         false,
         mm,
         1,
         {{-2.0, 0.25}, {-1.0, 0.25}, {0.0, 0.25}, {1.0, 0.25}, {2.0, 0.25}}},
        {"even count has no pile at x = 0",
         {{"4", "1000", "0"}},
         false,
         mm,
         1,
         {{-1.5, 0.0}, {-0.5, 0.0}, {0.5, 0.0}, {1.5, 0.0}}},
        {"rows in table order",
         {{"2", "7000", "3500"}, {"3", "3000", "0"}},
         true,
         mm,
         2,
         {{-3.5, 3.5}, {-3.5, -3.5}, {3.5, 3.5}, {3.5, -3.5}, {-3.0, 0.0}, {0.0, 0.0}, {3.0, 0.0}}},
        {"blanks around the cells",
         {{" 2 ", "\t7000", "3500 "}},
         false,
         mm,
         1,
         {{-3.5, 3.5}, {3.5, 3.5}}},
        {"table in metres", {{"2", "7", "3.5"}}, false, units::m(), 1, {{-3.5, 3.5}, {3.5, 3.5}}},
        {"table in feet",
         {{"2", "20", "10"}},
         true,
         units::ft(),
         1,
         {{-3.048, 3.048}, {-3.048, -3.048}, {3.048, 3.048}, {3.048, -3.048}}},
        // A row must hold at least two piles.
        {"one pile", {{"1", "2000", "1000"}}, true, mm, 0, {}},
        {"no piles", {{"0", "2000", "1000"}}, true, mm, 0, {}},
        {"negative count", {{"-3", "2000", "1000"}}, true, mm, 0, {}},
        {"unreadable rows skipped, later rows still read",
         {{"", "1000", "0"},
          {"2", "abc", "0"},
          {"2", "1000", ""},
          {"2.5", "1000", "0"},
          {"2", "1000", "500 mm"},
          {"1", "1000", "0"},
          {"3", "1500", "2000"}},
         true,
         mm,
         1,
         {{-1.5, 2.0}, {-1.5, -2.0}, {0.0, 2.0}, {0.0, -2.0}, {1.5, 2.0}, {1.5, -2.0}}},
        {"every row skipped",
         {{"", "", ""}, {"x", "1000", "0"}, {"1", "1000", "0"}},
         true,
         mm,
         0,
         {}},
        {"empty table", {}, true, mm, 0, {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPileFoundation cap;
        SetDefaultDesign(cap);
        EXPECT_EQ(BuildPileLayout(cap, c.rows, c.symmetric, c.unit), c.rowsPlaced);
        ExpectPiles(cap, c.piles);
    }
}

// More piles in one row than any cap holds is a typing slip; the row is refused whole.
TEST(PileLayout, RefusesARowOfMoreThanTheLargestCount)
{
    const std::string largest = std::to_string(kMaxPilesPerRow);
    const std::string tooMany = std::to_string(kMaxPilesPerRow + 1);
    TPileFoundation cap;

    EXPECT_EQ(BuildPileLayout(cap, {{largest, "100", "0"}}, false, units::mm()), 1);
    EXPECT_EQ(cap.GetPiles().size(), static_cast<std::size_t>(kMaxPilesPerRow));

    EXPECT_EQ(BuildPileLayout(cap, {{tooMany, "100", "0"}, {"2", "100", "0"}}, false, units::mm()),
              1);
    EXPECT_EQ(cap.GetPiles().size(), 2u);
    EXPECT_FALSE(ReadPileRow({"99999999999999999999", "100", "0"}).has_value());
}

TEST(PileLayout, ReadsTheNumbersOfARowAsTyped)
{
    const std::optional<TPileRowValues> values = ReadPileRow({"+4", "1250.5", "-300"});
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->count, 4);
    EXPECT_EQ(values->spacing, 1250.5);
    EXPECT_EQ(values->offset, -300.0);
}

TEST(PileLayout, LeavesOutRowsThatWouldTakeTheLayoutPastItsLargestSize)
{
    TPileFoundation cap;
    // Five mirrored rows of 1000 make 10000 piles; only the first two and a half fit, so the
    // third row is left out and a smaller row after it still counts.
    std::vector<TPileLayoutRow> rows(5, {"1000", "10", "3500"});
    rows.push_back({"4", "1000", "0"});
    EXPECT_EQ(BuildPileLayout(cap, rows, true, units::mm()), 3);
    EXPECT_EQ(cap.GetPiles().size(), 2u * 2000u + 4u);
    EXPECT_LE(cap.GetPiles().size(), static_cast<std::size_t>(kMaxPiles));
}

} // namespace
