#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/document.h"
#include "document/grids.h"
#include "units/units.h"

namespace {

constexpr TGrid kTable = TGrid::PileCoordinates;

struct Point {
    double x;
    double y;
};

// The start-up design: the layout row "2 piles at 7000, 3500 off X-X", mirrored, is four piles
// at (+-3500, +-3500) mm.
class PileCoordinates : public ::testing::Test {
protected:
    PileCoordinates() { model.LoadDefaults(); }

    // Types rows of x, y, dx, dy from grid row 1 down, emptying the rest of the table.
    void TypeTable(const std::vector<std::vector<std::string>>& rows)
    {
        if (form.GetRowCount(kTable) < static_cast<int>(rows.size()) + 1) {
            form.SetRowCount(kTable, static_cast<int>(rows.size()) + 1);
        }
        for (int row = 1; row < form.GetRowCount(kTable); ++row) {
            const std::size_t r = static_cast<std::size_t>(row - 1);
            for (int column = 1; column <= 4; ++column) {
                const std::size_t c = static_cast<std::size_t>(column - 1);
                const bool given = r < rows.size() && c < rows[r].size();
                form.SetCell(kTable, column, row, given ? rows[r][c] : "");
            }
        }
    }
    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> cells;
        for (int row = 1; row < form.GetRowCount(kTable); ++row) {
            cells.push_back(form.GetCell(kTable, column, row));
        }
        return cells;
    }
    // The cap's piles in millimetres, in pile order.
    std::vector<Point> PilesMm() const
    {
        std::vector<Point> piles;
        for (const datatype::GPoint<double>& p : model.GetPileFoundation().GetPiles()) {
            piles.push_back({p.x * 1000.0, p.y * 1000.0});
        }
        return piles;
    }
    static void ExpectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected,
                             double tolerance)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("pile " + std::to_string(i + 1));
            EXPECT_NEAR(actual[i].x, expected[i].x, tolerance);
            EXPECT_NEAR(actual[i].y, expected[i].y, tolerance);
        }
    }
    static std::vector<Point> InMm(const std::vector<datatype::GPoint<double>>& metres)
    {
        std::vector<Point> mm;
        for (const datatype::GPoint<double>& p : metres) {
            mm.push_back({p.x * 1000.0, p.y * 1000.0});
        }
        return mm;
    }

    TMemoryForm form;
    TModel model{&form};
};

// The rows' piles, in the order the rows place them: each pile then its mirror image.
const std::vector<Point> kDefaultPiles = {
    {-3500, 3500}, {-3500, -3500}, {3500, 3500}, {3500, -3500}};

TEST_F(PileCoordinates, SwitchingToAnEmptyTableCopiesTheRowsPilesAndKeepsThemWhereTheyAre)
{
    ASSERT_FALSE(form.IsChecked(TCheckBox::PileCoordinates)) << "the rows are the default";
    model.SetPileSource(true);

    EXPECT_TRUE(form.IsChecked(TCheckBox::PileCoordinates));
    const std::vector<std::string> empty(6, "");
    std::vector<std::string> numbers = {"1", "2", "3", "4"};
    std::vector<std::string> xs = {"-3500", "-3500", "3500", "3500"};
    std::vector<std::string> ys = {"3500", "-3500", "3500", "-3500"};
    numbers.insert(numbers.end(), empty.begin(), empty.end());
    xs.insert(xs.end(), empty.begin(), empty.end());
    ys.insert(ys.end(), empty.begin(), empty.end());
    EXPECT_EQ(Column(0), numbers);
    EXPECT_EQ(Column(1), xs);
    EXPECT_EQ(Column(2), ys);
    EXPECT_EQ(Column(3), std::vector<std::string>(10, "")) << "no as-built offsets yet";
    EXPECT_EQ(Column(4), std::vector<std::string>(10, ""));
    ExpectPoints(PilesMm(), kDefaultPiles, 1e-9);
    EXPECT_FALSE(model.HasAsBuilt());
    EXPECT_TRUE(model.GetSkippedPileRows().empty());

    // While the coordinates place the piles, an edit of the rows moves none of them.
    form.SetCell(TGrid::PileLayout, 0, 1, "3");
    model.ReadPileLayout(true);
    ExpectPoints(PilesMm(), kDefaultPiles, 1e-9);

    // Back to the rows: they place the piles again, and the table, kept, numbers none.
    model.SetPileSource(false);
    EXPECT_EQ(model.GetPileFoundation().GetPiles().size(), 6u);
    EXPECT_EQ(Column(0), std::vector<std::string>(10, ""));
    EXPECT_EQ(Column(1), xs);

    // A table that holds piles is not overwritten by a second switch.
    model.SetPileSource(true);
    EXPECT_EQ(Column(1), xs);
    ExpectPoints(PilesMm(), kDefaultPiles, 1e-9);
}

// The copy is what the user would type: in the input unit, with the user's separator, without
// the noise of the conversion through metres.
TEST_F(PileCoordinates, TheCopiedCoordinatesAreWrittenAsTheUserTypesThem)
{
    model.SetDecimalSeparator(',');
    form.SetCell(TGrid::PileLayout, 0, 1, "3");
    form.SetCell(TGrid::PileLayout, 1, 1, "333,3");
    form.SetCell(TGrid::PileLayout, 2, 1, "0");
    model.ReadPileLayout(true);

    model.SetPileSource(true);
    EXPECT_EQ(Column(1),
              (std::vector<std::string>{"-333,3", "0", "333,3", "", "", "", "", "", "", ""}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"0", "0", "0", "", "", "", "", "", "", ""}));
    ExpectPoints(PilesMm(), {{-333.3, 0}, {0, 0}, {333.3, 0}}, 1e-9);
}

TEST_F(PileCoordinates, RowsThatDoNotPlaceAPileAreSkippedVisiblyAndTheRestAreNumbered)
{
    form.SetChecked(TCheckBox::PileCoordinates, true);
    TypeTable({
        {"0", "0"},
        {"abc", "1000"},         // x is not a number
        {"", "", "", ""},        // blank: nothing to skip
        {" 1500 ", "-2000.5"},   // blanks around a number read
        {"2000", ""},            // y is missing
        {"", "", "10", "20"},    // offsets without a pile
        {"-1e3", "2500", "", ""} // an exponent reads
    });
    model.ReadPileCoordinates(true);

    ExpectPoints(PilesMm(), {{0, 0}, {1500, -2000.5}, {-1000, 2500}}, 1e-9);
    EXPECT_EQ(model.GetSkippedPileRows(), (std::vector<int>{2, 5, 6}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "", "", "2", "", "", "3", "", "", ""}));

    // The unreadable cell shows red; the missing one, being empty, is found by the row number.
    EXPECT_TRUE(model.GetCellHint(kTable, 1, "abc").has_value());
    EXPECT_FALSE(model.GetCellHint(kTable, 2, "").has_value());

    // Mending the row brings its pile back, numbered in table order.
    form.SetCell(kTable, 1, 2, "500");
    model.ReadPileCoordinates(true);
    EXPECT_EQ(model.GetSkippedPileRows(), (std::vector<int>{5, 6}));
    EXPECT_EQ(PilesMm().size(), 4u);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "", "3", "", "", "4", "", "", ""}));
}

TEST(PileCoordinateHints, JudgeTheCoordinatesAndOffsetsAsNumbersButNeverTheNumber)
{
    struct Case {
        int column;
        const char* text;
        char separator;
        bool red;
    };
    const Case cases[] = {
        {0, "abc", '.', false}, // "No." is the model's
        {1, "abc", '.', true},  {2, "12 mm", '.', true}, {3, "x", '.', true},
        {4, "1,5", '.', true},  {4, "1,5", ',', false},  {1, "-3500", '.', false},
        {3, "", '.', false}, // an offset may be empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " \"" + c.text + "\"");
        const std::optional<std::string> hint = CellHint(kTable, c.column, c.text, c.separator);
        EXPECT_EQ(hint.has_value(), c.red);
        if (hint) {
            const std::string word =
                RuleOf(kTable).columns[static_cast<std::size_t>(c.column)].word;
            EXPECT_EQ(*hint, word + ": not a number");
        }
    }
}

// dx, dy are millimetres typed; the model gives metres, one pair a pile, in pile order.
TEST_F(PileCoordinates, AsBuiltOffsetsAreGivenInMetresForEveryPileOnceAnyIsTyped)
{
    form.SetChecked(TCheckBox::PileCoordinates, true);
    TypeTable({{"0", "0", "50", ""},
               {"x", "0", "999", "999"},
               {"1000", "0", "", "-75.5"},
               {"2000", "0"}});
    model.ReadPileCoordinates(true);
    ASSERT_TRUE(model.HasAsBuilt());
    ExpectPoints(InMm(model.GetAsBuiltOffsets()), {{50, 0}, {0, -75.5}, {0, 0}}, 1e-9);
    // The piles stay where they were designed; only the as-built check moves them.
    ExpectPoints(PilesMm(), {{0, 0}, {1000, 0}, {2000, 0}}, 1e-9);

    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        bool coordinates;
    };
    const Case none[] = {
        {"no offset typed", {{"0", "0"}, {"1000", "0", "", ""}}, true},
        {"an offset that does not read is no offset", {{"0", "0", "5 mm"}, {"1000", "0"}}, true},
        {"only a skipped row has offsets", {{"0", "0"}, {"", "1000", "5", "5"}}, true},
        {"the rows place the piles", {{"0", "0", "50", "50"}, {"1000", "0"}}, false},
    };
    for (const Case& c : none) {
        SCOPED_TRACE(c.name);
        form.SetChecked(TCheckBox::PileCoordinates, c.coordinates);
        TypeTable(c.rows);
        model.ReadPileCoordinates(true);
        EXPECT_FALSE(model.HasAsBuilt());
        EXPECT_TRUE(model.GetAsBuiltOffsets().empty());
    }
}

// Every change of the piles or their offsets is a new design to analyse.
TEST_F(PileCoordinates, ResultsAreMadeAgainAfterEveryChangeOfPilesOrOffsets)
{
    const auto pileCount = [this] { return model.GetResults().design->points.size(); };
    ASSERT_EQ(pileCount(), 4u);

    model.SetPileSource(true);
    form.SetCell(kTable, 1, 5, "0");
    form.SetCell(kTable, 2, 5, "0");
    model.ReadPileCoordinates(true);
    EXPECT_EQ(pileCount(), 5u);

    const TCapDesign* before = model.GetResults().design.get();
    form.SetCell(kTable, 3, 1, "25");
    model.ReadLoadGroup(kTable); // the window's commit of any grid
    EXPECT_TRUE(model.HasAsBuilt());
    EXPECT_NE(model.GetResults().design.get(), before) << "an offset makes the results stale";

    model.SetPileSource(false);
    EXPECT_EQ(pileCount(), 4u);
}

// A typed cell is pending like any other table edit; the piles follow it at once.
TEST_F(PileCoordinates, AnEditIsPendingUntilCommitted)
{
    model.SetPileSource(true);
    form.SetCell(kTable, 1, 1, "-3000");
    model.ReadPileCoordinates(false);
    EXPECT_TRUE(model.GetPendingEdit());
    EXPECT_FALSE(model.MayUpdateViews());
    model.ReadPileCoordinates(true);
    EXPECT_FALSE(model.GetPendingEdit());
    EXPECT_NEAR(PilesMm()[0].x, -3000.0, 1e-9);
}

TEST_F(PileCoordinates, ADesignCarriesItsSourceAndTableThroughLoadAndCapture)
{
    TDesign design = DefaultDesign();
    design.pileCoordinates = true;
    for (int i = 0; i < 12; ++i) { // more piles than the table opens with
        design.piles.push_back({std::to_string(500 * i), "1000", i == 3 ? "12.5" : "", ""});
    }
    design.piles.push_back({"", "", "", ""}); // a trailing blank row is not captured
    model.LoadDesign(design);

    EXPECT_TRUE(form.IsChecked(TCheckBox::PileCoordinates));
    EXPECT_EQ(form.GetRowCount(kTable), 14);
    ASSERT_EQ(PilesMm().size(), 12u);
    EXPECT_NEAR(PilesMm()[11].x, 5500.0, 1e-9);
    EXPECT_EQ(form.GetCell(kTable, 0, 12), "12");
    ASSERT_TRUE(model.HasAsBuilt());
    EXPECT_NEAR(model.GetAsBuiltOffsets()[3].x, 0.0125, 1e-12);
    EXPECT_FALSE(model.HasInvalidInput()) << "every field, the capacities last, committed";

    TDesign expected = design;
    expected.piles.pop_back();
    const TDesign captured = model.CaptureDesign();
    EXPECT_TRUE(captured.pileCoordinates);
    EXPECT_EQ(captured.piles, expected.piles);
    EXPECT_EQ(captured.pileLayout, design.pileLayout) << "the rows wait, kept as typed";

    // Opening a design of rows afterwards leaves no coordinate behind.
    model.LoadDesign(DefaultDesign());
    EXPECT_FALSE(form.IsChecked(TCheckBox::PileCoordinates));
    EXPECT_TRUE(model.CaptureDesign().piles.empty());
    EXPECT_EQ(form.GetCell(kTable, 0, 1), "");
    EXPECT_FALSE(model.HasAsBuilt());
    ExpectPoints(PilesMm(), kDefaultPiles, 1e-9);
}

} // namespace
