#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "defaultdesign.h"
#include "engineering/engineering.h"
#include "units/units.h"

namespace {

using AASHTO16::TAASHTO16Beam;

units::Area Mm2()
{
    return units::Pow(units::mm(), 2);
}
units::Force Kn(double value)
{
    return value * units::kN();
}
units::Moment KnM(double value)
{
    return value * units::kN_m();
}

double MuKnM(const std::unique_ptr<TFlexureResult>& r)
{
    return units::ValueIn(r->Mu, units::kN_m());
}
double VuKn(const std::unique_ptr<TShearResult>& r)
{
    return units::ValueIn(r->Vu, units::kN());
}
double AsMm2(const std::unique_ptr<TFlexureResult>& r)
{
    return units::ValueIn(r->As, Mm2());
}
double AvMm2(const std::unique_ptr<TShearResult>& r)
{
    return units::ValueIn(r->Av, Mm2());
}

// A section of the default cap's depth, clearances and materials, `widthM` wide.
TAASHTO16Beam CapSection(double widthM)
{
    TAASHTO16Beam section(false);
    section.SetSection(false, widthM * units::m(), 2.5 * units::m(), 0.075 * units::m(),
                       0.15 * units::m(), 420 * units::MPa(), 25 * units::MPa());
    return section;
}

using FlexureDriver = std::unique_ptr<TFlexureResult> (TPileFoundation::*)(const units::Force&,
                                                                           const units::Moment&);
using ShearDriver = std::unique_ptr<TShearResult> (TPileFoundation::*)(const units::Force&,
                                                                       const units::Moment&);

class CapDesign : public testing::Test {
protected:
    void SetUp() override { SetDefaultDesign(cap); }

    TPileFoundation cap;
};

// Default cap, axial 1000 kN: cap 6250 kN and soil 294 kN give 1886 kN on each pile.
TEST_F(CapDesign, ComputesTheDemandsOfTheDefaultDesign)
{
    struct Case {
        const char* name;
        std::function<double(TPileFoundation&)> demand;
        double expected;
    };
    const Case cases[] = {
        // 2 x 1886 x (3.5 - 0.5) less the cap and soil over a 4.5 m overhang of a 10 m strip.
        {"Bot X-X moment",
         [](TPileFoundation& c) { return MuKnM(c.DesignFlexureBotXX(Kn(1000), KnM(0))); },
         4684.125},
        // 2 x 1886 x (3.5 - 1.0) - 0.5 x 4^2 x 10 x (0.15 x 20 + 2.5 x 25).
        {"Bot Y-Y moment",
         [](TPileFoundation& c) { return MuKnM(c.DesignFlexureBotYY(Kn(1000), KnM(0))); }, 4190.0},
        {"Top X-X moment without uplift",
         [](TPileFoundation& c) { return MuKnM(c.DesignFlexureTopXX(Kn(1000), KnM(0))); }, 0.0},
        {"Top Y-Y moment without uplift",
         [](TPileFoundation& c) { return MuKnM(c.DesignFlexureTopYY(Kn(1000), KnM(0))); }, 0.0},
        // 2 x 1886 less the cap and soil over a 2 m overhang of a 10 m strip.
        {"shear X", [](TPileFoundation& c) { return VuKn(c.DesignShearX(Kn(1000), KnM(0))); },
         2462.0},
        // All four reactions: 7544 kN, less the weight outside the 15.75 m^2 rectangle.
        {"punching", [](TPileFoundation& c) { return VuKn(c.DesignPunching(Kn(1000))); }, 2025.625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.demand(cap), c.expected, 1e-9);
    }
}

// The driver designs its moment with the code's phi on a section of the cap: the result is
// what a hand-built section of the same data gives for that moment.
TEST_F(CapDesign, DesignsTheDemandOnASectionOfTheCap)
{
    const auto bottom = cap.DesignFlexureBotXX(Kn(1000), KnM(0));
    const auto byHand = CapSection(10.0).DesignFlexure(KnM(4684.125), 1);
    EXPECT_NEAR(AsMm2(bottom), AsMm2(byHand), 1e-9);
    EXPECT_EQ(bottom->governs, byHand->governs);
    EXPECT_DOUBLE_EQ(bottom->phi, 0.9);

    // Large enough for stirrups: Vc = 4 sqrt(f'c psi) x 16 m x 2.35 m = 62442 kN.
    const auto punching = cap.DesignPunching(Kn(60000));
    EXPECT_NEAR(VuKn(punching), 61025.625, 1e-9);
    EXPECT_NEAR(AvMm2(punching), 2842.789, 0.001);
    EXPECT_DOUBLE_EQ(punching->phi, 0.85);
}

TEST_F(CapDesign, GivesTheSameResultForAMomentOfEitherSign)
{
    // 30000 kN m lifts the piles on one side: 1636 -+ 2142.86 kN.
    struct FlexureCase {
        const char* name;
        FlexureDriver driver;
        double muKnM;
    };
    const FlexureCase flexure[] = {
        {"Bot X-X", &TPileFoundation::DesignFlexureBotXX, 16041.267857},
        {"Bot Y-Y", &TPileFoundation::DesignFlexureBotYY, 13654.285714},
        {"Top X-X", &TPileFoundation::DesignFlexureTopXX, -3041.142857},
        {"Top Y-Y", &TPileFoundation::DesignFlexureTopYY, -2534.285714},
    };
    for (const FlexureCase& c : flexure) {
        SCOPED_TRACE(c.name);
        const auto positive = (cap.*c.driver)(Kn(0), KnM(30000));
        const auto negative = (cap.*c.driver)(Kn(0), KnM(-30000));
        EXPECT_NEAR(MuKnM(positive), c.muKnM, 1e-6);
        EXPECT_NEAR(MuKnM(negative), c.muKnM, 1e-6);
        EXPECT_NEAR(AsMm2(negative), AsMm2(positive), 1e-9);
        EXPECT_EQ(negative->governs, positive->governs);
    }

    struct ShearCase {
        const char* name;
        ShearDriver driver;
    };
    const ShearCase shear[] = {
        {"shear X", &TPileFoundation::DesignShearX},
        {"shear Y", &TPileFoundation::DesignShearY},
    };
    for (const ShearCase& c : shear) {
        SCOPED_TRACE(c.name);
        const auto positive = (cap.*c.driver)(Kn(40000), KnM(30000));
        const auto negative = (cap.*c.driver)(Kn(40000), KnM(-30000));
        EXPECT_NEAR(VuKn(negative), VuKn(positive), 1e-9);
        EXPECT_NEAR(AvMm2(negative), AvMm2(positive), 1e-9);
    }
}

TEST_F(CapDesign, DesignsTheTopForNoMomentWhenNoPileIsInUplift)
{
    for (const double mKnM : {0.0, 1000.0, -1000.0}) {
        SCOPED_TRACE(mKnM);
        const auto topXX = cap.DesignFlexureTopXX(Kn(1000), KnM(mKnM));
        const auto topYY = cap.DesignFlexureTopYY(Kn(1000), KnM(mKnM));
        EXPECT_EQ(MuKnM(topXX), 0.0);
        EXPECT_EQ(MuKnM(topYY), 0.0);
        // A zero moment is designed on the top steel: the cracking minimum governs.
        EXPECT_EQ(topXX->governs, TFlexureResult::kCrackingMoment);
        EXPECT_NEAR(units::ValueIn(topXX->leverArm, units::m()), 2.425, 0.05);
    }
}

// Eight piles of 943 kN: the default four at (+-3.5, +-3.5) and four more on a critical line.
// A pile on a flexure face has no lever arm, so there the rows only confirm that nothing else of
// it enters; on a shear line its whole reaction would.
TEST_F(CapDesign, CountsNoPileWhoseCentreIsOnTheCriticalLine)
{
    struct Case {
        const char* name;
        double spacingMm;
        double offsetMm;
        std::function<double(TPileFoundation&)> demand;
        double expected;
    };
    const Case cases[] = {
        // On the face y = bY = 0.5 m: only the piles at y = 3.5 m count.
        {"X-X face", 7000, 500,
         [](TPileFoundation& c) { return MuKnM(c.DesignFlexureBotXX(Kn(1000), KnM(0))); },
         2 * 943 * 3.0 - 6631.875},
        // On the face x = bX = 1.0 m.
        {"Y-Y face", 2000, 1500,
         [](TPileFoundation& c) { return MuKnM(c.DesignFlexureBotYY(Kn(1000), KnM(0))); },
         2 * 943 * 2.5 - 5240.0},
        // On the lines y = +-sY = +-3.0 m: 2 x 943 beyond each, less 2 x 10 x 65.5.
        {"shear X line", 7000, 3000,
         [](TPileFoundation& c) { return VuKn(c.DesignShearX(Kn(1000), KnM(0))); },
         2 * 943 - 1310.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cap.AddPileRow(2, c.spacingMm * units::mm(), c.offsetMm * units::mm(), true);
        EXPECT_NEAR(c.demand(cap), c.expected, 1e-9);
        SetDefaultDesign(cap);
    }

    // The default piles stand on x = +-sX = +-3.5 m: shear Y is the weight beyond the lines
    // alone, 1.5 m x 10 m x 65.5 kN/m^2.
    EXPECT_NEAR(VuKn(cap.DesignShearY(Kn(1000), KnM(0))), 982.5, 1e-9);
}

// Without a moment both sides carry the same shear; the tie is designed from the top steel.
TEST_F(CapDesign, DesignsATieInOneWayShearFromTheTopSteel)
{
    struct Case {
        const char* name;
        double mKnM;
        double vuKn;
        bool fromTop;
    };
    const Case cases[] = {
        // 2 x 11636 - 1310.
        {"tie", 0, 21962.0, true},
        // The moment loads the y > 0 side: 2 x (11636 + 714.29) - 1310.
        {"moment", 10000, 23390.571429, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = cap.DesignShearX(Kn(40000), KnM(c.mKnM));
        EXPECT_NEAR(VuKn(r), c.vuKn, 1e-6);
        const TAASHTO16Beam section = CapSection(10.0);
        const auto chosen = section.DesignShear(r->Vu, c.fromTop, 1);
        const auto other = section.DesignShear(r->Vu, !c.fromTop, 1);
        ASSERT_GT(AvMm2(other), 0.0);
        EXPECT_NEAR(AvMm2(r), AvMm2(chosen), 1e-9);
        EXPECT_GT(std::fabs(AvMm2(r) - AvMm2(other)), 1.0);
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
        std::function<void(TAASHTO16Beam&)> build;
        double widthM;
    };
    const Builder builders[] = {
        {"parallel to X", [this](TAASHTO16Beam& s) { cap.BuildSection(s, false); }, 12.0},
        {"parallel to Y", [this](TAASHTO16Beam& s) { cap.BuildSection(s, true); }, 8.0},
        {"punching", [this](TAASHTO16Beam& s) { cap.BuildPunchingSection(s); }, 12.0},
    };
    for (const Builder& b : builders) {
        SCOPED_TRACE(b.name);
        b.build(section);
        EXPECT_NEAR(units::ValueIn(section.GetWidth(), units::m()), b.widthM, 1e-12);
        EXPECT_NEAR(units::ValueIn(section.GetDepth(), units::m()), 2.5, 1e-12);
        EXPECT_NEAR(units::ValueIn(section.GetTopClearance(), units::mm()), 75.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetBottomClearance(), units::mm()), 150.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetFy(), units::MPa()), 420.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetFc(), units::MPa()), 25.0, 1e-9);
    }

    // Axial 1000 kN: cap 6000 kN and soil 282 kN give 1820.5 kN on each pile.
    struct Case {
        const char* name;
        FlexureDriver driver;
        double muKnM;
        double widthM;
    };
    const Case cases[] = {
        // 2 x 1820.5 x 3 - 0.5 x 3.5^2 x 12 x 65.5.
        {"Bot X-X", &TPileFoundation::DesignFlexureBotXX, 6108.75, 12.0},
        // 2 x 1820.5 x 2.5 - 0.5 x 5^2 x 8 x 65.5.
        {"Bot Y-Y", &TPileFoundation::DesignFlexureBotYY, 2552.5, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = (cap.*c.driver)(Kn(1000), KnM(0));
        EXPECT_NEAR(MuKnM(r), c.muKnM, 1e-9);
        // The cracking minimum governs and grows with the width, so the width shows in As.
        const auto byHand = CapSection(c.widthM).DesignFlexure(r->Mu, 1);
        EXPECT_EQ(r->governs, TFlexureResult::kCrackingMoment);
        EXPECT_NEAR(AsMm2(r), AsMm2(byHand), 1e-9);
    }

    // Shear strips: 1 m x 12 m beyond y = 3 m, 2.5 m x 8 m beyond x = 3.5 m.
    EXPECT_NEAR(VuKn(cap.DesignShearX(Kn(1000), KnM(0))), 2 * 1820.5 - 12 * 65.5, 1e-9);
    EXPECT_NEAR(VuKn(cap.DesignShearY(Kn(1000), KnM(0))), 2.5 * 8 * 65.5, 1e-9);
    // 7282 kN of reactions less the weight outside the 15.75 m^2 rectangle of a 96 m^2 cap.
    EXPECT_NEAR(VuKn(cap.DesignPunching(Kn(1000))), 7282 - 65.5 * (96 - 15.75), 1e-9);
}

// Punching takes the axial load alone, whatever moments the reactions last carried.
TEST_F(CapDesign, DesignsPunchingForTheAxialLoadAlone)
{
    const auto fresh = cap.DesignPunching(Kn(1000));
    cap.CalculatePileReactions(Kn(1000), KnM(30000), KnM(-20000));
    const auto afterMoments = cap.DesignPunching(Kn(1000));
    cap.DesignShearX(Kn(1000), KnM(30000));
    const auto afterShear = cap.DesignPunching(Kn(1000));
    EXPECT_NEAR(VuKn(fresh), 2025.625, 1e-9);
    EXPECT_NEAR(VuKn(afterMoments), 2025.625, 1e-9);
    EXPECT_NEAR(VuKn(afterShear), 2025.625, 1e-9);
    EXPECT_NEAR(AvMm2(afterShear), AvMm2(fresh), 1e-12);
}

TEST_F(CapDesign, PassesOnTheErrorOfAPileGroupThatCannotResistTheMoment)
{
    struct Case {
        const char* name;
        std::function<void(TPileFoundation&)> design;
        const char* message;
    };
    const Case cases[] = {
        {"Bot X-X", [](TPileFoundation& c) { c.DesignFlexureBotXX(Kn(1000), KnM(500)); },
         "cannot resist Mxx: all piles lie on one line"},
        {"Top X-X", [](TPileFoundation& c) { c.DesignFlexureTopXX(Kn(1000), KnM(500)); },
         "cannot resist Mxx: all piles lie on one line"},
        {"shear X", [](TPileFoundation& c) { c.DesignShearX(Kn(1000), KnM(-500)); },
         "cannot resist Mxx: all piles lie on one line"},
        {"Bot Y-Y", [](TPileFoundation& c) { c.DesignFlexureBotYY(Kn(1000), KnM(500)); },
         "cannot resist Myy: all piles lie on one line"},
        {"Top Y-Y", [](TPileFoundation& c) { c.DesignFlexureTopYY(Kn(1000), KnM(-500)); },
         "cannot resist Myy: all piles lie on one line"},
        {"shear Y", [](TPileFoundation& c) { c.DesignShearY(Kn(1000), KnM(500)); },
         "cannot resist Myy: all piles lie on one line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cap.ClearPiles();
        if (std::string(c.message).find("Mxx") != std::string::npos) {
            cap.AddPileRow(3, 3000 * units::mm(), 0 * units::mm(), false); // all on y = 0
        } else {
            cap.AddPileRow(1, 3000 * units::mm(), 3500 * units::mm(), true); // all on x = 0
        }
        try {
            c.design(cap);
            ADD_FAILURE() << "designed for a moment the group cannot resist";
        } catch (const TPileGroupError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// The section keeps inches and ksi when the cap asks for them; only the searches' stopping
// points move (0.1 and 1 kip ft in place of 0.1 and 1 kN m).
TEST_F(CapDesign, GivesTheSameDesignWithUsUnitSections)
{
    TPileFoundation us;
    SetDefaultDesign(us);
    us.SetUsUnits(true);

    const FlexureDriver flexure[] = {
        &TPileFoundation::DesignFlexureBotXX, &TPileFoundation::DesignFlexureBotYY,
        &TPileFoundation::DesignFlexureTopXX, &TPileFoundation::DesignFlexureTopYY};
    for (const FlexureDriver driver : flexure) {
        const auto a = (cap.*driver)(Kn(0), KnM(30000));
        const auto b = (us.*driver)(Kn(0), KnM(30000));
        EXPECT_NEAR(MuKnM(b), MuKnM(a), 1e-9);
        // The cracking minimum governs on a 2.5 m cap: 1.36 kN m of search tolerance is
        // about 1.5 mm^2 of steel here.
        EXPECT_NEAR(AsMm2(b), AsMm2(a), 5.0);
    }
    const ShearDriver shear[] = {&TPileFoundation::DesignShearX, &TPileFoundation::DesignShearY};
    for (const ShearDriver driver : shear) {
        const auto a = (cap.*driver)(Kn(40000), KnM(10000));
        const auto b = (us.*driver)(Kn(40000), KnM(10000));
        EXPECT_NEAR(VuKn(b), VuKn(a), 1e-9);
        EXPECT_NEAR(AvMm2(b), AvMm2(a), 1e-6);
    }
    EXPECT_NEAR(AvMm2(us.DesignPunching(Kn(60000))), AvMm2(cap.DesignPunching(Kn(60000))), 1e-6);
}

} // namespace
