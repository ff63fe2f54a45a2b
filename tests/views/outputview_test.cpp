#include "views/outputview.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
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

// The title names the build's version, which the goldens write "<version>"; anything but
// digits and points there is left for the comparison to show.
Lines WithVersionPlaceholder(Lines lines)
{
    const std::string start = "Orvane ";
    const std::string end = " - Pile Cap Design Calculation";
    for (std::string& line : lines) {
        if (line.size() > start.size() + end.size() && line.starts_with(start) &&
            line.ends_with(end)) {
            const std::string version =
                line.substr(start.size(), line.size() - start.size() - end.size());
            if (version.find_first_not_of("0123456789.") == std::string::npos) {
                line = start + "<version>" + end;
            }
        }
    }
    return lines;
}

// The `count` lines from the first that is `first` on; fails when there are fewer.
Lines LinesFrom(const Lines& report, const std::string& first, std::size_t count)
{
    const auto line = std::find(report.begin(), report.end(), first);
    if (static_cast<std::size_t>(report.end() - line) < count) {
        ADD_FAILURE() << "no " << count << " lines from \"" << first << "\"";
        return {};
    }
    return Lines(line, line + static_cast<std::ptrdiff_t>(count));
}

// The summary line of a check of a group: "  Pile max      LC1 ...".
std::string SummaryLine(const Lines& report, const std::string& group, const std::string& label)
{
    auto line = std::find(report.begin(), report.end(), group);
    if (line != report.end()) {
        for (++line; line != report.end() && line->starts_with("  "); ++line) {
            if (line->starts_with("  " + label + " ")) {
                return *line;
            }
        }
    }
    ADD_FAILURE() << "no summary line " << label << " in " << group;
    return {};
}

// A report view on an in-memory form, registered with its model as the window does it. The
// title block's file and date are fixed, so that reports compare whole.
class Report : public ::testing::Test {
protected:
    Report()
    {
        view.SetContext({"Untitled", "2026-01-01 00:00 UTC"});
        model.AddView(&view);
    }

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
        ExpectSameLines(ReadGolden(name), WithVersionPlaceholder(Written()), name);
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

// Checked by hand from the rules, in kN and m (default design, LC1: P 5000, no moments).
// sqrt(f'c) = sqrt(3625.9 psi) = 0.41517 MPa. Equivalent column: q = 2e6 x 2000 / 1000 mm^2,
// Le = 2.0, We = 1.0 (faces at x = 1.0, y = 0.5), betaC = 2; d = 2.35 bottom, 2.425 top.
// - Weights: cap 10 x 10 x 2.5 x 25 = 6250, soil (100 - 2) x 0.15 x 20 = 294, so the four piles
//   at (+-3.5, +-3.5) share 11544: 2886 each; Max = Min = 2886 > 1000 -> NG. Unit weight of cap
//   and soil 62.5 + 3 = 65.5 kPa. Ixx = Iyy = 4 x 3.5^2 = 49 m^2 = 4.9e7 mm^2.
// - Flexure (faces at y = 0.5 and x = 1.0, both faces alike): Bot X-X 2 x 2886 x 3.0
//   - 0.5 x 4.5^2 x 10 x 65.5 = 10684.1 (strength As 12089 mm^2), Bot Y-Y 2 x 2886 x 2.5
//   - 0.5 x 4^2 x 10 x 65.5 = 9190; below the cracking rule: fr = 7.5 sqrt(f'c) = 3.1138 MPa,
//   Mcr = fr b h^2 / 6 = 32435, 1.2 Mcr / 0.9 = 43247 kN m, closed form
//   As = (fy d - sqrt((fy d)^2 - 4 K Mn)) / 2K, K = fy^2 / (1.7 f'c b): 44655 mm^2 at d = 2.35.
//   No pile is in uplift, so the top faces carry the hogging weight alone (-6631.9 and -5240),
//   again below 1.2 Mcr: 43223 mm^2 at d = 2.425. As,max = 0.75 rho_b b d = 445823 mm^2.
// - Shear X at y = 0.5 + 2.35 = 2.85: the piles at y = 3.5 lie 0.65 > dp / 2 = 0.225 beyond,
//   in full: V = 2 x 2886 - 2.15 x 10 x 65.5 = 4363.75 -> 4364 (the section at d to the top
//   steel carries no downward shear). Shear Y at x = 1 + 2.35 = 3.35: the piles at x = 3.5 lie
//   0.15 beyond, share 0.15 / 0.45 + 0.5 = 5/6: V = 4810 - 1.65 x 10 x 65.5 = 3729.25 -> 3729.
//   Vc = 2 sqrt(f'c) b d = 19513 > Vu / 0.85: Av 0.
// - Punching at d / 2: c1 = 1 + 1.175 = 2.175, c2 = 0.5 + 1.175 = 1.675, bo = 15.4 m, inside
//   area 14.5725; every pile lies 2.26 beyond the corner, in full: Vu = 11544 - 65.5 x
//   (100 - 14.5725) = 5948.5 -> 5948; Vc = (0.8 + 4 / 2) sqrt(f'c) bo d = 42070 > Vu / 0.85: Av 0.
// - Pile punching: the pile as a square of side 0.45 sqrt(pi) / 2 = 0.39880, its critical square
//   0.39880 + 2.35 = 2.7488 wide, whole inside the cap: bo = 10995 mm; phiVc = 0.85 x 4 sqrt(f'c)
//   bo d = 36474; 2886 / 36474 = 0.08, OK. All four piles tie: pile 1 is named.
// - The inputs echo the start-up fields; piles 1..4 at (-3500, 3500), (-3500, -3500),
//   (3500, 3500), (3500, -3500) mm, the layout row 2 x 7000 at 3500 mirrored about X-X.
// - Summary, LC1 alone governs every line. Pile max 2886 / 1000 = 2.89 FAIL; pile min: no uplift,
//   0 / 500 = 0.00. Every face carries the cracking steel, for which phi Mn = 1.2 Mcr = 38922.5
//   -> 38923 kN m on both depths (0.9 As fy (d - a / 2), a = As fy / (0.85 f'c b): 38922.1 at
//   44655 mm^2 and d = 2.35, 38922.5 at 43223 mm^2 and d = 2.425): Top X-X 6632 / 38923 = 0.17,
//   Top Y-Y 5240 -> 0.13, Bot X-X 10684 -> 0.27, Bot Y-Y 9190 -> 0.24, all 1.2Mcr (8.17.1.1).
//   Shear: 0.85 (2 + 8) sqrt(f'c) b d = 0.85 x 10 x 0.41517 MPa x 10 x 2.35 = 82931 on both
//   sections (b = 10 either way, d to the bottom steel): 4364 -> 0.05, 3729.25 -> 0.0450 = 0.04;
//   the shear table's ratio is the larger, 0.05. Punching 0.85 x 6 sqrt(f'c) bo d = 0.85 x 6 x
//   0.41517 MPa x 15.4 x 2.35 = 76628: 5948.5 -> 0.08. Pile punching 2886 / 36474 = 0.08, pile 1.
//   The other groups have no cases. One line fails: "1 CHECKS FAIL". The pile table's ratio
//   is max(2886 / 1000, 0 / 500) = 2.89.
// - Reactions of the pile check's governing case, LC1: 2886 on each pile.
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
    EXPECT_EQ(WithVersionPlaceholder(bold),
              (Lines{"Orvane <version> - Pile Cap Design Calculation", "Design Basis", "Input",
                     "Summary", "Verdict: 1 CHECKS FAIL", "Footing Data", "Factored Loads",
                     "Reduced EQ Loads", "Plastic Loads"}));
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
// Unit weight 36 + 8 = 44 kPa. Column 1 x 1 (faces at 0.5, betaC = 1); d = 1.35 bottom, 1.425
// top; dp / 2 = 0.3. sqrt(f'c) = 0.41517 MPa.
// - Flexure, cracking rule: 1.2 Mcr / 0.9 = 1.2 x 3.1138 MPa x b x 1.5^2 / 6 / 0.9: on the
//   9 m X-X section 14012 kN m -> 23850 mm^2 at d = 1.425; on the 5 m Y-Y section 7784.5 ->
//   13250 at d = 1.425, 14017 at d = 1.35 (closed form). No pile lies beyond y = 0.5, so both X-X
//   drivers carry the hogging weight -0.5 x 2^2 x 9 x 44 = -792 as top steel: 23850. Top Y-Y
//   has at most -0.5 x 4^2 x 5 x 44 = -1760 plus uplift piles: 13250.
// - Row 2 (blank name): P 1028 -> 3000 / 3 = 1000 each, exactly C: OK. Bot Y-Y
//   1000 x 2.5 - 1760 = 740: 14017.
// - Uplift to -T: P -1672 -> 100 each, Myy -3600 -> -/+600 at x = +-3: 700, 100, -500; the
//   minimum is exactly -T: OK. Top Y-Y: -500 x 2.5 - 1760 = -3010 (strength 5632 mm^2 < 13250);
//   Bot Y-Y: 700 x 2.5 - 1760 = -10, a negative total designed as top steel: 13250.
//   Shear Y at d to the top steel (x = 1.925) on the uplift side: -500 - 2.575 x 5 x 44 = -1066.5,
//   exactly halfway, written 1066; the upward side at x = 1.85 gives only 700 - 583 = 117.
//   Punching |200 - 1737.01| = 1537. Pile punching: pile 1 (700), ratio 0.05.
// - Heavy column load: P 30000 -> 10657.33 each: NG. Bot Y-Y: 10657.33 x 2.5 - 1760 = 24883.33,
//   Mn = 27648.15; closed form with K = 420000^2 / (1.7 x 25000 x 5) = 830118, fy d = 567000:
//   As = 52851.7 mm^2, above the cracking steel (14017) and below As,max = 128056 mm^2.
//   Shear Y at x = 0.5 + 1.35 = 1.85, pile at x = 3 in full: V = 10657.33 - 2.65 x 5 x 44 =
//   10074.33; Vc = 2 sqrt(f'c) b d = 5604.8; Vs = 10074.33 / 0.85 - 5604.8 = 6247.3 (at most
//   8 sqrt(f'c) b d = 22419); Av = Vs s / (fy d) = 6247.3 x 0.3 / (420000 x 1.35) = 3305 mm^2.
//   Punching at d / 2: c1 = c2 = 0.5 + 0.675 = 1.175, bo = 9.4 m, inside area 5.5225; the middle
//   pile lies inside (share 0), the piles at x = +-3 1.825 beyond (in full); weight outside
//   44 x (45 - 5.5225) = 1737.01: Vu = 2 x 10657.33 - 1737.01 = 19577.66 -> 19578. With
//   betaC = 1, Vc = 4 sqrt(f'c) bo d = 21074 < Vu / 0.85 = 23032.5: with stirrups
//   Vc = 2 sqrt(f'c) bo d = 10537.1, Vs = 12495.4 <= 4 sqrt(f'c) bo d; Av = 12495.4 x 0.3 /
//   (420000 x 1.35) = 6611 mm^2.
//   Pile punching: side 0.6 sqrt(pi) / 2 + 1.35 = 1.88174, whole inside the cap for every pile:
//   bo = 7527 mm, phiVc = 0.85 x 4 sqrt(f'c) bo d = 14344; 10657.33 / 14344 = 0.74. The three
//   piles tie: pile 1 is named.
// - Half: 1234.5 is written whole (1234, round half to even); 1068.83 each: NG. Bot Y-Y 912.1:
//   14017. Shear Y 1068.83 - 583 = 485.83 -> 486; punching 2137.67 - 1737.01 = 400.66 -> 401.
// - Row 5 (P 100): 690.67 per pile, OK. Bot Y-Y 690.67 x 2.5 - 1760 = -33.3: top steel 13250.
//   Shear Y 690.67 - 583 = 107.67 -> 108; punching |1381.33 - 1737.01| = 355.68 -> 356.
// - Every case: shear X sees no pile (all on y = 0): at y = 1.85 the net is -0.65 x 9 x 44
//   = -257.4, upward only counts; at d to the top steel, y = 1.925: -0.575 x 9 x 44 = -227.7
//   -> 228, downward, Av 0 (Vc = 2 sqrt(f'c) x 9 x 1.425 = 10649).
// - All uplift: P -5000 -> -1009.33 each: Max Pile = Min Pile = -1009, NG. Top Y-Y -1009.33 x 2.5
//   - 1760 = -4283.3 (strength 8042 mm^2 < 13250). Shear Y at x = 1.925: -1009.33 - 566.5 =
//   -1575.83 -> 1576. Punching Vu is a magnitude: |-2018.67 - 1737.01| = 3756. No pile is in
//   compression: the pile punching row is dashes.
// - Bad moment: Mxx "abc" does not read, so the case is named in every table, not computed.
// - Mxx 250: punching 2 x 990.67 - 1737.01 = 244.32 -> 244; its pile punching needs Mxx.
// - Pile table ratios, max(Max / 1000, uplift / 500): Row 2 1.00; Uplift to -T max(0.70, 1.00)
//   = 1.00; Row 5 0.69; Heavy 10.66; Half 1.07 (1.0688); All uplift 1009.33 / 500 = 2.02.
// - Shear capacities 0.85 (2 + 8) sqrt(f'c) b d: shear X (b = 9) 42877 at d = 1.35, 45259 at
//   1.425; shear Y (b = 5) 23821 and 25144. Shear table ratios, the larger of X and Y: X is
//   227.7 / 45259 = 0.00503 in every case; Row 2 417 / 23821 = 0.0175 -> 0.02; Uplift to -T
//   1066.5 / 25144 = 0.042 -> 0.04; Row 5 108 / 23821 = 0.0045, so X's 0.00503 -> 0.01; Heavy
//   10074.33 / 23821 = 0.423 -> 0.42; Half 486 / 23821 = 0.020 -> 0.02; All uplift 1575.83 /
//   25144 = 0.063 -> 0.06.
// - Flexure capacities: the cracking steel gives phi Mn = 1.2 Mcr: 7006 kN m on the 5 m section,
//   12611 on the 9 m one (0.9 As fy (d - a / 2): 7005.9 at 13250 mm^2, 7006.1 at 14017, 12610.7
//   at 23850).
// - Summary, Factored: Mxx 250, the first case, cannot be carried, so it governs Pile max,
//   Pile min, Top X-X, Bot X-X, Shear X and Pile punching, each "FAIL: cannot resist Mxx". Top
//   Y-Y: 13250 mm^2 in every case, the largest hogging governs: Uplift to -T 3010 / 7006 = 0.43.
//   Bot Y-Y: Heavy column load's strength steel gives phi Mn = Mu = 24883 (0.9 x 52851.7 mm^2 x
//   420 MPa x (1.35 - a / 2), a = 0.2089: 24883.3), 1.00, PASS (8.16.3.2); the rest carry the
//   cracking steel with at most 912 / 7006. Shear Y: Heavy 10074 / 23821 = 0.42. Punching
//   0.85 x 6 sqrt(f'c) bo d = 0.85 x 6 x 0.41517 MPa x 9.4 x 1.35 = 26870: Heavy 19578 -> 0.73.
// - Summary, Reduced EQ (All uplift): Pile max 0 / 1000 = 0.00, Pile min 1009 / 500 = 2.02 FAIL;
//   Top X-X and Bot X-X the hogging weight 792 / 12611 = 0.06; Top Y-Y 4283.3 / 7006 = 0.61; Bot
//   Y-Y no pile pushes, the weight's -1760 as top steel: 1760 / 7006 = 0.25; Shear X 227.7 /
//   45259 = 0.00503 -> 0.01; Shear Y 1575.83 / 25144 = 0.06; Punching 3756 / 26870 = 0.14; no pile
//   in compression. Plastic: no cases.
// - Verdict: six Factored lines and Pile min of Reduced EQ fail: 7. The not computed Bad moment
//   (factored row 3) is a warning, not a failing line.
// - Reactions: Factored's pile check is governed by a case without reactions, so only All uplift's
//   are listed: -1009.33 on each pile at x = -3000, 0, 3000.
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

// The rows of the first table whose title starts with `title`: from the line after its column
// header ("Load Case ...") to the blank line that ends it, notes included.
Lines TableRows(const Lines& report, const std::string& title)
{
    auto line = std::find_if(report.begin(), report.end(),
                             [&](const std::string& l) { return l.rfind(title, 0) == 0; });
    line = std::find_if(line, report.end(),
                        [](const std::string& l) { return l.rfind("Load Case", 0) == 0; });
    if (line == report.end()) {
        ADD_FAILURE() << "no table " << title;
        return {};
    }
    const auto end = std::find(line + 1, report.end(), std::string());
    return Lines(line + 1, end);
}

// Checked by hand from the rules, in kN and m. The default design on a cap 600 deep: d = 0.45
// bottom, 0.525 top; weights 1500 + 294 = 1794 (448.5 a pile), 15 + 3 = 18 kPa. Piles 1..4 at
// (-3.5, 3.5), (-3.5, -3.5), (3.5, 3.5), (3.5, -3.5); Ixx = Iyy = 49, a moment M adds M x 3.5 / 49
// to a pile. sqrt(f'c) = 0.41517 MPa; b = 10 for every section.
// - Steel: As,max = 0.75 rho_b b d, rho_b = 0.85 x 0.85 (3625.9 / 60916) 87000 / 147916 =
//   0.025295: 85370 mm^2 at d = 0.45, where phi Mn = 11799 kN m; 99599 at d = 0.525 (16060).
//   1.2 Mcr / 0.9 = 1.2 x 3.1138 MPa x 10 x 0.6^2 / 6 / 0.9 = 2491.0: 13585 mm^2 bottom, 11548 top.
// - Bend (Mxx 28007: 448.5 +- 2000.5): Bot X-X 2 x 2449 x 3 - 0.5 x 4.5^2 x 10 x 18 = 12871.5
//   > 11799: NG. Top X-X 2 x -1552 x 3 - 1822.5 = -11134.5: As 63760 mm^2 (< As,max). Bot Y-Y
//   2 x 448.5 x 2.5 - 1440 = 802.5: 13585; Top Y-Y -1440: 11548. Shear X at y = 0.95:
//   4898 - 4.05 x 10 x 18 = 4169; Vc = 2 sqrt(f'c) b d = 3736.6, Vs = 1168.1 (limit 8 sqrt(f'c)
//   b d = 14946), Av = 1168.1 x 0.3 / (420000 x 0.45) = 1854 mm^2. Shear Y at x = 1.45:
//   897 - 3.55 x 180 = 258, Av 0. Punching (P alone): c1 = 1.225, c2 = 0.725, bo = 7.8, inside
//   3.5525: |1794 - 18 x 96.4475| = 57.9 -> 58, Av 0.
// - Shear (Myy 140007): Y-Y faces far beyond As,max: NG, NG; X-X as under the weights alone:
//   Top -1822.5 -> 11548, Bot 2 x 448.5 x 3 - 1822.5 = 868.5 -> 13585. Shear Y at x = 1.45:
//   2 x 10449 - 639 = 20259; Vs = 20259 / 0.85 - 3736.6 = 20098 > 14946: NG (the top section,
//   |2 x -9552 - 625.5| = 19729, is smaller). Shear X 897 - 729 = 168.
// - Punch (P 10006: 2950 a pile): Bot X-X 15877.5 and Bot Y-Y 13310 > 11799: NG. Shear X
//   5900 - 729 = 5171, Vs 2347.0, Av 3725; shear Y 5900 - 639 = 5261, Vs 2452.9, Av 3893.
//   Punching Vu = 11800 - 1736.055 = 10063.9; Vu / 0.85 = 11840 > (0.8 + 4 / 2) sqrt(f'c) bo d =
//   4080, and Vs = 11840 - 2 sqrt(f'c) bo d (2914.5) = 8925 > 4 sqrt(f'c) bo d = 5829: NG.
// - Pile punching: side 0.45 sqrt(pi) / 2 + 0.45 = 0.84880, inside the cap: bo = 3395 mm,
//   phiVc = 0.85 x 4 sqrt(f'c) bo d = 2156.7; 2449 / 2156.7 = 1.14 (piles 1 and 3 tie: 1),
//   10449 -> 4.84 (pile 3), 2950 -> 1.37 (all tie: 1).
// - Tiny (P -1795, Mxx -0.3): -0.25 -+ 0.02 a pile, every pile in uplift: the loads and extremes
//   round to zero and are written 0, and no pile can punch. Shear X at y = 1.025, top steel:
//   -0.5 - 3.975 x 180 = -716; shear Y -0.5 - 625.5 = -626; punching |-1 - 1736.055| = 1737.
// - Pile table ratios, max(Max / 1000, uplift / 500): Bend max(2.449, 1552 / 500 = 3.104) = 3.10;
//   Shear max(10.449, 9552 / 500 = 19.104) = 19.10; Punch 2.95; Tiny 0.2714 / 500 -> 0.00.
// - Shear table ratios against 0.85 (2 + 8) sqrt(f'c) b d = 15880 at d = 0.45, 18527 at 0.525:
//   Bend 4169 / 15880 = 0.2625 -> 0.26; Shear 20259 / 15880 = 1.2757 -> 1.28; Punch
//   5261 / 15880 = 0.331 -> 0.33; Tiny 716.04 / 18527 = 0.0386 -> 0.04 (d to the top steel).
TDesign ThinCap()
{
    TDesign design = DefaultDesign();
    design.Input(TField::PileCapDepth) = "600";
    design.loads[0] = {
        {"Bend", "0", "28007", "0"},
        {"Shear", "0", "0", "140007"},
        {"Punch", "10006", "0", "0"},
        {"Tiny", "-1795", "-0.3", "0"},
    };
    return design;
}

TEST_F(Report, MarksEachCheckAThinCapCannotCarryNgWithItsNoteAfterTheTable)
{
    Load(ThinCap());
    const Lines report = Written();
    const std::string deepen = "; deepen the cap or raise f'c";
    const std::string flexure = ": Mu exceeds the strength at 0.75 rho_b" + deepen;

    // Each row in two pieces: the loads as typed, then the extremes, the ratio and the verdict.
    EXPECT_EQ(TableRows(report, "Pile Results"),
              (Lines{
                  "Bend          0               28007         0             "
                  "2449          -1552         3.10    NG      ",
                  "Shear         0               0             140007        "
                  "10449         -9552         19.10   NG      ",
                  "Punch         10006           0             0             "
                  "2950          2950          2.95    NG      ",
                  "Tiny          -1795           0             0             "
                  "0             0             0.00    OK      ",
              }));
    EXPECT_EQ(TableRows(report, "Flexure Result"),
              (Lines{
                  "Bend          63760       11548       NG          13585       ",
                  "Shear         11548       NG          13585       NG          ",
                  "Punch         11548       11548       NG          NG          ",
                  "Tiny          11548       11548       11548       11548       ",
                  "Note: Bend Bot X-X" + flexure,
                  "Note: Shear Top Y-Y" + flexure,
                  "Note: Shear Bot Y-Y" + flexure,
                  "Note: Punch Bot X-X" + flexure,
                  "Note: Punch Bot Y-Y" + flexure,
              }));
    EXPECT_EQ(TableRows(report, "Shear Results"),
              (Lines{
                  "Bend          4169          1854            258           0               0.26",
                  "Shear         168           0               20259         NG              1.28",
                  "Punch         5171          3725            5261          3893            0.33",
                  "Tiny          716           0               626           0               0.04",
                  "Note: Shear Vuy: Vs exceeds 8 sqrt(f'c) b d (8.16.6.3.9)" + deepen,
              }));
    EXPECT_EQ(TableRows(report, "Punching Shear Results"),
              (Lines{
                  "Bend          58            0               ",
                  "Shear         58            0               ",
                  "Punch         10064         NG              ",
                  "Tiny          1737          0               ",
                  "Note: Punch punching: Vu/phi exceeds 6 sqrt(f'c) bo d (8.16.6.6.3)" + deepen,
              }));
    EXPECT_EQ(TableRows(report, "Pile Punching Results"),
              (Lines{
                  "Bend          1      2449          3395          2157          1.14    NG",
                  "Shear         3      10449         3395          2157          4.84    NG",
                  "Punch         1      2950          3395          2157          1.37    NG",
                  "Tiny          -      -             -             -             -       -",
              }));
}

// Piles 1-4 well placed; 5-8 at (+-4.5, +-4.5), 0.5 from two edges; 9 and 10 at x = +-5.5, off
// the 10 m cap (and so not also near an edge); 11-14 at (+-0.2, +-1), pairs 0.4 apart; 15-18 at
// x = +-5, on the edge: inside the cap, nearer to it than 675. The warnings follow the verdict
// and open the detail; when the effective depth stops the report there is no summary, and they
// follow the pile list.
TEST_F(Report, WarnsOfPilesOutsideNearAnEdgeOrTooCloseBeforeTheDetail)
{
    const Lines warnings = {
        "Warning: pile centres outside the cap: piles 9, 10",
        "Warning: pile centres nearer to a cap edge than the edge distance 675 mm: piles 5, 6, 7, "
        "8, 15, 16, 17, 18",
        "Warning: pile centres closer than the pile diameter 450 mm: piles (11, 13), (12, 14)",
    };
    const Lines detail = {"", std::string(94, '-'), "Footing Data"};
    struct Case {
        const char* name;
        const char* topClearance;
        const char* before; // how the line before the warnings' blank line starts
    };
    const Case cases[] = {
        {"a design that runs", "75", "Verdict: "},
        {"a design stopped by its effective depth", "2600", "18     5000          -2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDesign design = DefaultWithLc1();
        design.Input(TField::TopReinfClr) = c.topClearance;
        design.pileLayout = {{"2", "7000", "3500"},
                             {"2", "9000", "4500"},
                             {"2", "11000", "0"},
                             {"2", "400", "1000"},
                             {"2", "10000", "2000"}};
        Load(design);

        const Lines report = Written();
        const auto first = std::find_if(report.begin(), report.end(), [](const std::string& l) {
            return l.starts_with("Warning:");
        });
        ASSERT_GE(first - report.begin(), 2);
        ASSERT_GE(static_cast<std::size_t>(report.end() - first), warnings.size() + detail.size());
        EXPECT_TRUE(first[-2].starts_with(c.before)) << first[-2];
        EXPECT_EQ(first[-1], "");
        const auto after = first + static_cast<std::ptrdiff_t>(warnings.size());
        EXPECT_EQ(Lines(first, after), warnings);
        EXPECT_EQ(Lines(after, after + static_cast<std::ptrdiff_t>(detail.size())), detail);
    }
}

// The title block: the file and the date from the context, then a line for each project field
// typed, the notes a line each under their label; an empty field gives no line.
TEST_F(Report, OpensWithTheFileTheDateAndTheProjectFieldsTyped)
{
    struct Case {
        const char* name;
        TProject project;
        Lines block; // after the file and the date, up to the blank line before the basis
    };
    const Case cases[] = {
        {"project, designer and two lines of notes",
         {"Harbour Bridge", "", "A. Reed", "", "Piles driven to rock.\nCap cast in one pour."},
         {"Project:    Harbour Bridge", "Designer:   A. Reed", "Notes:      Piles driven to rock.",
          "            Cap cast in one pour."}},
        {"structure and checker",
         {"", "Pier 3", "", "B. Lund", ""},
         {"Structure:  Pier 3", "Checker:    B. Lund"}},
        {"nothing typed", {}, {}},
    };
    Load(DefaultWithLc1());
    view.SetContext({"pier3.orv", "2026-03-14 09:30 UTC"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.SetProject(c.project);

        Lines expected = {"Design:     pier3.orv", "Date:       2026-03-14 09:30 UTC"};
        expected.insert(expected.end(), c.block.begin(), c.block.end());
        expected.insert(expected.end(), {"", "Design Basis"});
        EXPECT_EQ(LinesFrom(Written(), expected.front(), expected.size()), expected);
    }
}

// Without a date in the context the report is dated by SOURCE_DATE_EPOCH, so that it can be made
// again byte for byte: 1700000000 s after 1970 is 2023-11-14 22:13:20 UTC.
TEST_F(Report, TakesTheDateFromSourceDateEpochWhenTheContextHasNone)
{
    const char* kept = std::getenv("SOURCE_DATE_EPOCH");
    const std::string keptValue = kept != nullptr ? kept : "";
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    view.SetContext({});
    Load(DefaultWithLc1());
    const Lines report = Written();
    const std::string date = ReportDateTime();
    if (kept != nullptr) {
        setenv("SOURCE_DATE_EPOCH", keptValue.c_str(), 1);
    } else {
        unsetenv("SOURCE_DATE_EPOCH");
    }

    EXPECT_EQ(date, "2023-11-14 22:13 UTC");
    EXPECT_EQ(LinesFrom(report, "Design:     Untitled", 2),
              (Lines{"Design:     Untitled", "Date:       2023-11-14 22:13 UTC"}));
}

// The verdict counts the summary lines that fail. Checked by hand:
// - P 1000 on piles of service compression 3000: (1000 + 6544) / 4 = 1886 a pile, 1886 / 3000 =
//   0.63; every other demand is at most the default LC1's (hand-checked above, ratios at most
//   0.27), so all pass.
// - The thin cap (above): pile max, pile min, Top Y-Y, Bot X-X, Bot Y-Y, shear Y, punching and
//   pile punching fail; Top X-X (Bend's strength steel, phi Mn = Mu, below As,max) and shear X
//   (at most 5171 / 15880) pass: 8. Its pile check is governed by the largest ratio, Shear's
//   10449 / 1000 = 10.45 (Bend 2.45, Punch 2.95).
TEST_F(Report, EndsTheSummaryWithTheVerdictOfEveryCheck)
{
    TDesign light = DefaultDesign();
    light.Input(TField::PileCapSerComp) = "3000";
    light.loads[0] = {{"LC1", "1000", "0", "0"}};
    struct Case {
        const char* name;
        TDesign design;
        const char* pileMax;
        const char* verdict;
    };
    const Case cases[] = {
        {"a light load on ample piles", light,
         "  Pile max      LC1           1886 kN       3000 kN       0.63    PASS    "
         "service capacity",
         "Verdict: ALL CHECKS PASS"},
        {"a thin cap", ThinCap(),
         "  Pile max      Shear         10449 kN      1000 kN       10.45   FAIL    "
         "service capacity",
         "Verdict: 8 CHECKS FAIL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.design);
        const Lines report = Written();

        EXPECT_EQ(SummaryLine(report, "Factored Loads", "Pile max"), c.pileMax);
        // The verdict closes the summary, after the last group, Plastic Loads, which has no case.
        EXPECT_EQ(LinesFrom(report, "Plastic Loads", 4),
                  (Lines{"Plastic Loads", "  no load cases", "", c.verdict}));
    }
}

// LC2's Mxx does not read: the summary stands on LC1 alone (LC2's 9000 would govern the pile
// check), the verdict says that a row was left out, so that a design is never passed over a
// case nobody checked, and the row is named in a warning between the verdict and the detail.
// The groups without cases say so.
TEST_F(Report, WarnsOfALoadRowNotComputedAfterTheVerdict)
{
    TDesign design = DefaultWithLc1();
    design.loads[0].push_back({"LC2", "9000", "x", "0"});
    Load(design);
    const Lines report = Written();

    EXPECT_EQ(SummaryLine(report, "Factored Loads", "Pile max"),
              "  Pile max      LC1           2886 kN       1000 kN       2.89    FAIL    "
              "service capacity");
    EXPECT_EQ(LinesFrom(report, "Reduced EQ Loads", 11),
              (Lines{"Reduced EQ Loads", "  no load cases", "Plastic Loads", "  no load cases", "",
                     "Verdict: 1 CHECKS FAIL; 1 LOAD ROW NOT COMPUTED", "",
                     "Warning: loads.factored row 2 (LC2) not computed: Mxx \"x\" is not a number",
                     "", std::string(94, '-'), "Footing Data"}));
}

// Every pile on the Y-Y axis, as below: the case's Myy cannot be resisted, so each summary line
// that needs it names the case and fails with the reason. Flexure about X-X, shear X and
// punching need no Myy and pass: two piles at (0, 3.5) and two at (0, -3.5) share 7544, each
// 1886 +- 100 x 3.5 / 49 = 7.1; Bot X-X 2 x 1893.1 x 3 - 6631.9 = 4727 and Top X-X 6632 against
// 38923, shear X 3786.3 - 1408.25 = 2378 against 82931, punching 7544 - 5595.5 = 1948.5 against
// 76628. Six lines fail, in the one group with a case.
TEST_F(Report, FailsEachSummaryLineOfACaseThePileGroupCannotCarryWithTheReason)
{
    TDesign design = DefaultDesign();
    design.pileLayout = {{"2", "0", "3500"}};
    design.loads[2] = {{"Both moments", "1000", "100", "100"}};
    Load(design);
    const Lines report = Written();

    const std::string fail = "Both moments  FAIL: cannot resist Myy: all piles lie on one line";
    for (const char* label :
         {"Pile max", "Pile min", "Top Y-Y", "Bot Y-Y", "Shear Y", "Pile punching"}) {
        std::string check = "  " + std::string(label);
        check.resize(16, ' ');
        EXPECT_EQ(SummaryLine(report, "Plastic Loads", label), check + fail);
    }
    for (const char* label : {"Top X-X", "Bot X-X", "Shear X", "Punching"}) {
        const std::string line = SummaryLine(report, "Plastic Loads", label);
        EXPECT_NE(line.find("Both moments  "), std::string::npos) << line;
        EXPECT_NE(line.find("  PASS  "), std::string::npos) << line;
    }
    EXPECT_NE(std::find(report.begin(), report.end(), "Verdict: 6 CHECKS FAIL"), report.end());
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
    EXPECT_EQ(count("LC1           not computed: Mxx \"not a moment\" is not a number"), 5);
    EXPECT_EQ(count("P1 "), 5);

    // The Update button commits every load table as typed.
    form.SetCell(TGrid::FactoredLoads, 2, 1, "0");
    model.ForceUpdate();
    EXPECT_EQ(count("LC1           5000"), 1);
}

// Every pile on the Y-Y axis (a row at zero spacing, mirrored): Mxx is resisted, Myy is not.
// The flexure and shear tables name the first of their checks that fails, here a Y-Y one; the
// pile punching table needs the case's own reactions, which need both moments.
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
    ASSERT_EQ(caseLines.size(), 5u) << "one line in each of the five tables";
    EXPECT_EQ(caseLines[0], error) << "pile table";
    EXPECT_EQ(caseLines[1], error) << "flexure table";
    EXPECT_EQ(caseLines[2], error) << "shear table";
    EXPECT_NE(caseLines[3].find_first_of("0123456789", 14), std::string::npos)
        << "punching takes no moment and still answers: " << caseLines[3];
    EXPECT_EQ(caseLines[3].find("cannot"), std::string::npos);
    EXPECT_EQ(caseLines[4], error) << "pile punching table";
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

namespace {

// The default four piles from the coordinates table, pile 1 driven 150 mm off in x: as built at
// (-3350, 3500). Worked by hand for P 1000 kN (with the weights 6250 + 294: 7544 kN):
// centroid x = 0.15 / 4 = 0.0375 m; Ixx = 49, Iyy = 47.966875, Ixy = 0.525 m^2; My' =
// -7544 x 0.0375 = -282.9 kN m; det = 49 x 47.966875 - 0.525^2 = 2350.101;
// a = -282.9 x 49 / det = -5.89851, b = 282.9 x 0.525 / det = 0.0631983;
// R = 1886 + a dx + b dy = 1906.20, 1906.64, 1865.80, 1865.36 kN.
// Against a service compression of 1900 kN the design (1886, 0.99) passes and the piles as
// built (1906.64, 1.0035) fail: the one check that passes as designed but fails as built. A
// ratio above 1 that would read 1.00 is written 1.01, so that a failure never reads 1.00.
TEST_F(Report, ChecksThePilesAsBuiltBesideTheDesign)
{
    TDesign design = DefaultDesign();
    design.Input(TField::PileCapSerComp) = "1900";
    design.pileCoordinates = true;
    design.piles = {{"-3500", "3500", "150", ""},
                    {"-3500", "-3500", "", ""},
                    {"3500", "3500", "", ""},
                    {"3500", "-3500", "", ""}};
    design.loads[0] = {{"LC1", "1000", "0", "0"}};
    Load(design);

    const TDesignResults* built = model.GetAsBuiltResults();
    ASSERT_NE(built, nullptr);
    ASSERT_TRUE(built->groups[0][0].result.has_value());
    const std::vector<double>& r = built->groups[0][0].result->reactionsKn;
    const double expected[] = {1906.2024, 1906.6448, 1865.7976, 1865.3552};
    ASSERT_EQ(r.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(r[i], expected[i], 1e-3) << "pile " << i + 1;
    }

    const Lines report = Written();
    EXPECT_EQ(SummaryLine(report, "Factored Loads", "Pile max"),
              "  Pile max      LC1           1886 kN       1900 kN       0.99    PASS    "
              "service capacity");
    const auto asBuilt =
        std::find(report.begin(), report.end(), "As-Built Check (piles at x + dx, y + dy)");
    ASSERT_NE(asBuilt, report.end());
    EXPECT_NE(std::find(asBuilt, report.end(),
                        "  Pile max      LC1           0.99      1.01      +0.01    FAIL    "
                        "FAILS AS BUILT"),
              report.end());
    EXPECT_NE(std::find(asBuilt, report.end(),
                        "As-built verdict: 1 CHECKS FAIL; 1 check passes as designed but fails "
                        "as built"),
              report.end());

    // Without offsets there is no as-built check at all.
    for (auto& row : design.piles) {
        row[2].clear();
    }
    Load(design);
    EXPECT_EQ(model.GetAsBuiltResults(), nullptr);
    const Lines plain = Written();
    EXPECT_EQ(std::find(plain.begin(), plain.end(), "As-Built Check (piles at x + dx, y + dy)"),
              plain.end());
}

} // namespace

namespace {

// A word "inf" or "nan", as a non-finite number would be printed.
bool HasNonFiniteWord(const std::string& line)
{
    std::string word;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        const char c = i < line.size() ? line[i] : ' ';
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (word == "inf" || word == "nan") {
            return true;
        }
        word.clear();
    }
    return false;
}

// Found by fuzz_model: two piles as built, which cannot resist a moment, printed the as-built
// ratios as inf; a capacity of zero printed its ratio as inf. A ratio that is not a number
// reads n/a, and the as-built line says why.
TEST_F(Report, NeverPrintsANonFiniteRatio)
{
    TDesign asBuilt = DefaultDesign();
    asBuilt.symmetricAboutXX = false;
    asBuilt.pileLayout = {};
    asBuilt.pileCoordinates = true;
    asBuilt.piles = {{"0", "0", "216160", "41"}, {"25441", "250", "216", ""}};
    asBuilt.loads[0] = {{"LC", "4444441", "0", "99"}};

    TDesign noCapacity = DefaultDesign();
    noCapacity.Input(TField::PileCapSerComp) = "0";
    noCapacity.loads[0] = {{"LC", "1000", "10", "10"}};

    for (const TDesign& design : {asBuilt, noCapacity}) {
        Load(design);
        const Lines lines = Written();
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines) {
            EXPECT_FALSE(HasNonFiniteWord(line)) << line;
        }
    }
    Load(asBuilt);
    const Lines lines = Written();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) {
                               return line.starts_with("  Pile max      LC") &&
                                      line.find("n/a       n/a") != std::string::npos &&
                                      line.find("as built: cannot resist") != std::string::npos;
                           }),
              lines.end());
}

} // namespace
