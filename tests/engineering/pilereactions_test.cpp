#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatype/datatype.h"
#include "defaultdesign.h"
#include "engineering/engineering.h"
#include "units/units.h"

namespace {

// The default design weighs 6250 kN (cap) + 294 kN (soil).
constexpr double kDefaultWeightKn = 6544.0;

units::Force Kn(double value)
{
    return value * units::kN();
}
units::Moment KnM(double value)
{
    return value * units::kN_m();
}

double SquareM2(const units::Area& a)
{
    return units::ValueIn(a, units::Pow(units::m(), 2));
}

// The default cap and soil under a layout typed in millimetres.
class PileReactions : public ::testing::Test {
protected:
    PileReactions() { SetDefaultDesign(cap); }

    void Layout(const std::vector<TPileLayoutRow>& rows, bool symmetric)
    {
        BuildPileLayout(cap, rows, symmetric, units::mm());
    }

    // Two rows of three piles at x = -2, 0, 2 m: one at y = 3 m, one at y = -1 m. Its centroid
    // is at y = 1 m, so the load at the cap centre is eccentric to the group.
    void OffsetGroup() { Layout({{"3", "2000", "3000"}, {"3", "2000", "-1000"}}, false); }

    TPileFoundation cap;
};

TEST_F(PileReactions, ShareTheWorkedExampleByTheMomentAboutXX)
{
    const std::vector<TPileReaction>& r = cap.CalculatePileReactions(Kn(1000), KnM(490), KnM(0));
    // (-3.5, 3.5), (-3.5, -3.5), (3.5, 3.5), (3.5, -3.5): 1886 +- 490 * 3.5 / 49.
    const double expectedKn[] = {1921.0, 1851.0, 1921.0, 1851.0};
    ASSERT_EQ(r.size(), 4u);
    for (std::size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE("pile " + std::to_string(i));
        EXPECT_NEAR(r[i].GetReactionIn(units::kN()), expectedKn[i], 1e-9);
        EXPECT_EQ(r[i].reaction.GetName(), "kN");
        const double scaleM = units::ValueIn(r[i].locationUnit, units::m());
        EXPECT_NEAR(r[i].location.x * scaleM, cap.GetPiles()[i].x, 1e-12);
        EXPECT_NEAR(r[i].location.y * scaleM, cap.GetPiles()[i].y, 1e-12);
    }
}

TEST_F(PileReactions, ShareAnAxialLoadEquallyOverASymmetricGroup)
{
    struct Case {
        std::string name;
        std::vector<TPileLayoutRow> rows;
        double axialKn;
        std::size_t count;
        double eachKn;
    };
    const Case cases[] = {
        {"weight of cap and soil only", {{"2", "7000", "3500"}}, 0.0, 4, kDefaultWeightKn / 4},
        {"column load added", {{"2", "7000", "3500"}}, 1000.0, 4, 1886.0},
        {"uplift from the column", {{"2", "7000", "3500"}}, -8544.0, 4, -500.0},
        {"nine piles", {{"3", "3000", "2000"}, {"3", "3000", "0"}}, 2456.0, 9, 1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout(c.rows, true);
        const std::vector<TPileReaction>& r =
            cap.CalculatePileReactions(Kn(c.axialKn), KnM(0), KnM(0));
        ASSERT_EQ(r.size(), c.count);
        for (const TPileReaction& pile : r) {
            EXPECT_NEAR(pile.GetReactionIn(units::kN()), c.eachKn, 1e-9);
        }
    }
}

// With P = 7544 kN at the cap centre and the group's centroid 1 m off it, the three piles at
// y = 3 m carry P / 12 and the three at y = -1 m carry P / 4, so that sum R y = 0. Each moment
// then adds M (distance from the centroidal axis) / I: Ixx = 6 * 2^2 = 24 m^2 and
// Iyy = 2 * (2^2 + 0 + 2^2) = 16 m^2.
TEST_F(PileReactions, SpreadEachMomentLinearlyFromTheCentroidOfTheGroup)
{
    struct Case {
        std::string name;
        double mxxKnM;
        double myyKnM;
        double deltaKn[6]; // added to the reactions under the axial load alone
    };
    const Case cases[] = {
        {"no moment", 0.0, 0.0, {0, 0, 0, 0, 0, 0}},
        {"Mxx raises the piles at positive y", 120.0, 0.0, {10, 10, 10, -10, -10, -10}},
        {"negative Mxx raises the piles at negative y", -120.0, 0.0, {-10, -10, -10, 10, 10, 10}},
        {"Myy raises the piles at positive x", 0.0, 160.0, {-20, 0, 20, -20, 0, 20}},
        {"both moments add", 120.0, 160.0, {-10, 10, 30, -30, -10, 10}},
    };
    OffsetGroup();
    const double pKn = 1000.0 + kDefaultWeightKn;
    const double baseKn[] = {pKn / 12, pKn / 12, pKn / 12, pKn / 4, pKn / 4, pKn / 4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TPileReaction>& r =
            cap.CalculatePileReactions(Kn(1000), KnM(c.mxxKnM), KnM(c.myyKnM));
        ASSERT_EQ(r.size(), 6u);
        for (std::size_t i = 0; i < r.size(); ++i) {
            SCOPED_TRACE("pile " + std::to_string(i));
            EXPECT_NEAR(r[i].GetReactionIn(units::kN()), baseKn[i] + c.deltaKn[i], 1e-9);
        }
    }
}

TEST_F(PileReactions, KeepTheShareOfPilesOnTheAxisOfTheMoment)
{
    Layout({{"3", "3000", "2000"}, {"3", "3000", "0"}}, true);
    const std::vector<TPileReaction>& r = cap.CalculatePileReactions(Kn(2456), KnM(480), KnM(0));
    ASSERT_EQ(r.size(), 9u);
    // Ixx = 6 * 2^2 = 24 m^2, so 480 kN m adds 20 kN per metre of y.
    for (const TPileReaction& pile : r) {
        EXPECT_NEAR(pile.GetReactionIn(units::kN()), 1000.0 + 20.0 * pile.location.y, 1e-9);
    }
}

struct Balance {
    double forceKn = 0.0;
    double momentXxKnM = 0.0; // sum of R y
    double momentYyKnM = 0.0; // sum of R x
};

Balance BalanceOf(const std::vector<TPileReaction>& reactions)
{
    Balance b;
    for (const TPileReaction& r : reactions) {
        const double rKn = r.GetReactionIn(units::kN());
        const double scaleM = units::ValueIn(r.locationUnit, units::m());
        b.forceKn += rKn;
        b.momentXxKnM += rKn * r.location.y * scaleM;
        b.momentYyKnM += rKn * r.location.x * scaleM;
    }
    return b;
}

// Statics of a rigid cap: the piles carry the whole vertical load, and their reactions balance
// both column moments about the cap centre, whatever the layout.
TEST_F(PileReactions, BalanceTheLoadAndMomentsOfAnyGroup)
{
    std::mt19937 random(20240617);
    std::uniform_int_distribution<int> rowCount(1, 3);
    std::uniform_int_distribution<int> pileCount(2, 6);
    std::uniform_int_distribution<int> spacingMm(500, 4000);
    // Offsets in steps of 250 mm: rows a few millimetres apart would make a needle-thin group
    // whose huge reactions say nothing about the balance.
    std::uniform_int_distribution<int> offsetSteps(-16, 16);
    std::uniform_real_distribution<double> axialKn(-2000.0, 6000.0);
    std::uniform_real_distribution<double> momentKnM(-5000.0, 5000.0);

    int trials = 0;
    while (trials < 40) {
        const bool symmetric = random() % 2 == 0;
        std::vector<TPileLayoutRow> rows;
        const int nRows = rowCount(random);
        for (int i = 0; i < nRows; ++i) {
            // About one row in three on the X-X axis, which the symmetry box never doubles.
            const int offset = random() % 3 == 0 ? 0 : 250 * offsetSteps(random);
            rows.push_back({std::to_string(pileCount(random)), std::to_string(spacingMm(random)),
                            std::to_string(offset)});
        }
        Layout(rows, symmetric);
        std::set<double> lines;
        for (std::size_t i = 0; i < cap.GetPiles().size(); ++i) {
            lines.insert(cap.GetPiles()[i].y);
        }
        if (lines.size() < 2) {
            continue; // a single line of piles cannot carry a load off it
        }
        ++trials;
        const double aKn = axialKn(random);
        const double mxxKnM = momentKnM(random);
        const double myyKnM = momentKnM(random);
        SCOPED_TRACE("trial " + std::to_string(trials) + (symmetric ? ", mirrored" : "") +
                     ", first row " + rows[0].count + " x " + rows[0].spacing + " at " +
                     rows[0].offset);

        const double pKn =
            aKn + units::ValueIn(cap.GetCapWeight() + cap.GetSoilWeight(), units::kN());
        const Balance b = BalanceOf(cap.CalculatePileReactions(Kn(aKn), KnM(mxxKnM), KnM(myyKnM)));
        EXPECT_NEAR(b.forceKn, pKn, 1e-6);
        EXPECT_NEAR(b.momentXxKnM, mxxKnM, 1e-6);
        EXPECT_NEAR(b.momentYyKnM, myyKnM, 1e-6);
    }
}

// One unmirrored row at y = 2 m and one on the axis: the load at the cap centre lies off the
// centroid (y = 1 m), and the reactions must still have no moment about X-X.
TEST_F(PileReactions, BalanceTheEccentricLoadOfAnUnsymmetricGroup)
{
    Layout({{"2", "7000", "2000"}, {"2", "7000", "0"}}, false);
    const std::vector<TPileReaction>& r = cap.CalculatePileReactions(Kn(1456), KnM(0), KnM(0));
    ASSERT_EQ(r.size(), 4u);
    // P = 8000 kN: P / 4 per pile plus M' (y - 1 m) / Ixx with M' = -P * 1 m and Ixx = 4 m^2,
    // so the whole load sits on the axis row.
    EXPECT_NEAR(r[0].GetReactionIn(units::kN()), 0.0, 1e-9);
    EXPECT_NEAR(r[1].GetReactionIn(units::kN()), 0.0, 1e-9);
    EXPECT_NEAR(r[2].GetReactionIn(units::kN()), 4000.0, 1e-9);
    EXPECT_NEAR(r[3].GetReactionIn(units::kN()), 4000.0, 1e-9);
    EXPECT_NEAR(BalanceOf(r).momentXxKnM, 0.0, 1e-9);
}

TEST_F(PileReactions, RefuseAMomentTheGroupCannotResist)
{
    struct Case {
        std::string name;
        std::vector<TPileLayoutRow> rows;
        double mxxKnM;
        double myyKnM;
        std::string message;
    };
    const std::string mxx = "cannot resist Mxx: all piles lie on one line";
    const std::string myy = "cannot resist Myy: all piles lie on one line";
    const Case cases[] = {
        {"piles on the X-X axis under Mxx", {{"3", "2000", "0"}}, 300.0, 0.0, mxx},
        // The load at the cap centre acts 2 m off the only line of piles.
        {"one line off the axis, no moment", {{"3", "2000", "2000"}}, 0.0, 0.0, mxx},
        {"piles on the Y-Y axis under Myy",
         {{"2", "0", "1500"}, {"2", "0", "-1500"}},
         0.0,
         300.0,
         myy},
        {"all piles at one point, Mxx named first", {{"2", "0", "0"}}, 300.0, 300.0, mxx},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout(c.rows, false);
        try {
            cap.CalculatePileReactions(Kn(1000), KnM(c.mxxKnM), KnM(c.myyKnM));
            ADD_FAILURE() << "no TPileGroupError";
        } catch (const TPileGroupError& e) {
            const std::runtime_error& asRuntime = e;
            EXPECT_EQ(std::string(asRuntime.what()), c.message);
        }
    }
}

// A group on one line has no second moment across it, but needs none while the moment about
// that line is zero (or below any moment a designer types).
TEST_F(PileReactions, CarryLoadsOnOneLineWhenNoMomentCrossesIt)
{
    struct Case {
        std::string name;
        std::vector<TPileLayoutRow> rows;
        double mxxKnM;
        double myyKnM;
        double expectedKn[3];
    };
    const double shareKn = (1000.0 + kDefaultWeightKn) / 3;
    const Case cases[] = {
        // Iyy = 2^2 + 0 + 2^2 = 8 m^2: 160 kN m adds 20 kN per metre of x.
        {"row on the X-X axis under Myy",
         {{"3", "2000", "0"}},
         0.0,
         160.0,
         {shareKn - 40, shareKn, shareKn + 40}},
        {"row on the X-X axis, Mxx of a nano kN m",
         {{"3", "2000", "0"}},
         1e-9,
         0.0,
         {shareKn, shareKn, shareKn}},
        {"piles at one point, no moment", {{"3", "0", "0"}}, 0.0, 0.0, {shareKn, shareKn, shareKn}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout(c.rows, true);
        const std::vector<TPileReaction>& r =
            cap.CalculatePileReactions(Kn(1000), KnM(c.mxxKnM), KnM(c.myyKnM));
        ASSERT_EQ(r.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(r[i].GetReactionIn(units::kN()), c.expectedKn[i], 1e-9);
        }
    }
}

TEST_F(PileReactions, AreNoneWithoutPiles)
{
    cap.ClearPiles();
    EXPECT_TRUE(cap.CalculatePileReactions(Kn(1000), KnM(490), KnM(-300)).empty());
    EXPECT_EQ(SquareM2(cap.GetIxx()), 0.0);
    EXPECT_EQ(SquareM2(cap.GetIyy()), 0.0);
}

// A call keeps nothing: each answer belongs to its caller and to the layout of its moment.
TEST_F(PileReactions, AreTheCallersOwnAndFollowTheLayout)
{
    const std::vector<TPileReaction> first = cap.CalculatePileReactions(Kn(1000), KnM(490), KnM(0));
    ASSERT_EQ(first.size(), 4u);
    const double firstKn = first[0].GetReactionIn(units::kN());
    OffsetGroup();
    const std::vector<TPileReaction> second = cap.CalculatePileReactions(Kn(0), KnM(0), KnM(100));
    EXPECT_EQ(second.size(), 6u);
    EXPECT_EQ(first[0].GetReactionIn(units::kN()), firstKn);
}

TEST_F(PileReactions, RefuseAMomentGivenAsAForce)
{
    EXPECT_THROW(cap.CalculatePileReactions(Kn(1000), Kn(490), KnM(0)), units::InconsistentUnits);
    EXPECT_THROW(cap.CalculatePileReactions(KnM(1000), KnM(0), KnM(0)), units::InconsistentUnits);
}

TEST_F(PileReactions, SumSquaresAboutTheCentroidalAxes)
{
    struct Case {
        std::string name;
        std::vector<TPileLayoutRow> rows;
        bool symmetric;
        double ixxM2; // sum of (y - ybar)^2
        double iyyM2; // sum of (x - xbar)^2
    };
    const Case cases[] = {
        {"default square of four", {{"2", "7000", "3500"}}, true, 49.0, 49.0},
        {"three by two", {{"3", "2000", "1500"}}, true, 13.5, 16.0},
        // Centroid at y = 1 m; about the cap centre the sum would be 30 m^2.
        {"rows at y = 3 m and y = -1 m",
         {{"3", "2000", "3000"}, {"3", "2000", "-1000"}},
         false,
         24.0,
         16.0},
        // Centroid at y = 2/3 m: (4/3)^2 * 2 + (2/3)^2 * 4 = 48/9 m^2.
        {"rows of two at y = 2 m and four at y = 0",
         {{"2", "2000", "2000"}, {"4", "1000", "0"}},
         false,
         48.0 / 9.0,
         2.0 + 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout(c.rows, c.symmetric);
        EXPECT_NEAR(SquareM2(cap.GetIxx()), c.ixxM2, 1e-12);
        EXPECT_NEAR(SquareM2(cap.GetIyy()), c.iyyM2, 1e-12);
    }
}

} // namespace

TEST_F(PileReactions, RefuseNumbersBeyondTheRangeOfADouble)
{
    // A spacing of 1e306 m sends the group's sums past the largest double: no reaction is
    // given rather than a vector of NaN that a capacity check would read as zero.
    cap.ClearPiles();
    cap.AddPileRow(1000, 1e306 * units::m(), 3.5 * units::m(), false);
    try {
        cap.CalculatePileReactions(Kn(5000), KnM(0), KnM(0));
        FAIL() << "reactions of an overflowing group were given";
    } catch (const TPileGroupError& error) {
        EXPECT_STREQ(error.what(), "cannot compute the reactions: the numbers are too large");
    }
}
