#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "defaultdesign.h"
#include "engineering/analysis.h"
#include "engineering/engineering.h"
#include "units/units.h"

namespace {

using AASHTO16::TAASHTO16Beam;

// 1 lbf / in^2 with the pound-force of 4.4482216152605 N. The units library rounds it to
// 4.448222 N, 9e-8 of it, so stresses in psi agree to a few parts in 1e8.
constexpr double kPsiPa = 6894.757293168361;

units::Area Mm2()
{
    return units::Pow(units::mm(), 2);
}
double AsMm2(const std::unique_ptr<TFlexureResult>& r)
{
    return units::ValueIn(r->As, Mm2());
}
double AvMm2(const std::unique_ptr<TShearResult>& r)
{
    return units::ValueIn(r->Av, Mm2());
}
double SteelMm2(const TCheckResult& c)
{
    return c.steelM2 * 1e6;
}

// A section of the default cap's depth, clearances and materials, `widthM` wide.
TAASHTO16Beam CapSection(double widthM)
{
    TAASHTO16Beam section(false);
    section.SetSection(false, widthM * units::m(), 2.5 * units::m(), 0.075 * units::m(),
                       0.15 * units::m(), 420 * units::MPa(), 25 * units::MPa());
    return section;
}

// One load case on the cap as it is now.
TLoadCaseResult AnalyseCap(const TPileFoundation& cap, double pKn, double mxxKnM, double myyKnM)
{
    const TCapDesign design(cap);
    EXPECT_EQ(design.problem, "");
    return Analyse(design, {"", pKn, mxxKnM, myyKnM});
}

// Two records of the same check that must agree to the last bit.
void ExpectSameCheck(const TCheckResult& a, const TCheckResult& b)
{
    EXPECT_EQ(a.computed, b.computed);
    EXPECT_EQ(a.demand, b.demand);
    EXPECT_EQ(a.capacity, b.capacity);
    EXPECT_EQ(a.vsKn, b.vsKn);
    EXPECT_EQ(a.steelM2, b.steelM2);
    EXPECT_EQ(a.depthM, b.depthM);
    EXPECT_EQ(a.fromTop, b.fromTop);
    EXPECT_EQ(a.rule, b.rule);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.reason, b.reason);
}

class CapDesign : public testing::Test {
protected:
    void SetUp() override { SetDefaultDesign(cap); }

    TPileFoundation cap;
};

// Default cap, axial 1000 kN: cap 6250 kN and soil 294 kN give 1886 kN on each pile.
TEST_F(CapDesign, ComputesTheDemandsOfTheDefaultDesign)
{
    const TLoadCaseResult r = AnalyseCap(cap, 1000, 0, 0);
    struct Case {
        const char* name;
        TCheck check;
        double expected;
    };
    const Case cases[] = {
        // 2 x 1886 x (3.5 - 0.5) less the cap and soil over a 4.5 m overhang of a 10 m strip.
        {"Bot X-X moment", TCheck::FlexureBotXX, 4684.125},
        // 2 x 1886 x (3.5 - 1.0) - 0.5 x 4^2 x 10 x (0.15 x 20 + 2.5 x 25).
        {"Bot Y-Y moment", TCheck::FlexureBotYY, 4190.0},
        // Without uplift the top carries the cap and soil over the overhang alone.
        {"Top X-X moment without uplift", TCheck::FlexureTopXX, -6631.875},
        {"Top Y-Y moment without uplift", TCheck::FlexureTopYY, -5240.0},
        // 2 x 1886 less the cap and soil beyond y = 0.5 + 2.35: 2.15 m of a 10 m strip.
        {"shear X", TCheck::ShearX, 2363.75},
        // All four reactions: 7544 kN, less the weight outside the 4 x 2.175 x 1.675 =
        // 14.5725 m^2 rectangle.
        {"punching", TCheck::Punching, 1948.49875},
    };
    ASSERT_TRUE(r.reactionsComputed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.Check(c.check).check, c.check);
        EXPECT_TRUE(r.Check(c.check).computed);
        EXPECT_NEAR(r.Check(c.check).demand, c.expected, 1e-9);
    }
}

// The flexure check designs its moment with the code's phi on a section of the cap: the steel
// is what a hand-built section of the same data gives for that moment, and the capacity is
// 0.9 As fy (d - a/2) at that steel.
TEST_F(CapDesign, DesignsTheDemandOnASectionOfTheCap)
{
    const TLoadCaseResult r = AnalyseCap(cap, 1000, 0, 0);
    const TCheckResult& bottom = r.Check(TCheck::FlexureBotXX);
    const auto byHand = CapSection(10.0).DesignFlexure(4684.125 * units::kN_m(), 1);
    EXPECT_NEAR(SteelMm2(bottom), AsMm2(byHand), 1e-9);
    EXPECT_EQ(byHand->governs, TFlexureResult::kCrackingMoment);
    EXPECT_EQ(bottom.rule, TRule::CrackingMoment);
    const double aM = bottom.steelM2 * 420.0 / (0.85 * 25.0 * 10.0);
    EXPECT_NEAR(bottom.capacity, 0.9 * bottom.steelM2 * 420e3 * (2.35 - aM / 2.0), 1e-6);

    // Past 2.8 sqrt(f'c psi) bo d (betaC = 2): stirrups, with the concrete's share
    // Vc = 2 sqrt(f'c psi) x 15.4 m x 2.35 m = 30050.249 kN. Vs = 60948.499 / 0.85 - 30050.249
    // = 41653.867 kN, Av = 41653.867 kN x 0.3 m / (420 MPa x 2.35 m).
    const TCheckResult punching = AnalyseCap(cap, 60000, 0, 0).Check(TCheck::Punching);
    const double vcKn = 2.0 * std::sqrt(25e6 / kPsiPa) * kPsiPa * 15.4 * 2.35 / 1000.0;
    EXPECT_NEAR(punching.demand, 60948.49875, 1e-9);
    EXPECT_NEAR(SteelMm2(punching), 12660.750, 0.001);
    EXPECT_NEAR(punching.capacity, 0.85 * vcKn, 1e-6 * vcKn);
    EXPECT_EQ(punching.rule, TRule::Strength);
}

TEST_F(CapDesign, GivesTheSameResultForAMomentOfEitherSign)
{
    // 30000 kN m lifts the piles on one side: 1636 -+ 2142.86 kN.
    struct FlexureCase {
        const char* name;
        TCheck check;
        bool aboutXX;
        double muKnM;
    };
    const FlexureCase flexure[] = {
        {"Bot X-X", TCheck::FlexureBotXX, true, 16041.267857},
        {"Bot Y-Y", TCheck::FlexureBotYY, false, 13654.285714},
        // The uplift piles' moment and the hogging weight of the overhang.
        {"Top X-X", TCheck::FlexureTopXX, true, -3041.142857 - 6631.875},
        {"Top Y-Y", TCheck::FlexureTopYY, false, -2534.285714 - 5240.0},
    };
    for (const FlexureCase& c : flexure) {
        SCOPED_TRACE(c.name);
        const double m = 30000;
        const TCheckResult positive =
            AnalyseCap(cap, 0, c.aboutXX ? m : 0, c.aboutXX ? 0 : m).Check(c.check);
        const TCheckResult negative =
            AnalyseCap(cap, 0, c.aboutXX ? -m : 0, c.aboutXX ? 0 : -m).Check(c.check);
        EXPECT_NEAR(positive.demand, c.muKnM, 1e-6);
        EXPECT_NEAR(negative.demand, c.muKnM, 1e-6);
        EXPECT_NEAR(negative.steelM2, positive.steelM2, 1e-15);
        EXPECT_EQ(negative.rule, positive.rule);
    }

    struct ShearCase {
        const char* name;
        TCheck check;
        bool shearX;
    };
    const ShearCase shear[] = {
        {"shear X", TCheck::ShearX, true},
        {"shear Y", TCheck::ShearY, false},
    };
    for (const ShearCase& c : shear) {
        SCOPED_TRACE(c.name);
        // Both need stirrups; the default piles stand 0.15 m past the shear Y lines x = +-3.35
        // and count 5/6.
        const double m = 30000;
        const TCheckResult positive =
            AnalyseCap(cap, 40000, c.shearX ? m : 0, c.shearX ? 0 : m).Check(c.check);
        const TCheckResult negative =
            AnalyseCap(cap, 40000, c.shearX ? -m : 0, c.shearX ? 0 : -m).Check(c.check);
        EXPECT_NEAR(negative.demand, positive.demand, 1e-9);
        EXPECT_NEAR(negative.steelM2, positive.steelM2, 1e-15);
        EXPECT_GT(positive.steelM2, 0.0);
    }
}

// Each flexure and one-way shear check takes the moment of its own axis alone, and punching the
// axial load alone: the other moment of the case changes none of them, though it changes the
// reactions the case reports.
TEST_F(CapDesign, DesignsEachCheckForTheMomentOfItsOwnAxis)
{
    const TLoadCaseResult xxOnly = AnalyseCap(cap, 1000, 30000, 0);
    const TLoadCaseResult yyOnly = AnalyseCap(cap, 1000, 0, -20000);
    const TLoadCaseResult axialOnly = AnalyseCap(cap, 1000, 0, 0);
    const TLoadCaseResult both = AnalyseCap(cap, 1000, 30000, -20000);

    for (const TCheck check : {TCheck::FlexureTopXX, TCheck::FlexureBotXX, TCheck::ShearX}) {
        SCOPED_TRACE(static_cast<int>(check));
        ExpectSameCheck(both.Check(check), xxOnly.Check(check));
    }
    for (const TCheck check : {TCheck::FlexureTopYY, TCheck::FlexureBotYY, TCheck::ShearY}) {
        SCOPED_TRACE(static_cast<int>(check));
        ExpectSameCheck(both.Check(check), yyOnly.Check(check));
    }
    ExpectSameCheck(both.Check(TCheck::Punching), axialOnly.Check(TCheck::Punching));
    EXPECT_NEAR(both.Check(TCheck::Punching).demand, 1948.49875, 1e-9);

    // Pile 3 at (3.5, 3.5): 1886 + 30000 x 3.5 / 49 - 20000 x 3.5 / 49.
    ASSERT_TRUE(both.reactionsComputed);
    EXPECT_NEAR(both.reactionsKn[2], 1886.0 + 10000.0 * 3.5 / 49.0, 1e-9);
}

TEST_F(CapDesign, DesignsTheTopForTheOverhangWeightWhenNoPileIsInUplift)
{
    for (const double mKnM : {0.0, 1000.0, -1000.0}) {
        SCOPED_TRACE(mKnM);
        const TCheckResult topXX = AnalyseCap(cap, 1000, mKnM, 0).Check(TCheck::FlexureTopXX);
        const TCheckResult topYY = AnalyseCap(cap, 1000, 0, mKnM).Check(TCheck::FlexureTopYY);
        // 0.5 x 4.5^2 x 10 x 65.5 and 0.5 x 4^2 x 10 x 65.5 of cap and soil over the overhangs.
        EXPECT_NEAR(topXX.demand, -6631.875, 1e-9);
        EXPECT_NEAR(topYY.demand, -5240.0, 1e-9);
        for (const TCheckResult& top : {topXX, topYY}) {
            // Designed on the top steel, d = 2.5 - 0.075 m: the cracking minimum governs.
            EXPECT_EQ(top.rule, TRule::CrackingMoment);
            EXPECT_NEAR(top.depthM, 2.425, 1e-12);
            EXPECT_EQ(top.status, TStatus::Ok);
        }
    }
}

// Eight piles of 943 kN: the default four at (+-3.5, +-3.5) and four more on a critical line.
// A pile on a flexure face has no lever arm, so there the rows only confirm that nothing else of
// it enters; on a shear line it counts half.
TEST_F(CapDesign, CountsAPileWhoseCentreIsOnTheCriticalLineByItsShare)
{
    struct Case {
        const char* name;
        double spacingMm;
        double offsetMm;
        TCheck check;
        double expected;
    };
    const Case cases[] = {
        // On the face y = bY = 0.5 m: only the piles at y = 3.5 m count.
        {"X-X face", 7000, 500, TCheck::FlexureBotXX, 2 * 943 * 3.0 - 6631.875},
        // On the face x = bX = 1.0 m.
        {"Y-Y face", 2000, 1500, TCheck::FlexureBotYY, 2 * 943 * 2.5 - 5240.0},
        // On the lines y = +-(0.5 + 2.35) m: 2 x 943 beyond each and 2 x 943 / 2 on it, less
        // 2.15 x 10 x 65.5.
        {"shear X line", 7000, 2850, TCheck::ShearX, 3 * 943 - 1408.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cap.AddPileRow(2, c.spacingMm * units::mm(), c.offsetMm * units::mm(), true);
        EXPECT_NEAR(AnalyseCap(cap, 1000, 0, 0).Check(c.check).demand, c.expected, 1e-9);
        SetDefaultDesign(cap);
    }

    // The default piles stand 0.15 m past x = +-(1 + 2.35) m: (0.15 + 0.225) / 0.45 = 5/6 of
    // each, less 1.65 m x 10 m x 65.5 kN/m^2.
    EXPECT_NEAR(AnalyseCap(cap, 1000, 0, 0).Check(TCheck::ShearY).demand,
                2 * 1886.0 * 5.0 / 6.0 - 1080.75, 1e-9);
}

// Upward shear, with or without a moment, is designed from the bottom steel: a tie between the
// sides once took the top steel.
TEST_F(CapDesign, DesignsUpwardOneWayShearFromTheBottomSteel)
{
    struct Case {
        const char* name;
        double mKnM;
        double vuKn;
        bool fromTop;
        double depthM;
    };
    const Case cases[] = {
        // 2 x 11636 - 1408.25.
        {"tie", 0, 21863.75, false, 2.35},
        // The moment loads the y > 0 side: 2 x (11636 + 714.29) - 1408.25.
        {"moment", 10000, 23292.321429, false, 2.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCheckResult r = AnalyseCap(cap, 40000, c.mKnM, 0).Check(TCheck::ShearX);
        EXPECT_NEAR(r.demand, c.vuKn, 1e-6);
        EXPECT_EQ(r.fromTop, c.fromTop);
        EXPECT_NEAR(r.depthM, c.depthM, 1e-12);
        const TAASHTO16Beam section = CapSection(10.0);
        const auto chosen = section.DesignShear(r.demand * units::kN(), c.fromTop, 1);
        const auto other = section.DesignShear(r.demand * units::kN(), !c.fromTop, 1);
        ASSERT_GT(AvMm2(other), 0.0);
        EXPECT_NEAR(SteelMm2(r), AvMm2(chosen), 1e-9);
        EXPECT_GT(std::fabs(SteelMm2(r) - AvMm2(other)), 1.0);
    }
}

// An oblong cap, W = 8 m across y and L = 12 m along x, shows which dimension each check uses:
// sections parallel to X are L wide, sections parallel to Y are W wide.
TEST_F(CapDesign, CutsSectionsAsWideAsTheCapAcrossTheirDirection)
{
    cap.SetPileCapWidth(8000, units::mm());
    cap.SetPileCapLength(12000, units::mm());

    TAASHTO16Beam section(false);
    struct Builder {
        const char* name;
        bool punching;
        bool parallelToY;
        double widthM;
    };
    const Builder builders[] = {
        {"parallel to X", false, false, 12.0},
        {"parallel to Y", false, true, 8.0},
        {"punching", true, false, 12.0},
    };
    for (const Builder& b : builders) {
        SCOPED_TRACE(b.name);
        if (b.punching) {
            cap.BuildPunchingSection(section);
        } else {
            cap.BuildSection(section, b.parallelToY);
        }
        EXPECT_NEAR(units::ValueIn(section.GetWidth(), units::m()), b.widthM, 1e-12);
        EXPECT_NEAR(units::ValueIn(section.GetDepth(), units::m()), 2.5, 1e-12);
        EXPECT_NEAR(units::ValueIn(section.GetTopClearance(), units::mm()), 75.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetBottomClearance(), units::mm()), 150.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetFy(), units::MPa()), 420.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetFc(), units::MPa()), 25.0, 1e-9);
    }

    // Axial 1000 kN: cap 6000 kN and soil 282 kN give 1820.5 kN on each pile.
    const TLoadCaseResult r = AnalyseCap(cap, 1000, 0, 0);
    struct Case {
        const char* name;
        TCheck check;
        double muKnM;
        double widthM;
    };
    const Case cases[] = {
        // 2 x 1820.5 x 3 - 0.5 x 3.5^2 x 12 x 65.5.
        {"Bot X-X", TCheck::FlexureBotXX, 6108.75, 12.0},
        // 2 x 1820.5 x 2.5 - 0.5 x 5^2 x 8 x 65.5.
        {"Bot Y-Y", TCheck::FlexureBotYY, 2552.5, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCheckResult& check = r.Check(c.check);
        EXPECT_NEAR(check.demand, c.muKnM, 1e-9);
        EXPECT_NEAR(check.widthM, c.widthM, 1e-12);
        // The cracking minimum governs and grows with the width, so the width shows in As.
        const auto byHand = CapSection(c.widthM).DesignFlexure(check.demand * units::kN_m(), 1);
        EXPECT_EQ(check.rule, TRule::CrackingMoment);
        EXPECT_NEAR(SteelMm2(check), AsMm2(byHand), 1e-9);
    }

    // Shear strips: 1.15 m x 12 m beyond y = 2.85 m, whole piles; 2.65 m x 8 m beyond
    // x = 3.35 m, 5/6 of each pile.
    EXPECT_NEAR(r.Check(TCheck::ShearX).demand, 2 * 1820.5 - 1.15 * 12 * 65.5, 1e-9);
    EXPECT_NEAR(r.Check(TCheck::ShearX).widthM, 12.0, 1e-12);
    EXPECT_NEAR(r.Check(TCheck::ShearY).demand, 2 * 1820.5 * 5.0 / 6.0 - 2.65 * 8 * 65.5, 1e-9);
    EXPECT_NEAR(r.Check(TCheck::ShearY).widthM, 8.0, 1e-12);
    // 7282 kN of reactions less the weight outside the 14.5725 m^2 rectangle of a 96 m^2 cap.
    EXPECT_NEAR(r.Check(TCheck::Punching).demand, 7282 - 65.5 * (96 - 14.5725), 1e-9);
}

// A group on one line cannot resist a moment about that line. The case comes back, without
// reactions; the checks that need that moment say why, and the others are designed.
TEST_F(CapDesign, ReportsTheChecksOfAMomentThePileGroupCannotResist)
{
    struct Case {
        const char* name;
        bool onXAxis; // all piles on y = 0, else all on x = 0
        double mxxKnM;
        double myyKnM;
        const char* message;
    };
    const Case cases[] = {
        {"positive Mxx", true, 500, 0, "cannot resist Mxx: all piles lie on one line"},
        {"negative Mxx", true, -500, 0, "cannot resist Mxx: all piles lie on one line"},
        {"positive Myy", false, 0, 500, "cannot resist Myy: all piles lie on one line"},
        {"negative Myy", false, 0, -500, "cannot resist Myy: all piles lie on one line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cap.ClearPiles();
        if (c.onXAxis) {
            cap.AddPileRow(3, 3000 * units::mm(), 0 * units::mm(), false);
        } else {
            cap.AddPileRow(1, 3000 * units::mm(), 3500 * units::mm(), true);
        }
        TLoadCaseResult r;
        ASSERT_NO_THROW(r = AnalyseCap(cap, 1000, c.mxxKnM, c.myyKnM));
        EXPECT_FALSE(r.reactionsComputed);
        EXPECT_EQ(r.reactionsError, c.message);
        EXPECT_TRUE(r.reactionsKn.empty());
        EXPECT_EQ(r.capacityStatus, TStatus::Ng);

        const TCheck failing[] = {c.onXAxis ? TCheck::FlexureTopXX : TCheck::FlexureTopYY,
                                  c.onXAxis ? TCheck::FlexureBotXX : TCheck::FlexureBotYY,
                                  c.onXAxis ? TCheck::ShearX : TCheck::ShearY};
        const TCheck designed[] = {c.onXAxis ? TCheck::FlexureTopYY : TCheck::FlexureTopXX,
                                   c.onXAxis ? TCheck::FlexureBotYY : TCheck::FlexureBotXX,
                                   c.onXAxis ? TCheck::ShearY : TCheck::ShearX, TCheck::Punching};
        for (const TCheck check : failing) {
            SCOPED_TRACE(static_cast<int>(check));
            EXPECT_FALSE(r.Check(check).computed);
            EXPECT_EQ(r.Check(check).status, TStatus::Ng);
            EXPECT_EQ(r.Check(check).reason, c.message);
        }
        for (const TCheck check : designed) {
            SCOPED_TRACE(static_cast<int>(check));
            EXPECT_TRUE(r.Check(check).computed);
            EXPECT_EQ(r.Check(check).status, TStatus::Ok);
            EXPECT_EQ(r.Check(check).reason, "");
        }
        // Punching on three piles at (-3, 0), (0, 0), (3, 0): the two outer ones lie outside
        // the rectangle |x| <= 2.175 by more than dp / 2. The weight outside,
        // 65.5 x (100 - 14.5725), exceeds their 2 x 7544 / 3, and the shear is its magnitude.
        if (c.onXAxis) {
            EXPECT_NEAR(r.Check(TCheck::Punching).demand, 65.5 * 85.4275 - 2 * 7544.0 / 3, 1e-9);
        }
    }
}

// A cap that asks for inches and ksi gives the same design: the steel is solved in closed form,
// and the records stay in the core's units either way.
TEST_F(CapDesign, GivesTheSameDesignWithUsUnitSections)
{
    TPileFoundation us;
    SetDefaultDesign(us);
    us.SetUsUnits(true);

    const TLoadCaseResult si = AnalyseCap(cap, 0, 30000, 30000);
    const TLoadCaseResult inUs = AnalyseCap(us, 0, 30000, 30000);
    for (const TCheck check :
         {TCheck::FlexureBotXX, TCheck::FlexureBotYY, TCheck::FlexureTopXX, TCheck::FlexureTopYY}) {
        SCOPED_TRACE(static_cast<int>(check));
        const TCheckResult& a = si.Check(check);
        const TCheckResult& b = inUs.Check(check);
        EXPECT_NEAR(b.demand, a.demand, 1e-9);
        EXPECT_NEAR(b.widthM, a.widthM, 1e-12);
        EXPECT_NEAR(b.depthM, a.depthM, 1e-12);
        EXPECT_EQ(b.rule, a.rule);
        EXPECT_NEAR(SteelMm2(b), SteelMm2(a), 0.01);
        EXPECT_NEAR(b.capacity, a.capacity, 0.01);
        EXPECT_EQ(b.search, TSearchOutcome::Converged);
    }

    const TLoadCaseResult siShear = AnalyseCap(cap, 40000, 10000, 10000);
    const TLoadCaseResult usShear = AnalyseCap(us, 40000, 10000, 10000);
    for (const TCheck check : {TCheck::ShearX, TCheck::ShearY, TCheck::Punching}) {
        SCOPED_TRACE(static_cast<int>(check));
        EXPECT_NEAR(usShear.Check(check).demand, siShear.Check(check).demand, 1e-9);
        EXPECT_NEAR(SteelMm2(usShear.Check(check)), SteelMm2(siShear.Check(check)), 1e-6);
        EXPECT_NEAR(usShear.Check(check).capacity, siShear.Check(check).capacity, 1e-6);
    }
    EXPECT_NEAR(SteelMm2(AnalyseCap(us, 60000, 0, 0).Check(TCheck::Punching)), 12660.750, 0.001);
}

} // namespace
