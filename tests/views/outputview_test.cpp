#include "views/outputview.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/document.h"

namespace {

using Lines = std::vector<std::string>;

Lines ReadGolden(const std::string& name)
{
    const std::string path = std::string(ORVANE_TEST_DATA_DIR) + "/" + name;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot open " << path;
    Lines lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Names the first line that differs, with both texts, rather than dumping two whole reports.
void ExpectSameLines(const Lines& expected, const Lines& actual, const std::string& golden)
{
    const std::size_t common = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (expected[i] != actual[i]) {
            ADD_FAILURE() << golden << ": first difference at line " << i + 1 << "\n  expected: \""
                          << expected[i] << "\"\n  actual:   \"" << actual[i] << "\"";
            return;
        }
    }
    if (expected.size() != actual.size()) {
        const bool longer = actual.size() > expected.size();
        ADD_FAILURE() << golden << ": " << expected.size() << " lines expected, " << actual.size()
                      << " written; first " << (longer ? "extra" : "missing") << " line "
                      << common + 1 << ": \"" << (longer ? actual : expected)[common] << "\"";
    }
}

// A report view on an in-memory form, registered with its model as the window does it.
class Report : public ::testing::Test {
protected:
    Report() { model.AddView(&view); }

    void Load(const TDesign& design)
    {
        form.SetProgress(-1);
        model.LoadDesign(design);
    }

    Lines Written() const
    {
        Lines lines;
        for (const TMemoryForm::ReportLine& line : form.GetReport()) {
            lines.push_back(line.text);
        }
        return lines;
    }

    void ExpectGolden(const std::string& name) const
    {
        ExpectSameLines(ReadGolden(name), Written(), name);
    }

    TMemoryForm form;
    TModel model{&form};
    TOutputView view{&form, &model};
};

TDesign DefaultWithLc1()
{
    TDesign design = DefaultDesign();
    design.loads[0] = {{"LC1", "5000", "0", "0"}};
    return design;
}

// Checked by hand from the rules, in kN and m (default design, LC1: P 5000, no moments):
// - Weights: cap 10 x 10 x 2.5 x 25 = 6250, soil (100 - 2) x 0.15 x 20 = 294, so the four piles
//   at (+-3.5, +-3.5) share 11544: 2886 each; Max = Min = 2886 > 1000 -> NG.
//   Ixx = Iyy = 4 x 3.5^2 = 49 m^2 = 4.9e7 mm^2. bo = 4 (2.25 + 1.75) = 16 m.
// - Shear X: line y = 0.5 + 2.5 = 3.0, overhang 2.0 m on a 10 m strip, unit load of cap and
//   soil 62.5 + 3 = 65.5 kPa: V = 2 x 2886 - 2 x 10 x 65.5 = 4462 on both sides, so the tie is
//   designed from the top. Shear Y: line x = 1 + 2.5 = 3.5 holds the piles, which do not count:
//   V = -1.5 x 10 x 65.5 = -982.5, exactly halfway, written 982 (round half to even). With
//   f'c = 3625.9 psi, Vc = 2 sqrt(f'c) b d = 0.8303 MPa x 10 x 2.425 = 20136 >> Vu / 0.85: Av 0.
// - Punching: every pile lies outside |x| <= 2.25, |y| <= 1.75:
//   Vu = 11544 - 65.5 x (100 - 15.75) = 6025.625 -> 6026; Vc = 1.6607 MPa x 16 x 2.35 = 62442.
// - Bot X-X: 2 x 2886 x (3.5 - 0.5) - 0.5 x 4.5^2 x 10 x 65.5 = 17316 - 6631.875 = 10684.125;
//   the stress-block closed form As = (fy d - sqrt((fy d)^2 - 4 K Mn)) / 2K, K = fy^2 / (1.7 f'c b)
//   gives 12089 mm^2 for Mn = 11871.25, below the cracking minimum: fr = 7.5 sqrt(f'c) = 3.1138
//   MPa, Mcr = fr b h^2 / 6 = 32435, 1.2 Mcr / 0.9 = 43247 kN m, closed form 44655 mm^2 at
//   d = 2.35; the search (stopping within 1 kN m below the root) writes 44655. The top steel
//   (no uplift: zero moment) is the same minimum at d = 2.425: 43223 (closed form 43223.03).
TEST_F(Report, OfTheDefaultDesignWithOneFactoredCaseMatchesTheHandCheckedText)
{
    Load(DefaultWithLc1());

    ExpectGolden("default-lc1.txt");
    EXPECT_EQ(form.GetProgress(), 100);
    Lines bold;
    for (const TMemoryForm::ReportLine& line : form.GetReport()) {
        if (line.bold) {
            bold.push_back(line.text);
        }
    }
    EXPECT_EQ(bold, (Lines{"Footing Data", "Factored Loads", "Reduced EQ Loads", "Plastic Loads"}));
}

// A cap 9 m long (x) and 5 m wide (y), 1.5 m deep, on one row of three piles along the X-X axis
// at x = -3, 0, 3: the group cannot resist any Mxx, but carries Myy. Unit weights 24 (concrete)
// and 16 (soil, 0.5 m deep) keep the sums exact, so reactions meet the capacities exactly.
TDesign PilesOnTheXXAxis()
{
    TDesign design = DefaultDesign();
    design.Input(TField::ConcreteDensity) = "24";
    design.Input(TField::ColumnWidth) = "1000";
    design.Input(TField::ColumnLength) = "1000";
    design.Input(TField::ColumnArea) = "1000000";
    design.Input(TField::PileCapWidth) = "5000";
    design.Input(TField::PileCapLength) = "9000";
    design.Input(TField::PileCapDepth) = "1500";
    design.Input(TField::SoilDensity) = "16";
    design.Input(TField::SoilDepth) = "500";
    design.Input(TField::PileDiameter) = "600";
    design.Input(TField::PileEdgeDistance) = "1500";
    design.symmetricAboutXX = true;
    design.pileLayout = {{"3", "3000", "0"}};
    design.loads[0] = {
        {"Mxx 250", "1000", "250", "0"},
        {"   ", "1028", "0", "0"},
        {"Bad moment", "500", "abc", "0"},
        {"Uplift to -T", "-1672", "0", "-3600"},
        {"", "100", "0", "0"},
        {"Heavy column load", "30000", "0", "0"},
        {"  Half ", "1234.5", "0", "0"},
    };
    design.loads[1] = {{"All uplift", "-5000", "0", "0"}};
    return design;
}

// Checked by hand from the rules, in kN and m. Cap 5 x 9 x 1.5 x 24 = 1620, soil
// (45 - 1) x 0.5 x 16 = 352: each of the three piles carries (P + 1972) / 3 plus Myy x / 18
// (Iyy = 2 x 3^2 about the centroid x = 0; Ixx = 0, so Mxx fails in every table that uses it,
// while punching, which takes no moment, still answers). Service capacities C 1000, T 500.
// - Row 2 (blank name): P 1028 -> 3000 / 3 = 1000 each, exactly C: OK.
// - Uplift to -T: P -1672 -> 100 each, Myy -3600 -> -/+600 at x = +-3: 700, 100, -500; the
//   minimum is exactly -T: OK. Top Y-Y: -|Myy| gives -500 at x = 3, moment -500 x 2.5 = -1250.
// - Heavy column load: P 30000 -> 10657.33 each: NG. Bot Y-Y: 10657.33 x (3 - 0.5) less the
//   overhang 4 m on the 5 m strip, 0.5 x 16 x 5 x (36 + 8) = 1760: Mu = 24883.33, Mn = 27648.15;
//   closed form with K = 420000^2 / (1.7 x 25000 x 5) = 830118, fy d = 567000:
//   As = (567000 - sqrt(567000^2 - 4 K Mn)) / 2K = 52851.7 mm^2 (the search: 52851.68), above
//   the cracking minimum of 1.2 x 5838.4 / 0.9 = 7784.5 kN m (14017 mm^2): strength governs.
//   Shear Y: line x = 2.0, V = 10657.33 - 2.5 x 5 x 44 = 10107.33 on each side (top, d 1.425);
//   Vc = 0.8303 MPa x 5 x 1.425 = 5916.2; Vs = 10107.33 / 0.85 - 5916.2 = 5974.7;
//   Av = Vs s / (fy d) = 5974.7 x 0.3 / (420000 x 1.425) = 2995 mm^2.
//   Punching: piles at x = +-3 lie outside |x|, |y| <= 1.25; Vu = 2 x 10657.33 - 44 x (45 - 6.25)
//   = 19609.67; Vc = 1.6607 MPa x 10 x 1.35 = 22419.4; Av = (23070.2 - 22419.4) x 0.3 /
//   (420000 x 1.35) = 344 mm^2.
// - Half: 1234.5 is written whole (1234, round half to even); 1068.83 each: NG.
// - All uplift: P -5000 -> -1009.33 each: Max Pile = Min Pile = -1009, NG. Punching Vu is a
//   magnitude: 3724.
// - Row 5 (no name, P 100): 690.67 per pile, OK. No pile lies beyond either face with an upward
//   moment worth the weights (Y-Y: 690.67 x 2.5 - 0.5 x 4^2 x 5 x 44 = -33.3), so every face
//   takes its cracking minimum. Shear X: no pile beyond y = 2, V = 0.5 x 9 x 44 = 198 each side;
//   shear Y: 690.67 - 2.5 x 5 x 44 = 140.67 -> 141; punching |1381.33 - 44 x 38.75| = 323.67.
// - Bad moment: Mxx "abc" does not read, so the case is named in every table, not computed.
// - Mxx 250: punching 2 x 990.67 - 1705 = 276.33 -> 276.
TEST_F(Report, ShowsUncarriedCasesRenamedRowsAndCapacityVerdictsAsHandChecked)
{
    Load(PilesOnTheXXAxis());

    ExpectGolden("decisions.txt");
    EXPECT_EQ(form.GetProgress(), 100);
    // A blank name reads as "Row r" in the report; the table keeps what was typed.
    EXPECT_EQ(form.GetCell(TGrid::FactoredLoads, 0, 2), "   ");
    EXPECT_EQ(form.GetCell(TGrid::FactoredLoads, 0, 5), "");
    EXPECT_EQ(form.GetCell(TGrid::FactoredLoads, 0, 7), "  Half ");
}

// Load cases are read when a table is committed (a change of row, the Update button): a typed
// edit does not reach the report at a mere notification, and a committed one does.
TEST_F(Report, ShowsALoadTableAsLastCommitted)
{
    Load(DefaultWithLc1());
    form.SetCell(TGrid::FactoredLoads, 2, 1, "not a moment");
    form.SetCell(TGrid::PlasticLoads, 0, 3, "P1");
    form.SetCell(TGrid::PlasticLoads, 1, 3, "0");
    form.SetCell(TGrid::PlasticLoads, 2, 3, "0");
    form.SetCell(TGrid::PlasticLoads, 3, 3, "0");
    const auto count = [this](const std::string& start) {
        int n = 0;
        for (const std::string& line : Written()) {
            n += line.rfind(start, 0) == 0 ? 1 : 0;
        }
        return n;
    };

    model.NotifyViews();
    EXPECT_EQ(count("LC1           5000"), 1) << "the committed case is still reported";
    EXPECT_EQ(count("P1 "), 0);

    model.ReadLoadGroup(TGrid::FactoredLoads);
    model.ReadLoadGroup(TGrid::PlasticLoads);
    EXPECT_EQ(count("LC1           not computed: Mxx \"not a moment\" is not a number"), 4);
    EXPECT_EQ(count("P1 "), 4);

    // The Update button commits every load table as typed.
    form.SetCell(TGrid::FactoredLoads, 2, 1, "0");
    model.ForceUpdate();
    EXPECT_EQ(count("LC1           5000"), 1);
}

// Every pile on the Y-Y axis (a row at zero spacing, mirrored): Mxx is resisted, Myy is not.
// The flexure and shear tables name the first of their checks that fails, here a Y-Y one.
TEST_F(Report, NamesTheMomentAPileLineCannotResistInEveryTableThatUsesIt)
{
    TDesign design = DefaultDesign();
    design.pileLayout = {{"2", "0", "3500"}};
    design.loads[2] = {{"Both moments", "1000", "100", "100"}};
    Load(design);

    const std::string error = "Both moments  cannot resist Myy: all piles lie on one line";
    Lines caseLines;
    for (const std::string& line : Written()) {
        if (line.rfind("Both moments", 0) == 0) {
            caseLines.push_back(line);
        }
    }
    ASSERT_EQ(caseLines.size(), 4u) << "one line in each of the four tables";
    EXPECT_EQ(caseLines[0], error) << "pile table";
    EXPECT_EQ(caseLines[1], error) << "flexure table";
    EXPECT_EQ(caseLines[2], error) << "shear table";
    EXPECT_NE(caseLines[3].find_first_of("0123456789", 14), std::string::npos)
        << "punching takes no moment and still answers: " << caseLines[3];
    EXPECT_EQ(caseLines[3].find("cannot"), std::string::npos);
}

// Checked by hand: footing data as for any design (no piles: Ixx = Iyy = 0; effective depths
// 2500 - 150, 2500 - 75, 2500 - 2600 = -100, 2500 - 2500 = 0), then one reason, and no group.
// The effective depth is judged before the piles.
TEST_F(Report, OfADesignThatCannotBeSizedGivesOneReasonAndNoLoadGroup)
{
    struct Case {
        const char* name;
        const char* topClearance;
        const char* bottomClearance;
        TDesign::Rows layout;
        const char* golden;
    };
    const Case cases[] = {
        {"no valid layout row",
         "75",
         "150",
         {{"1", "5000", "0"}, {"x", "7000", "0"}},
         "no-piles.txt"},
        {"top clearance deeper than the cap, and no piles",
         "2600",
         "150",
         {{"1", "5000", "0"}},
         "no-effective-depth.txt"},
        {"bottom clearance equal to the depth",
         "75",
         "2500",
         {{"2", "7000", "3500"}},
         "zero-effective-depth.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDesign design = DefaultWithLc1();
        design.Input(TField::TopReinfClr) = c.topClearance;
        design.Input(TField::BottomReinfClr) = c.bottomClearance;
        design.pileLayout = c.layout;
        Load(design);

        ASSERT_FALSE(model.HasInvalidInput());
        ExpectGolden(c.golden);
        EXPECT_EQ(form.GetProgress(), 100);
    }
}

// While a field is red, while one is being typed into, and with automatic update off, a
// notification leaves the report empty; the report then comes back whole.
TEST_F(Report, IsEmptyAfterANotificationWhileTheModelForbidsComputing)
{
    struct Case {
        const char* name;
        void (*block)(TMemoryForm& form, TModel& model);
        void (*unblock)(TMemoryForm& form, TModel& model);
    };
    const Case cases[] = {
        {"invalid field",
         [](TMemoryForm& form, TModel& model) {
             form.SetText(TField::PileCapWidth, "abc");
             model.ValidateField(TField::PileCapWidth, true);
         },
         [](TMemoryForm& form, TModel& model) {
             form.SetText(TField::PileCapWidth, "10000");
             model.ValidateField(TField::PileCapWidth, true);
         }},
        {"pending edit",
         [](TMemoryForm& form, TModel& model) {
             form.SetText(TField::PileCapDepth, "250");
             model.ValidateField(TField::PileCapDepth, false);
         },
         [](TMemoryForm& form, TModel& model) {
             form.SetText(TField::PileCapDepth, "2500");
             model.ValidateField(TField::PileCapDepth, true);
         }},
        {"automatic update off",
         [](TMemoryForm& form, TModel& model) {
             form.SetChecked(TCheckBox::AutoUpdate, false);
             model.AutoUpdateClicked();
             model.NotifyViews();
         },
         [](TMemoryForm& form, TModel& model) {
             form.SetChecked(TCheckBox::AutoUpdate, true);
             model.AutoUpdateClicked();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(DefaultWithLc1());
        ASSERT_FALSE(form.GetReport().empty());

        c.block(form, model);
        EXPECT_TRUE(form.GetReport().empty()) << form.GetReportText();

        c.unblock(form, model);
        ExpectGolden("default-lc1.txt");
        EXPECT_EQ(form.GetProgress(), 100);
    }
}

TEST_F(Report, ComesOnceFromTheUpdateButtonWithAutomaticUpdateOff)
{
    Load(DefaultWithLc1());
    form.SetChecked(TCheckBox::AutoUpdate, false);
    model.AutoUpdateClicked();
    EXPECT_FALSE(form.GetReport().empty()) << "switching off keeps the report until a notification";

    model.NotifyViews();
    ASSERT_TRUE(form.GetReport().empty());

    form.SetProgress(-1);
    model.ForceUpdate();
    ExpectGolden("default-lc1.txt");
    EXPECT_EQ(form.GetProgress(), 100);

    model.NotifyViews();
    EXPECT_TRUE(form.GetReport().empty());
}

TEST_F(Report, StaysEmptyAfterTheUpdateButtonWhileAnEditIsPending)
{
    Load(DefaultWithLc1());
    form.SetText(TField::ConcreteStrength, "3");
    model.ValidateField(TField::ConcreteStrength, false);

    model.ForceUpdate();
    EXPECT_TRUE(form.GetReport().empty());
}

} // namespace
