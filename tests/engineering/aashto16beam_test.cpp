#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engineering/engineering.h"
#include "units/units.h"

namespace {

using AASHTO16::TAASHTO16Beam;

units::Area Mm2()
{
    return units::Pow(units::mm(), 2);
}

struct SectionData {
    double widthM;
    double depthM;
    double topClearanceM;
    double bottomClearanceM;
    double fyMpa;
    double fcMpa;
};

// The section most checks use: 1.5 m wide, 1.2 m deep, 100 mm to the top steel and 150 mm to
// the bottom steel, so the two faces have different effective depths (1.10 m and 1.05 m).
constexpr SectionData kBeam{1.5, 1.2, 0.1, 0.15, 420.0, 28.0};

TAASHTO16Beam MakeSection(const SectionData& s, bool us = false)
{
    TAASHTO16Beam section(us);
    section.SetSection(us, s.widthM * units::m(), s.depthM * units::m(),
                       s.topClearanceM * units::m(), s.bottomClearanceM * units::m(),
                       s.fyMpa * units::MPa(), s.fcMpa * units::MPa());
    return section;
}

// ---- Section data ----

TEST(AASHTO16Beam, KeepsTheSectionInTheUnitPairOfItsFlag)
{
    struct Case {
        const char* name;
        bool us;
        const char* lengthName;
        const char* stressName;
    };
    const Case cases[] = {
        {"metres and MPa", false, "m", "MPa"},
        {"inches and ksi", true, "in", "ksi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built with the other flag: SetSection decides the unit pair.
        TAASHTO16Beam section(!c.us);
        section.SetSection(c.us, 1500 * units::mm(), 1200 * units::mm(), 100 * units::mm(),
                           150 * units::mm(), 420 * units::MPa(), 28 * units::MPa());
        EXPECT_EQ(section.usUnits, c.us);
        EXPECT_EQ(section.GetWidth().GetName(), c.lengthName);
        EXPECT_EQ(section.GetDepth().GetName(), c.lengthName);
        EXPECT_EQ(section.GetTopClearance().GetName(), c.lengthName);
        EXPECT_EQ(section.GetBottomClearance().GetName(), c.lengthName);
        EXPECT_EQ(section.GetFy().GetName(), c.stressName);
        EXPECT_EQ(section.GetFc().GetName(), c.stressName);

        EXPECT_NEAR(units::ValueIn(section.GetWidth(), units::mm()), 1500.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetWidth(), units::in()), 1500.0 / 25.4, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetDepth(), units::mm()), 1200.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetTopClearance(), units::mm()), 100.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetBottomClearance(), units::mm()), 150.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetFy(), units::MPa()), 420.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetFc(), units::MPa()), 28.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetFc(), units::ksi()), 28.0 / 6.894757889515779, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetEffectiveDepth(false), units::mm()), 1050.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(section.GetEffectiveDepth(true), units::mm()), 1100.0, 1e-9);
    }
}

// ---- Root finder ----

// f(x) = x - root, recording the probes so the test can see where the search looked.
class TLine final : public TSolverFunction {
public:
    explicit TLine(double root) : root(root) {}
    double operator()(double x) override
    {
        probes.push_back(x);
        return x - root;
    }
    // Probes strictly inside (lo, hi), and probes exactly at `x`.
    int Inside(double lo, double hi) const
    {
        return static_cast<int>(std::count_if(probes.begin(), probes.end(),
                                              [&](double p) { return p > lo && p < hi; }));
    }
    int At(double x) const { return static_cast<int>(std::count(probes.begin(), probes.end(), x)); }

    double root;
    std::vector<double> probes;
};

TEST(Bisect, AnswersFromTheLowSideOfTheRootWithinTheTolerance)
{
    struct Case {
        const char* name;
        double root;
        double fTol;
        double xTol;
        double expected;
        double tolerance;
    };
    const Case cases[] = {
        {"fine step tolerance", 0.3, 0.0, 1e-9, 0.3, 1e-9},
        // The probe 0.5 lands on the root: f = 0 is not positive, so it is the answer.
        {"probe on the root", 0.5, 1e-12, 0.0, 0.5, 0.0},
        // Probes 0.5 (f = 0.2, too high) then 0.25 (f = -0.05, within 0.06): 0.25.
        {"loose value tolerance", 0.3, 0.06, 0.0, 0.25, 0.0},
        // The first probe 0.5 meets the tolerance but lies above the root, so the search goes
        // on: stopping there would answer with the lower end, far from the root. The next
        // probe, 0.25, is below the root and within the tolerance.
        {"tolerance met above the root", 0.26, 0.3, 0.0, 0.25, 0.0},
        // A root on the top of the range is a root, not the ceiling.
        {"root at the top of the range", 1.0, 0.0, 1e-9, 1.0, 1e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLine f(c.root);
        double root = -1.0;
        EXPECT_EQ(Bisect(f, 0.0, 1.0, root, c.fTol, c.xTol), TSearchOutcome::Converged);
        EXPECT_NEAR(root, c.expected, c.tolerance);
        EXPECT_LE(root, c.root);
        // The interior is searched, the top of the range looked at once to tell a root from
        // the ceiling, and nothing outside the range.
        EXPECT_EQ(f.At(1.0), 1);
        EXPECT_EQ(f.Inside(0.0, 1.0) + 1, static_cast<int>(f.probes.size()));
    }
}

// f stays below zero up to x2: the answer is the top of the range, reported as the ceiling.
TEST(Bisect, ReportsTheCeilingWhenNoRootLiesInTheRange)
{
    struct Case {
        const char* name;
        double root;
        double fTol;
        double xTol;
    };
    const Case cases[] = {
        {"step tolerance", 2.0, 0.0, 1e-9},
        // f(1) = -0.05 is not below a tolerance of 0.01 in f.
        {"just past the top", 1.05, 0.01, 1e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLine f(c.root);
        double root = -1.0;
        EXPECT_EQ(Bisect(f, 0.0, 1.0, root, c.fTol, c.xTol), TSearchOutcome::AtCeiling);
        EXPECT_LE(root, 1.0);
        EXPECT_NEAR(root, 1.0, 1e-9);
    }

    // Within the tolerance of f at x2 the top of the range counts as the root.
    TLine f(1.005);
    double root = -1.0;
    EXPECT_EQ(Bisect(f, 0.0, 1.0, root, 0.01, 1e-9), TSearchOutcome::Converged);
    EXPECT_LE(root, 1.0);
    EXPECT_GT(root, 0.99);
}

TEST(Bisect, LeavesTheRootAloneWhenFortyHalvingsAreNotEnough)
{
    TLine f(0.3);
    double root = -7.0;
    EXPECT_EQ(Bisect(f, 0.0, 1.0, root, 0.0, 0.0), TSearchOutcome::NotConverged);
    EXPECT_EQ(root, -7.0);
    EXPECT_EQ(f.probes.size(), 40u);
    EXPECT_EQ(f.Inside(0.0, 1.0), 40);
}

// ---- Flexure ----

// The steel is the larger of three rules, each solved in closed form on the rectangular stress
// block: As = (0.85 f'c b d / fy)(1 - sqrt(1 - 2 Mn / (0.85 f'c b d^2))), for Mn = Mu / phi
// (strength) and Mn = 1.2 Mcr / phi (cracking, Mcr = 7.5 sqrt(f'c psi) b h^2 / 6); or the
// shrinkage and temperature steel. An area never falls below its rule and exceeds it by less
// than 0.5 mm^2.
TEST(AASHTO16Beam, DesignsFlexureSteelByTheGoverningRule)
{
    using G = TFlexureResult::Governs;
    struct Case {
        const char* name;
        SectionData section;
        double muKnM;
        std::uint8_t phiCase;
        double asMm2; // the governing rule's area; the answer lies within 0.5 mm^2 above it
        int governs;
        double leverArmM;
        double phi;
        TSearchOutcome search = TSearchOutcome::Converged;
    };
    const SectionData thin{1.0, 0.1, 0.03, 0.03, 420.0, 28.0};
    const SectionData thinner{1.0, 0.12, 0.03, 0.03, 420.0, 28.0};
    const SectionData slab{1.0, 0.15, 0.05, 0.05, 420.0, 28.0};
    const SectionData wide{10.0, 1.0, 0.05, 0.05, 520.0, 20.0};
    const Case cases[] = {
        // Mn = 2000 / 0.9 = 2222.22 kN m at d = 1.05 m, 0.85 f'c b d = 37485 kN:
        // As = 37485 / 420000 (1 - sqrt(1 - 2 x 2222.22 / (37485 x 1.05))) = 5189.952 mm^2.
        {"strength, bottom face", kBeam, 2000, 1, 5189.952, G::kStrength, 1.0195, 0.9},
        // 759.1 mm^2 would carry 300 kN m; 1.2 Mcr / 0.9 = 1.2 x 7.5 x 439378 Pa x 1.5 x
        // 1.2^2 / 6 / 0.9 = 1581.76 kN m needs 3661.883 mm^2.
        {"cracking minimum, bottom face", kBeam, 300, 1, 3661.883, G::kCrackingMoment, 1.0285, 0.9},
        // The same 1581.76 kN m on the top face, d = 1.10 m: 3488.816 mm^2.
        {"negative moment designs the top face", kBeam, -800, 1, 3488.816, G::kCrackingMoment,
         1.0795, 0.9},
        {"zero moment designs the top face", kBeam, 0, 1, 3488.816, G::kCrackingMoment, 1.0795,
         0.9},
        // 1/8 in^2 per foot of a 1 m strip: 80.645 mm^2 / 0.3048 = 264.583 mm^2, above the
        // 257.43 mm^2 of 1.2 Mcr on d = 0.07 m.
        {"shrinkage and temperature minimum", thin, 0.5, 1, 264.583, G::kShrinkageAndTemperature,
         0.06767, 0.9},
        // 1.2 Mcr / 0.9 = 10.545 kN m on d = 0.09 m: 287.048 mm^2.
        {"cracking minimum above shrinkage", thinner, 0.5, 1, 287.048, G::kCrackingMoment, 0.08747,
         0.9},
        // 1.2 Mcr / 0.9 = 16.477 kN m on d = 0.10 m: 406.912 mm^2.
        {"cracking minimum of a slab", slab, 1, 1, 406.912, G::kCrackingMoment, 0.0964, 0.9},
        // Mn = 58760 / 0.9 = 65288.9 kN m, short of the 0.85 f'c b d^2 / 2 = 76712.5 kN m at
        // the peak of the parabola: 190726.983 mm^2.
        {"close below the peak", wide, 58760, 1, 190726.983, G::kStrength, 0.6583, 0.9},
        // Mn = 2000 kN m: 4656.627 mm^2.
        {"without strength reduction", kBeam, 2000, 0, 4656.627, G::kStrength, 1.0226, 1.0},
        {"phiCase 2 also designs without reduction", kBeam, 2000, 2, 4656.627, G::kStrength, 1.0226,
         1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TAASHTO16Beam section = MakeSection(c.section);
        const auto r = section.DesignFlexure(c.muKnM * units::kN_m(), c.phiCase);
        ASSERT_NE(r, nullptr);
        // The hand areas are rounded to 0.001 mm^2.
        const double asMm2 = units::ValueIn(r->As, Mm2());
        EXPECT_GE(asMm2, c.asMm2 - 0.001);
        EXPECT_LE(asMm2, c.asMm2 + 0.501);
        EXPECT_EQ(r->governs, c.governs);
        EXPECT_NEAR(units::ValueIn(r->leverArm, units::m()), c.leverArmM, 1e-4);
        EXPECT_NEAR(units::ValueIn(r->Mu, units::kN_m()), c.muKnM, 1e-9);
        EXPECT_DOUBLE_EQ(r->phi, c.phi);
        EXPECT_EQ(r->search, c.search);
    }
}

// No steel up to 10 % of the gross section develops the moment: the answer says so.
TEST(AASHTO16Beam, ReportsAMomentBeyondTheSectionAtTheCeiling)
{
    // phi Mn can reach at most 0.9 x 0.85 f'c b d^2 / 2 = 0.9 x 37485 x 1.05 / 2 = 17711.66 kN m,
    // with the stress block down to d.
    const auto r = MakeSection(kBeam).DesignFlexure(1e6 * units::kN_m(), 1);
    EXPECT_EQ(r->search, TSearchOutcome::AtCeiling);
    EXPECT_LE(units::ValueIn(r->phiMn, units::kN_m()), 17711.67);
}

// The strength area is the stress block's closed form, never below it: phi Mn at the answer
// reaches Mu, and 0.5 mm^2 of steel adds at most phi fy d x 0.5 mm^2 to it.
TEST(AASHTO16Beam, FindsTheStrengthSteelAtTheStressBlockClosedForm)
{
    struct Case {
        const char* name;
        SectionData section;
        double muKnM;
        std::uint8_t phiCase;
    };
    const SectionData wide{10.0, 1.0, 0.05, 0.05, 520.0, 20.0};
    const Case cases[] = {
        {"bottom face", kBeam, 2000, 1},
        {"top face", kBeam, -2000, 1},
        {"without strength reduction", kBeam, 2000, 0},
        {"heavy bottom moment", kBeam, 5000, 1},
        {"heavy top moment", kBeam, -6000, 1},
        {"wide section", wide, 30000, 1},
        {"wide section near the peak", wide, 58760, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SectionData& s = c.section;
        const double phi = c.phiCase == 1 ? 0.9 : 1.0;
        const double dM = s.depthM - (c.muKnM > 0 ? s.bottomClearanceM : s.topClearanceM);
        const double mnNm = std::fabs(c.muKnM) * 1000.0 / phi;
        const double blockN = 0.85 * s.fcMpa * 1e6 * s.widthM * dM;
        const double exactMm2 =
            blockN / (s.fyMpa * 1e6) * (1.0 - std::sqrt(1.0 - 2.0 * mnNm / (blockN * dM))) * 1e6;

        const auto r = MakeSection(s).DesignFlexure(c.muKnM * units::kN_m(), c.phiCase);
        ASSERT_EQ(r->governs, TFlexureResult::kStrength);
        EXPECT_EQ(r->search, TSearchOutcome::Converged);
        const double asMm2 = units::ValueIn(r->As, Mm2());
        EXPECT_GE(asMm2, exactMm2 - 1e-6);
        EXPECT_LE(asMm2, exactMm2 + 0.5);

        // phi As fy (d - a/2) at the steel found.
        const double asM2 = asMm2 * 1e-6;
        const double aM = asM2 * s.fyMpa / (0.85 * s.fcMpa * s.widthM);
        const double phiMnKnM = phi * asM2 * s.fyMpa * 1e3 * (dM - aM / 2.0);
        EXPECT_NEAR(units::ValueIn(r->phiMn, units::kN_m()), phiMnKnM, 1e-6);
        EXPECT_GE(phiMnKnM, std::fabs(c.muKnM) - 1e-6);
        EXPECT_LE(phiMnKnM, std::fabs(c.muKnM) + phi * s.fyMpa * 1e3 * dM * 0.5e-6);
    }
}

// Moments that put Mn 0.05 kN m under the strength of 0.045, 0.0225 and 0.01125 m^2 (the first
// midpoints of a halving search over the 0.18 m^2 range), and the cracking minimum of a thin
// slab: a search stopping at a probe near the root could answer low here; the closed form
// cannot.
TEST(AASHTO16Beam, FindsTheSteelWhenAProbeLandsJustAboveTheRoot)
{
    struct Case {
        const char* name;
        SectionData section;
        double muKnM;
        double mnKnM; // the strength the steel must develop
    };
    const auto strengthAt = [](const SectionData& s, double asM2) {
        const double aM = asM2 * s.fyMpa / (0.85 * s.fcMpa * s.widthM);
        return asM2 * s.fyMpa * 1e3 * (s.depthM - s.bottomClearanceM - aM / 2.0);
    };
    const SectionData slab{1.0, 0.15, 0.05, 0.05, 420.0, 28.0};
    // 1.2 Mcr / 0.9 with Mcr = 7.5 sqrt(f'c psi) b h^2 / 6.
    const double psiPa = 6894.757293168361;
    const double crackingKnM =
        1.2 * 7.5 * std::sqrt(28e6 / psiPa) * psiPa * 1.0 * 0.15 * 0.15 / 6.0 / 0.9 / 1e3;
    const Case cases[] = {
        {"probe 0.045 m^2", kBeam, 0.9 * (strengthAt(kBeam, 0.045) - 0.05),
         strengthAt(kBeam, 0.045) - 0.05},
        {"probe 0.0225 m^2", kBeam, 0.9 * (strengthAt(kBeam, 0.0225) - 0.05),
         strengthAt(kBeam, 0.0225) - 0.05},
        {"probe 0.01125 m^2", kBeam, 0.9 * (strengthAt(kBeam, 0.01125) - 0.05),
         strengthAt(kBeam, 0.01125) - 0.05},
        {"cracking minimum of the slab", slab, 1.0, crackingKnM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SectionData& s = c.section;
        const double dM = s.depthM - s.bottomClearanceM;
        const double blockKn = 0.85 * s.fcMpa * 1e3 * s.widthM * dM;
        const double exactMm2 = blockKn / (s.fyMpa * 1e3) *
                                (1.0 - std::sqrt(1.0 - 2.0 * c.mnKnM / (blockKn * dM))) * 1e6;
        const auto r = MakeSection(s).DesignFlexure(c.muKnM * units::kN_m(), 1);
        const double asMm2 = units::ValueIn(r->As, Mm2());
        EXPECT_GE(asMm2, exactMm2 - 1e-6);
        EXPECT_LE(asMm2, exactMm2 + 0.5);
    }
}

TEST(AASHTO16Beam, LeavesTheSectionUnchangedByADesign)
{
    const TAASHTO16Beam section = MakeSection(kBeam);
    const auto first = section.DesignFlexure(2000 * units::kN_m(), 1);
    section.DesignFlexure(-800 * units::kN_m(), 0);
    section.DesignShear(5000 * units::kN(), true, 1);
    const auto again = section.DesignFlexure(2000 * units::kN_m(), 1);
    EXPECT_NEAR(units::ValueIn(again->As, Mm2()), units::ValueIn(first->As, Mm2()), 1e-12);
    EXPECT_NEAR(units::ValueIn(section.GetWidth(), units::m()), 1.5, 1e-12);
}

// ---- One-way and punching shear ----

TEST(AASHTO16Beam, DesignsStirrupsForTheShearTheConcreteCannotCarry)
{
    struct Case {
        const char* name;
        double vuKn;
        bool fromTop;
        std::uint8_t phiCase;
        double avMm2;
        double phi;
    };
    const Case cases[] = {
        // Vc = 2 sqrt(f'c psi) b d = 1384.04 kN at d = 1.05 m.
        {"bottom steel", 2000, false, 1, 659.115, 0.85},
        // d = 1.10 m: Vc = 1449.95 kN; the sign of the shear is dropped.
        {"negative shear from the top steel", -2000, true, 1, 586.359, 0.85},
        {"concrete alone suffices", 1000, false, 1, 0.0, 0.85},
        {"no shear", 0, false, 1, 0.0, 0.85},
        {"without strength reduction", 2000, false, 0, 419.019, 1.0},
    };
    const TAASHTO16Beam section = MakeSection(kBeam);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = section.DesignShear(c.vuKn * units::kN(), c.fromTop, c.phiCase);
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(units::ValueIn(r->Av, Mm2()), c.avMm2, 0.001);
        EXPECT_NEAR(units::ValueIn(r->spacing, units::mm()), 300.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(r->Vu, units::kN()), std::fabs(c.vuKn), 1e-9);
        EXPECT_DOUBLE_EQ(r->phi, c.phi);
        EXPECT_EQ(r->status, 0);
    }
}

TEST(AASHTO16Beam, DesignsPunchingStirrupsOnThePerimeterAndTheBottomDepth)
{
    struct Case {
        const char* name;
        double vuKn;
        std::uint8_t phiCase;
        double avMm2;
        double phi;
    };
    const Case cases[] = {
        // Vc = 4 sqrt(f'c psi) bo d = 11072.33 kN with bo = 6 m, d = 1.05 m.
        {"strength reduction", 12000, 1, 2071.643, 0.85},
        {"without strength reduction", 12000, 0, 631.067, 1.0},
        {"negative shear", -12000, 1, 2071.643, 0.85},
        {"concrete alone suffices", 6000, 1, 0.0, 0.85},
    };
    const TAASHTO16Beam section = MakeSection(kBeam);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = section.DesignPunchingShear(c.vuKn * units::kN(), 10 * units::m(),
                                                   6 * units::m(), c.phiCase);
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(units::ValueIn(r->Av, Mm2()), c.avMm2, 0.001);
        EXPECT_NEAR(units::ValueIn(r->spacing, units::mm()), 300.0, 1e-9);
        EXPECT_NEAR(units::ValueIn(r->Vu, units::kN()), std::fabs(c.vuKn), 1e-9);
        EXPECT_DOUBLE_EQ(r->phi, c.phi);
    }
}

TEST(AASHTO16Beam, IgnoresTheCapWidthAndSectionWidthInPunching)
{
    SectionData narrow = kBeam;
    narrow.widthM = 0.3;
    struct Case {
        const char* name;
        SectionData section;
        double capWidthM;
    };
    const Case cases[] = {
        {"cap 10 m", kBeam, 10.0},
        {"cap 1 m", kBeam, 1.0},
        {"narrow section", narrow, 25.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = MakeSection(c.section).DesignPunchingShear(
            12000 * units::kN(), c.capWidthM * units::m(), 6 * units::m(), 1);
        EXPECT_NEAR(units::ValueIn(r->Av, Mm2()), 2071.643, 0.001);
        EXPECT_NEAR(units::ValueIn(r->Vu, units::kN()), 12000.0, 1e-9);
    }
}

// ---- Unit pairs ----

// Inches and ksi give the same design: each area lies within 0.5 mm^2 above the same closed
// form, so the two agree within 0.5 mm^2.
TEST(AASHTO16Beam, GivesTheSameDesignInInchesAndKsi)
{
    const TAASHTO16Beam si = MakeSection(kBeam, false);
    const TAASHTO16Beam us = MakeSection(kBeam, true);

    struct FlexureCase {
        const char* name;
        double muKnM;
        double toleranceMm2;
    };
    const FlexureCase flexure[] = {
        {"strength, bottom", 2000, 0.501},
        {"strength, top", -2000, 0.501},
        {"cracking minimum", 300, 0.501},
        {"zero moment", 0, 0.501},
    };
    for (const FlexureCase& c : flexure) {
        SCOPED_TRACE(c.name);
        const auto a = si.DesignFlexure(c.muKnM * units::kN_m(), 1);
        const auto b = us.DesignFlexure(c.muKnM * units::kN_m(), 1);
        EXPECT_NEAR(units::ValueIn(b->As, Mm2()), units::ValueIn(a->As, Mm2()), c.toleranceMm2);
        EXPECT_EQ(b->governs, a->governs);
        EXPECT_NEAR(units::ValueIn(b->Mu, units::kN_m()), c.muKnM, 1e-9);
    }

    const TAASHTO16Beam thin = MakeSection({1.0, 0.1, 0.03, 0.03, 420.0, 28.0}, true);
    const auto shrinkage = thin.DesignFlexure(0.5 * units::kN_m(), 1);
    EXPECT_NEAR(units::ValueIn(shrinkage->As, Mm2()), 264.583, 0.001);
    EXPECT_EQ(shrinkage->governs, TFlexureResult::kShrinkageAndTemperature);

    for (const bool fromTop : {false, true}) {
        SCOPED_TRACE(fromTop ? "shear from the top" : "shear from the bottom");
        const auto a = si.DesignShear(2000 * units::kN(), fromTop, 1);
        const auto b = us.DesignShear(2000 * units::kN(), fromTop, 1);
        EXPECT_NEAR(units::ValueIn(b->Av, Mm2()), units::ValueIn(a->Av, Mm2()), 1e-6);
        EXPECT_NEAR(units::ValueIn(b->Vu, units::kN()), 2000.0, 1e-9);
    }
    const auto punching =
        us.DesignPunchingShear(12000 * units::kN(), 10 * units::m(), 6 * units::m(), 1);
    EXPECT_NEAR(units::ValueIn(punching->Av, Mm2()), 2071.643, 0.001);
}

// ---- Sections without depth ----

// A clearance at or past the depth leaves no lever arm; only the designs on that face refuse.
TEST(AASHTO16Beam, RefusesADesignOnAFaceWithoutEffectiveDepth)
{
    struct Case {
        const char* name;
        SectionData section;
        std::function<void(const TAASHTO16Beam&)> design;
        bool refuses;
    };
    const SectionData topAtDepth{1.5, 1.2, 1.2, 0.15, 420.0, 28.0};
    const SectionData bottomPastDepth{1.5, 1.2, 0.1, 1.5, 420.0, 28.0};
    const auto positiveMoment = [](const TAASHTO16Beam& s) {
        s.DesignFlexure(2000 * units::kN_m(), 1);
    };
    const auto negativeMoment = [](const TAASHTO16Beam& s) {
        s.DesignFlexure(-2000 * units::kN_m(), 1);
    };
    const auto zeroMoment = [](const TAASHTO16Beam& s) { s.DesignFlexure(0 * units::kN_m(), 1); };
    const auto shearTop = [](const TAASHTO16Beam& s) {
        s.DesignShear(2000 * units::kN(), true, 1);
    };
    const auto shearBottom = [](const TAASHTO16Beam& s) {
        s.DesignShear(2000 * units::kN(), false, 1);
    };
    const auto punching = [](const TAASHTO16Beam& s) {
        s.DesignPunchingShear(12000 * units::kN(), 10 * units::m(), 6 * units::m(), 1);
    };
    const Case cases[] = {
        {"top at depth: negative moment", topAtDepth, negativeMoment, true},
        {"top at depth: zero moment", topAtDepth, zeroMoment, true},
        {"top at depth: shear from the top", topAtDepth, shearTop, true},
        {"top at depth: positive moment", topAtDepth, positiveMoment, false},
        {"top at depth: shear from the bottom", topAtDepth, shearBottom, false},
        {"top at depth: punching", topAtDepth, punching, false},
        {"bottom past depth: positive moment", bottomPastDepth, positiveMoment, true},
        {"bottom past depth: shear from the bottom", bottomPastDepth, shearBottom, true},
        {"bottom past depth: punching", bottomPastDepth, punching, true},
        {"bottom past depth: negative moment", bottomPastDepth, negativeMoment, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TAASHTO16Beam section = MakeSection(c.section);
        if (!c.refuses) {
            EXPECT_NO_THROW(c.design(section));
            continue;
        }
        try {
            c.design(section);
            ADD_FAILURE() << "designed a face without effective depth";
        } catch (const std::domain_error& e) {
            EXPECT_EQ(std::string(e.what()), "effective depth is not positive");
        }
    }
}

} // namespace
