#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "defaultdesign.h"
#include "engineering/analysis.h"
#include "engineering/engineering.h"
#include "units/units.h"

namespace {

// The default cap: f'c = 25 MPa, fy = 420 MPa, 10 m wide both ways, 2.5 m deep, d = 2.35 m to
// the bottom steel and 2.425 m to the top steel; 6544 kN of cap and soil on four piles at
// (+-3.5, +-3.5) m, so Ixx = Iyy = 4 x 3.5^2 = 49 m^2.
// 1 lbf / in^2 with the pound-force of 4.4482216152605 N. The units library rounds it to
// 4.448222 N, 9e-8 of it: stresses in psi and what follows from them agree to 1e-6.
constexpr double kPsiPa = 6894.757293168361;
constexpr double kFcPa = 25e6;
constexpr double kFyPa = 420e6;
constexpr double kWidthM = 10.0;
constexpr double kDepthM = 2.5;
constexpr double kDBottomM = 2.35;
constexpr double kDTopM = 2.425;
constexpr double kWeightsKn = 6544.0;

// sqrt(f'c) with f'c in psi, as a stress in Pa: the code's shear and cracking expressions.
double RootFcPsiPa()
{
    return std::sqrt(kFcPa / kPsiPa) * kPsiPa;
}

class Analysis : public testing::Test {
protected:
    void SetUp() override { SetDefaultDesign(cap); }

    TLoadCaseResult Run(double pKn, double mxxKnM, double myyKnM) const
    {
        const TCapDesign design(cap);
        EXPECT_EQ(design.problem, "");
        return Analyse(design, {"case", pKn, mxxKnM, myyKnM});
    }

    TPileFoundation cap;
};

void ExpectSameResult(const TLoadCaseResult& a, const TLoadCaseResult& b)
{
    EXPECT_EQ(a.reactionsComputed, b.reactionsComputed);
    EXPECT_EQ(a.reactionsKn, b.reactionsKn);
    EXPECT_EQ(a.maxReactionKn, b.maxReactionKn);
    EXPECT_EQ(a.minReactionKn, b.minReactionKn);
    EXPECT_EQ(a.capacityStatus, b.capacityStatus);
    EXPECT_EQ(a.capacityReason, b.capacityReason);
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        SCOPED_TRACE("check " + std::to_string(i));
        const TCheckResult& x = a.checks[i];
        const TCheckResult& y = b.checks[i];
        EXPECT_EQ(x.computed, y.computed);
        EXPECT_EQ(x.demand, y.demand);
        EXPECT_EQ(x.capacity, y.capacity);
        EXPECT_EQ(x.vsKn, y.vsKn);
        EXPECT_EQ(x.steelM2, y.steelM2);
        EXPECT_EQ(x.depthM, y.depthM);
        EXPECT_EQ(x.widthM, y.widthM);
        EXPECT_EQ(x.rule, y.rule);
        EXPECT_EQ(x.search, y.search);
        EXPECT_EQ(x.status, y.status);
        EXPECT_EQ(x.reason, y.reason);
    }
}

// ---- Flexure ----

// Past 1.2 Mcr the strength rule governs. The steel is the stress block's closed form
// As = (0.85 f'c b d / fy)(1 - sqrt(1 - 2 Mn / (0.85 f'c b d^2))), Mn = Mu / 0.9, never below
// it and within 0.5 mm^2; the capacity is 0.9 As fy (d - a/2) at that steel, the demand or a
// little more.
TEST_F(Analysis, SizesFlexureSteelByStrengthAndReportsPhiMnAtTheAnswer)
{
    // P = 40000 kN: 11636 kN on each pile.
    const TLoadCaseResult r = Run(40000, 0, 0);
    struct Case {
        const char* name;
        TCheck check;
        double muKnM;
    };
    const Case cases[] = {
        // 2 x 11636 x 3 - 0.5 x 4.5^2 x 10 x 65.5.
        {"Bot X-X", TCheck::FlexureBotXX, 63184.125},
        // 2 x 11636 x 2.5 - 0.5 x 4^2 x 10 x 65.5.
        {"Bot Y-Y", TCheck::FlexureBotYY, 52940.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCheckResult& check = r.Check(c.check);
        ASSERT_TRUE(check.computed);
        EXPECT_NEAR(check.demand, c.muKnM, 1e-9);
        EXPECT_EQ(check.rule, TRule::Strength);
        EXPECT_EQ(check.search, TSearchOutcome::Converged);
        EXPECT_EQ(check.status, TStatus::Ok);
        EXPECT_EQ(check.reason, "");
        EXPECT_EQ(check.article, "8.16.3.2");
        EXPECT_NEAR(check.widthM, kWidthM, 1e-12);
        EXPECT_NEAR(check.depthM, kDBottomM, 1e-12);

        const double blockN = 0.85 * kFcPa * kWidthM * kDBottomM;
        const double mnNm = c.muKnM * 1e3 / 0.9;
        const double exactM2 =
            blockN / kFyPa * (1.0 - std::sqrt(1.0 - 2.0 * mnNm / (blockN * kDBottomM)));
        EXPECT_GE(check.steelM2, exactM2 - 1e-12);
        EXPECT_LE(check.steelM2, exactM2 + 0.5e-6);

        const double aM = check.steelM2 * kFyPa / (0.85 * kFcPa * kWidthM);
        const double phiMnKnM = 0.9 * check.steelM2 * kFyPa * (kDBottomM - aM / 2.0) / 1e3;
        EXPECT_NEAR(check.capacity, phiMnKnM, 1e-6);
        EXPECT_GE(check.capacity, c.muKnM - 1e-6);
        // 0.5 mm^2 of steel develops at most 0.9 x 420 MPa x 2.35 m x 0.5 mm^2 = 0.45 kN m.
        EXPECT_LE(check.capacity, c.muKnM + 0.45);
    }
}

// Below 1.2 Mcr the steel develops 1.2 Mcr, Mcr = 7.5 sqrt(f'c psi) b h^2 / 6: the capacity
// reaches it (the steel is the stress block's closed form), and exceeds the demand.
TEST_F(Analysis, RaisesASmallMomentToTheCrackingMoment)
{
    const TCheckResult check = Run(1000, 0, 0).Check(TCheck::FlexureBotXX);
    const double crackingKnM = 1.2 * 7.5 * RootFcPsiPa() * kWidthM * kDepthM * kDepthM / 6.0 / 1e3;
    EXPECT_NEAR(check.demand, 4684.125, 1e-9);
    EXPECT_EQ(check.rule, TRule::CrackingMoment);
    EXPECT_EQ(check.article, "8.17.1.1");
    EXPECT_EQ(check.status, TStatus::Ok);
    EXPECT_NEAR(check.capacity, crackingKnM, 1e-6 * crackingKnM);
    EXPECT_GT(check.capacity, check.demand);
}

// No steel up to 10 % of the section develops the moment: the best the section gives is the
// stress block reaching d, phi Mn = 0.9 (0.85 f'c b d) d / 2. The check says so and is Ng; the
// other checks of the case are not affected.
TEST_F(Analysis, ReportsAMomentBeyondTheSectionAsNotGood)
{
    // P = 1e6 kN: 2 x 251636 x 3 - 6631.875.
    const TLoadCaseResult r = Run(1e6, 0, 0);
    const TCheckResult& check = r.Check(TCheck::FlexureBotXX);
    ASSERT_TRUE(check.computed);
    EXPECT_NEAR(check.demand, 1503184.125, 1e-6);
    EXPECT_EQ(check.search, TSearchOutcome::AtCeiling);
    EXPECT_EQ(check.status, TStatus::Ng);
    EXPECT_NE(check.reason, "");
    const double bestKnM = 0.9 * 0.85 * kFcPa * kWidthM * kDBottomM * kDBottomM / 2.0 / 1e3;
    EXPECT_NEAR(check.capacity, bestKnM, 1e-6);
    EXPECT_LT(check.capacity, check.demand);
    // The search stopped at the top of its range, 10 % of 10 m x 2.5 m.
    EXPECT_NEAR(check.steelM2, 2.5, 1e-6);

    // No uplift: the top carries the cap and soil over the overhang alone,
    // 0.5 x 4.5^2 x 10 x 65.5 kN m, and is fine.
    EXPECT_NEAR(r.Check(TCheck::FlexureTopXX).demand, -6631.875, 1e-9);
    EXPECT_EQ(r.Check(TCheck::FlexureTopXX).status, TStatus::Ok);
}

// ---- Shear ----

// The concrete carries 2 sqrt(f'c psi) b d (one-way); in punching (0.8 + 4 / betaC) sqrt(f'c psi)
// bo d = 2.8 sqrt(f'c psi) bo d for this column's betaC = 2, or 2 sqrt(f'c psi) bo d once
// stirrups are needed. The capacity is 0.85 of it. Stirrups at 300 mm take Vs = Vu / 0.85 - Vc, Av
// = Vs s / (fy d); when the concrete suffices there are none.
TEST_F(Analysis, SizesStirrupsForTheShearTheConcreteCannotCarry)
{
    struct Case {
        const char* name;
        double pKn;
        TCheck check;
        double vuKn;
        double widthM; // b, or bo
        double dM;
        double factor; // of sqrt(f'c) b d
        bool needsSteel;
        const char* article;
    };
    const Case cases[] = {
        // Equal upward shear on both sides: designed on dB. The piles at y = 3.5 lie past
        // y = 0.5 + 2.35 by more than dp / 2: 2 x 11636 less 65.5 x 10 x 2.15 = 1408.25.
        {"shear X", 40000, TCheck::ShearX, 21863.75, kWidthM, kDBottomM, 2.0, true, "8.16.6.2.1"},
        // 2 x 1886 - 1408.25.
        {"shear X, concrete suffices", 1000, TCheck::ShearX, 2363.75, kWidthM, kDBottomM, 2.0,
         false, "8.16.6.2.1"},
        // 4 x 16636 less 65.5 x (100 - 14.5725) on bo = 4 x (2.175 + 1.675) = 15.4 m.
        {"punching", 60000, TCheck::Punching, 60948.49875, 15.4, kDBottomM, 2.0, true,
         "8.16.6.6.2"},
        // 4 x 1886 - 5595.50125.
        {"punching, concrete suffices", 1000, TCheck::Punching, 1948.49875, 15.4, kDBottomM, 2.8,
         false, "8.16.6.6.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCheckResult check = Run(c.pKn, 0, 0).Check(c.check);
        ASSERT_TRUE(check.computed);
        const double vcKn = c.factor * RootFcPsiPa() * c.widthM * c.dM / 1e3;
        EXPECT_NEAR(check.demand, c.vuKn, 1e-9);
        EXPECT_NEAR(check.widthM, c.widthM, 1e-12);
        EXPECT_NEAR(check.depthM, c.dM, 1e-12);
        EXPECT_NEAR(check.capacity, 0.85 * vcKn, 1e-6 * vcKn);
        EXPECT_NEAR(check.spacingM, 0.3, 1e-12);
        EXPECT_EQ(check.status, TStatus::Ok);
        EXPECT_EQ(check.article, c.article);
        if (c.needsSteel) {
            const double vsKn = c.vuKn / 0.85 - vcKn;
            ASSERT_GT(vsKn, 0.0);
            EXPECT_EQ(check.rule, TRule::Strength);
            const double avM2 = vsKn * 1e3 * 0.3 / (kFyPa * c.dM);
            EXPECT_NEAR(check.vsKn, vsKn, 1e-6 * vsKn);
            EXPECT_NEAR(check.steelM2, avM2, 1e-6 * avM2);
        } else {
            ASSERT_LT(c.vuKn, 0.85 * vcKn);
            EXPECT_EQ(check.rule, TRule::NoneNeeded);
            EXPECT_EQ(check.vsKn, 0.0);
            EXPECT_EQ(check.steelM2, 0.0);
        }
    }
}

// ---- Reactions and the service capacities ----

// R = P / 4 + Mxx y / 49 + Myy x / 49 on the piles (-3.5, 3.5), (-3.5, -3.5), (3.5, 3.5),
// (3.5, -3.5). The extremes are the largest and the smallest reaction of the group whatever
// their sign.
TEST_F(Analysis, ReportsEveryReactionAndTheTrueExtremes)
{
    struct Case {
        const char* name;
        double pKn;
    };
    const Case cases[] = {
        {"all in compression", 40000},
        {"all in uplift", -40000},
    };
    const double mx = 10000.0 * 3.5 / 49.0;
    const double my = 5000.0 * 3.5 / 49.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TLoadCaseResult r = Run(c.pKn, 10000, 5000);
        const double share = (c.pKn + kWeightsKn) / 4.0;
        const std::vector<double> expected = {share + mx - my, share - mx - my, share + mx + my,
                                              share - mx + my};
        ASSERT_TRUE(r.reactionsComputed);
        EXPECT_EQ(r.reactionsError, "");
        ASSERT_EQ(r.reactionsKn.size(), expected.size());
        ASSERT_NE(r.piles, nullptr);
        ASSERT_EQ(r.piles->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("pile " + std::to_string(i + 1));
            EXPECT_NEAR(r.reactionsKn[i], expected[i], 1e-9);
            EXPECT_EQ((*r.piles)[i].number, static_cast<int>(i) + 1);
            EXPECT_NEAR((*r.piles)[i].xM, i < 2 ? -3.5 : 3.5, 1e-12);
            EXPECT_NEAR((*r.piles)[i].yM, i % 2 == 0 ? 3.5 : -3.5, 1e-12);
        }
        EXPECT_NEAR(r.maxReactionKn, share + mx + my, 1e-9);
        EXPECT_NEAR(r.minReactionKn, share - mx - my, 1e-9);
        // Both groups are far past 1000 kN of compression or 500 kN of tension.
        EXPECT_EQ(r.capacityStatus, TStatus::Ng);
        EXPECT_NE(r.capacityReason, "");
    }
}

// Without weights every pile carries exactly P / 4, so a reaction can equal a capacity: a
// reaction at the capacity is fine, one past it is not.
TEST_F(Analysis, ChecksTheExtremesAgainstTheServiceCapacitiesInclusively)
{
    const units::Density knPerM3 = units::kN() * units::Pow(units::m(), -3);
    cap.SetConcreteDensity(0, knPerM3);
    cap.SetSoilDensity(0, knPerM3);
    struct Case {
        const char* name;
        double pKn;
        TStatus status;
        const char* named; // a word the reason must hold
    };
    const Case cases[] = {
        {"at the compression capacity", 4000, TStatus::Ok, ""},
        {"past the compression capacity", 4000.04, TStatus::Ng, "compression"},
        {"at the tension capacity", -2000, TStatus::Ok, ""},
        {"past the tension capacity", -2000.04, TStatus::Ng, "tension"},
        {"no load", 0, TStatus::Ok, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TLoadCaseResult r = Run(c.pKn, 0, 0);
        EXPECT_EQ(r.maxReactionKn, c.pKn / 4.0);
        EXPECT_EQ(r.minReactionKn, c.pKn / 4.0);
        EXPECT_EQ(r.capacityStatus, c.status);
        if (c.status == TStatus::Ok) {
            EXPECT_EQ(r.capacityReason, "");
        } else {
            EXPECT_NE(r.capacityReason.find(c.named), std::string::npos) << r.capacityReason;
        }
    }
}

// ---- The design and the analysis ----

// Analyse keeps nothing between calls: the same design and case give the same result whatever
// was analysed in between, including cases that fail. The design keeps what it read, so it
// outlives changes to the cap.
TEST_F(Analysis, IsPureAndWorksOnTheDesignAsRead)
{
    const TCapDesign design(cap);
    const TLoadCase loadCase{"case", 2000, 3000, -1500};
    const TLoadCaseResult first = Analyse(design, loadCase);

    const TLoadCaseResult uplift = Analyse(design, {"uplift", -40000, 30000, -20000});
    const TLoadCaseResult beyond = Analyse(design, {"beyond the section", 1e6, 0, 0});
    ASSERT_EQ(uplift.capacityStatus, TStatus::Ng);
    ASSERT_EQ(beyond.Check(TCheck::FlexureBotXX).status, TStatus::Ng);
    ExpectSameResult(Analyse(design, loadCase), first);

    cap.ClearPiles();
    cap.AddPileRow(3, 3000 * units::mm(), 0 * units::mm(), false);
    cap.SetPileCapDepth(1000, units::mm());
    ExpectSameResult(Analyse(design, loadCase), first);

    // A design read from the changed cap sees the change: its piles on y = 0 cannot take Mxx.
    const TLoadCaseResult changed = Analyse(TCapDesign(cap), loadCase);
    EXPECT_FALSE(changed.reactionsComputed);
    EXPECT_TRUE(first.reactionsComputed);
}

// A design no case can be checked on says why once, instead of designing nonsense.
TEST_F(Analysis, NamesTheProblemOfADesignThatCannotBeChecked)
{
    struct Case {
        const char* name;
        void (*change)(TPileFoundation&);
        const char* start;
    };
    const Case cases[] = {
        {"no piles", [](TPileFoundation& c) { c.ClearPiles(); }, "No piles"},
        {"bottom clearance at the depth",
         [](TPileFoundation& c) { c.SetBottomReinfClr(2500, units::mm()); },
         "Effective depth is not positive"},
        {"top clearance past the depth",
         [](TPileFoundation& c) { c.SetTopReinfClr(3000, units::mm()); },
         "Effective depth is not positive"},
        // The cap's weight W L D gamma overflows; a column 5e-324 m long makes the equivalent
        // column's sqrt(A Lc / Wc) underflow to 0 and its width 0 x inf.
        {"a depth beyond any cap", [](TPileFoundation& c) { c.SetPileCapDepth(1e300, units::m()); },
         "Out of range"},
        {"a column of no length", [](TPileFoundation& c) { c.SetColumnLength(5e-324, units::m()); },
         "Out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDefaultDesign(cap);
        c.change(cap);
        const TCapDesign design(cap);
        EXPECT_EQ(design.problem.rfind(c.start, 0), 0u) << design.problem;
    }
    SetDefaultDesign(cap);
    EXPECT_EQ(TCapDesign(cap).problem, "");
}

// A load no column carries (1e307 kN on the default cap) overflows the moments of the checks:
// each check that cannot be computed says so, and none holds an infinite or undefined number.
TEST_F(Analysis, AnswersALoadBeyondTheRangeOfTheArithmeticWithAReason)
{
    const TCapDesign design(cap);
    const TLoadCaseResult r = Analyse(design, {"Huge", 1e307, 1e307, 1e307});
    for (const TCheckResult& check : r.checks) {
        SCOPED_TRACE(static_cast<int>(check.check));
        if (check.computed) {
            EXPECT_TRUE(std::isfinite(check.demand) && std::isfinite(check.capacity) &&
                        std::isfinite(check.steelM2) && std::isfinite(check.strength));
        } else {
            EXPECT_EQ(check.status, TStatus::Ng);
            EXPECT_FALSE(check.reason.empty());
        }
    }
}

} // namespace
