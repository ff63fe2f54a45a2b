#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "defaultdesign.h"
#include "engineering/analysis.h"
#include "engineering/engineering.h"
#include "units/units.h"

// The design checks of a load case on three small caps, each number worked by hand from the
// code's rules (AASHTO 16th edition, load factor design).
namespace {

// 1 lbf / in^2 with the pound-force of 4.4482216152605 N. The units library rounds it to
// 4.448222 N, 9e-8 of it: stresses in psi and what follows from them agree to 1e-6.
constexpr double kPsiPa = 6894.757293168361;

// sqrt(f'c) with f'c in psi, as a stress in Pa: 415173.38 Pa for 25 MPa, 439378.20 Pa for 28.
double RootFcPa(double fcMpa)
{
    return std::sqrt(fcMpa * 1e6 / kPsiPa) * kPsiPa;
}

// The steel whose rectangular stress block develops Mn on a section b wide, d deep, in m^2:
// As = (0.85 f'c b d / fy)(1 - sqrt(1 - 2 Mn / (0.85 f'c b d^2))).
double StressBlockSteelM2(double fcMpa, double fyMpa, double bM, double dM, double mnKnM)
{
    const double blockKn = 0.85 * fcMpa * 1e3 * bM * dM;
    return blockKn / (fyMpa * 1e3) * (1.0 - std::sqrt(1.0 - 2.0 * mnKnM / (blockKn * dM)));
}

const units::Density& KnPerM3()
{
    static const units::Density unit = units::kN() * units::Pow(units::m(), -3);
    return unit;
}

// A pier cap, L = 4.5 m along x, W = 3.9 m along y, D = 1.2 m (dB = 1.05 m, dT = 1.125 m),
// f'c = 28 MPa, fy = 420 MPa, under an 1800 x 900 mm column (bX = 0.9 m, bY = 0.45 m), on four
// piles of 450 mm at (+-1.8, +-1.5) m in the order (-1.8, 1.5), (-1.8, -1.5), (1.8, 1.5),
// (1.8, -1.5). Cap 4.5 x 3.9 x 1.2 x 24 = 505.44 kN, soil (17.55 - 1.62) x 0.5 x 18 =
// 143.37 kN: 648.81 kN of weights, 1.2 x 24 + 0.5 x 18 = 37.8 kN per m^2 of plan.
// Shear lines: y = 0.45 + 1.05 = 1.5 and 0.45 + 1.125 = 1.575; x = 0.9 + 1.05 = 1.95 and
// 0.9 + 1.125 = 2.025.
constexpr double kPierWeightsKn = 648.81;

void SetPierCap(TPileFoundation& cap)
{
    const units::Length m = units::m();
    SetDefaultDesign(cap);
    cap.SetConcreteStrength(28, units::MPa());
    cap.SetConcreteDensity(24, KnPerM3());
    cap.SetSoilDensity(18, KnPerM3());
    cap.SetSoilDepth(0.5, m);
    cap.SetColumnLength(1.8, m);
    cap.SetColumnWidth(0.9, m);
    cap.SetColumnArea(1.62, units::Pow(m, 2));
    cap.SetPileCapLength(4.5, m);
    cap.SetPileCapWidth(3.9, m);
    cap.SetPileCapDepth(1.2, m);
    cap.SetBottomReinfClr(0.15, m);
    cap.SetTopReinfClr(0.075, m);
    cap.SetPileDiameter(0.45, m);
    cap.SetEdgeDistance(0.3, m);
    cap.ClearPiles();
    cap.AddPileRow(2, 3.6 * m, 1.5 * m, true);
}

// A cap with piles on one side of X-X: L = 3 m, W = 5 m, D = 1 m (dB = 0.875 m, dT = 0.9375 m),
// f'c = 25 MPa, fy = 420 MPa, column 1 m x 0.5 m (bY = 0.25 m); piles 1 (-1, 1), 2 (1, 1) and
// 3 (0, -2), centroid on the cap centre, Ixx = 1 + 1 + 4 = 6 m^2. Cap 3 x 5 x 1 x 24 = 360 kN,
// soil (15 - 0.5) x 0.25 x 16 = 58 kN: 418 kN; 28 kN per m^2 of plan. The piles beyond the
// faces y = +0.25 and -0.25 have levers 0.75 m (two piles) and 1.75 m (one pile). The cap and
// soil over the 2.25 m overhang of a 3 m strip hang 0.5 x 2.25^2 x 3 x 28 = 212.625 kN m
// from either face.
void SetOneSidedCap(TPileFoundation& cap)
{
    const units::Length m = units::m();
    SetDefaultDesign(cap);
    cap.SetConcreteDensity(24, KnPerM3());
    cap.SetSoilDensity(16, KnPerM3());
    cap.SetSoilDepth(0.25, m);
    cap.SetColumnLength(1.0, m);
    cap.SetColumnWidth(0.5, m);
    cap.SetColumnArea(0.5, units::Pow(m, 2));
    cap.SetPileCapLength(3.0, m);
    cap.SetPileCapWidth(5.0, m);
    cap.SetPileCapDepth(1.0, m);
    cap.SetBottomReinfClr(0.125, m);
    cap.SetTopReinfClr(0.0625, m);
    cap.SetPileDiameter(0.45, m);
    cap.SetEdgeDistance(0.3, m);
    cap.ClearPiles();
    cap.AddPileRow(2, 2.0 * m, 1.0 * m, false);
    cap.AddPileRow(1, 1.0 * m, -2.0 * m, false);
}

TLoadCaseResult AnalyseCase(const TPileFoundation& cap, double pKn, double mxxKnM, double myyKnM)
{
    const TCapDesign design(cap);
    EXPECT_EQ(design.problem, "");
    return Analyse(design, {"case", pKn, mxxKnM, myyKnM});
}

// ---- Reactions ----

// Every pile in uplift: the largest reaction is the least uplift, not zero.
TEST(Checks, ReportsTheTrueExtremesWhenEveryPileIsInUplift)
{
    TPileFoundation cap;
    SetOneSidedCap(cap);
    // P = -718 + 418 = -300 kN, -100 kN a pile; Mxx = 300 kN m adds 300 y / 6.
    const TLoadCaseResult r = AnalyseCase(cap, -718, 300, 0);
    ASSERT_TRUE(r.reactionsComputed);
    EXPECT_NEAR(r.maxReactionKn, -50.0, 1e-9);
    EXPECT_NEAR(r.minReactionKn, -200.0, 1e-9);
}

// ---- Flexure ----

// Each driver looks past both faces of the column under both signs of its moment. On the
// one-sided cap the single pile past y = -0.25 has the longer lever: a check that looked only
// past y = +0.25 under the case's own sign was low by the amounts in the comments.
TEST(Checks, DesignsFlexureForBothFacesAndBothSignsOfTheMoment)
{
    TPileFoundation cap;
    SetOneSidedCap(cap);
    struct Case {
        const char* name;
        double pKn;
        double mxxKnM;
        TCheck check;
        double muKnM;
        double dM;
        double crackingSteelM2; // 1.2 Mcr governs every row
    };
    // 1.2 Mcr / 0.9 = 1.2 x 7.5 x 415173.38 Pa x 3 m x 1 m^2 / 6 / 0.9 = 2075.867 kN m, as
    // steel on d = 0.875: 5774.135 mm^2; on d = 0.9375: 5373.500 mm^2.
    const Case cases[] = {
        // 2400 kN, 800 kN a pile. Past +0.25: 2 x 800 x 0.75 = 1200; past -0.25:
        // 800 x 1.75 = 1400; less 212.625 (the +face alone gave 987.375).
        {"the far face", 1982, 0, TCheck::FlexureBotXX, 1187.375, 0.875, 5774.135e-6},
        // Mxx = +600 gives piles 1, 2 800 + 100 and pile 3 800 - 200; -600 gives 700 and 1000.
        // +600: 2 x 900 x 0.75 = 1350 and 600 x 1.75 = 1050; -600: 2 x 700 x 0.75 = 1050 and
        // 1000 x 1.75 = 1750. 1750 - 212.625 (+600 on the +face alone gave 1137.375).
        {"the reversed moment", 1982, 600, TCheck::FlexureBotXX, 1537.375, 0.875, 5774.135e-6},
        {"the reversed moment, typed negative", 1982, -600, TCheck::FlexureBotXX, 1537.375, 0.875,
         5774.135e-6},
        // 300 kN, 100 kN a pile; Mxx = 3000: +3000 gives 600, 600, -900 and -3000 gives -400,
        // -400, 1100. Uplift past -0.25: -900 x 1.75 = -1575; past +0.25: 2 x -400 x 0.75 = -600.
        // -1575 - 212.625 (-3000 on the +face without the weight gave -600).
        {"top steel", -118, 3000, TCheck::FlexureTopXX, -1787.625, 0.9375, 5373.500e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCheckResult check = AnalyseCase(cap, c.pKn, c.mxxKnM, 0).Check(c.check);
        ASSERT_TRUE(check.computed);
        EXPECT_NEAR(check.demand, c.muKnM, 1e-9);
        EXPECT_NEAR(check.depthM, c.dM, 1e-12);
        EXPECT_NEAR(check.widthM, 3.0, 1e-12);
        const double strengthM2 = StressBlockSteelM2(25, 420, 3.0, c.dM, std::fabs(c.muKnM) / 0.9);
        EXPECT_GE(check.strengthSteelM2, strengthM2 - 1e-12);
        EXPECT_LE(check.strengthSteelM2, strengthM2 + 0.5e-6);
        EXPECT_EQ(check.rule, TRule::CrackingMoment);
        EXPECT_NEAR(check.steelM2, c.crackingSteelM2, 0.5e-6);
        EXPECT_EQ(check.status, TStatus::Ok);
    }
}

// The cap and the soil over the overhang hang from the face: the top steel takes that hogging
// moment even with no pile in uplift, where it once designed for no moment. A bottom driver
// whose total is negative designs the top face.
TEST(Checks, DesignsTheTopFaceForTheHoggingWeightOfTheOverhang)
{
    TPileFoundation cap;
    SetDefaultDesign(cap);
    struct Case {
        const char* name;
        double pKn;
        TCheck check;
        double muKnM;
    };
    const Case cases[] = {
        // 0.5 x 4.5^2 x 10 x 65.5 over the X-X overhang; 0.5 x 4^2 x 10 x 65.5 over Y-Y.
        {"top X-X", 1000, TCheck::FlexureTopXX, -6631.875},
        {"top Y-Y", 1000, TCheck::FlexureTopYY, -5240.0},
        // P = -5000 + 6544: 386 kN a pile; 2 x 386 x 3 - 6631.875.
        {"bottom X-X with no sagging moment", -5000, TCheck::FlexureBotXX, -4315.875},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCheckResult check = AnalyseCase(cap, c.pKn, 0, 0).Check(c.check);
        EXPECT_NEAR(check.demand, c.muKnM, 1e-9);
        EXPECT_NEAR(check.depthM, 2.425, 1e-12);
        EXPECT_EQ(check.status, TStatus::Ok);
    }
}

// As,max = 0.75 rho_b b d, rho_b = 0.85 beta1 (f'c / fy) 87000 / (87000 + fy) in psi. On the
// default cap (b = 10 m, d = 2.35 m, fy = 60915.85 psi, f'c = 3625.94 psi, beta1 = 0.85):
// rho_b = 0.85 x 0.85 x (25 / 420) x 87000 / 147915.85 = 0.025295; As,max = 0.445823 m^2.
// phi Mn at As,max is about 321800 kN m. Mu = 2 x (P + 6544) / 4 x 3 - 6631.875.
TEST(Checks, LimitsTheStrengthSteelToThreeQuartersOfTheBalancedRatio)
{
    TPileFoundation cap;
    SetDefaultDesign(cap);
    struct Case {
        const char* name;
        double pKn;
        double muKnM;
        TStatus status;
        TSearchOutcome search;
    };
    const Case cases[] = {
        // Strength steel 0.413057 m^2, within As,max: strength governs.
        {"below the limit", 200000, 303184.125, TStatus::Ok, TSearchOutcome::Converged},
        // Strength steel 0.588039 m^2: found, but over As,max (the search once called it fine).
        {"over the limit", 260000, 393184.125, TStatus::Ng, TSearchOutcome::Converged},
        // Past phi Mn = 0.9 x 0.85 f'c b d^2 / 2 = 528089 kN m: no steel develops it.
        {"beyond the section", 1e6, 1503184.125, TStatus::Ng, TSearchOutcome::AtCeiling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCheckResult check = AnalyseCase(cap, c.pKn, 0, 0).Check(TCheck::FlexureBotXX);
        ASSERT_TRUE(check.computed);
        EXPECT_NEAR(check.demand, c.muKnM, 1e-6);
        EXPECT_NEAR(check.maxSteelM2, 0.4458228, 1e-6);
        EXPECT_EQ(check.status, c.status);
        EXPECT_EQ(check.search, c.search);
        if (c.status == TStatus::Ok) {
            EXPECT_EQ(check.reason, "");
            EXPECT_EQ(check.rule, TRule::Strength);
            continue;
        }
        EXPECT_EQ(check.reason,
                  "Mu exceeds the strength at 0.75 rho_b; deepen the cap or raise f'c");
    }

    // Below the limit the steel is the closed form, never below it: phi Mn reaches Mu.
    const TCheckResult ok = AnalyseCase(cap, 200000, 0, 0).Check(TCheck::FlexureBotXX);
    const double exactM2 = StressBlockSteelM2(25, 420, 10.0, 2.35, 303184.125 / 0.9);
    EXPECT_GE(ok.strengthSteelM2, exactM2 - 1e-12);
    EXPECT_LE(ok.strengthSteelM2, exactM2 + 0.5e-6);
    EXPECT_GE(ok.steelM2, exactM2 - 1e-12);
    EXPECT_LE(ok.steelM2, exactM2 + 0.5e-6);
    EXPECT_GE(ok.capacity, ok.demand - 1e-6);
    // 0.5 mm^2 develops at most 0.9 x 420 MPa x 2.35 m x 0.5 mm^2 = 0.45 kN m.
    EXPECT_LE(ok.capacity, ok.demand + 0.45);

    const TCheckResult over = AnalyseCase(cap, 260000, 0, 0).Check(TCheck::FlexureBotXX);
    const double overM2 = StressBlockSteelM2(25, 420, 10.0, 2.35, 393184.125 / 0.9);
    EXPECT_NEAR(over.strengthSteelM2, overM2, 0.5e-6);
    EXPECT_GT(over.strengthSteelM2, over.maxSteelM2);
}

// beta1 is 0.85 up to 4000 psi, 0.05 less per 1000 psi above, and not below 0.65: As,max of the
// default cap's bottom X-X section (b = 10 m, d = 2.35 m) for three concretes.
TEST(Checks, TakesBeta1FromTheConcreteStrength)
{
    struct Case {
        const char* name;
        double fcMpa;
        double asMaxM2;
    };
    const Case cases[] = {
        // 3625.94 psi: 0.85.
        {"up to 4000 psi", 25, 0.4458228},
        // 5076.32 psi: 0.85 - 0.05 x 1.07632 = 0.796184; 0.75 x 0.85 x 0.796184 x (35 / 420)
        // x 0.588172 x 23.5.
        {"between", 35, 0.5846349},
        // 8702.26 psi would give 0.6149: 0.65.
        {"past 8000 psi", 60, 0.8182159},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPileFoundation cap;
        SetDefaultDesign(cap);
        cap.SetConcreteStrength(c.fcMpa, units::MPa());
        const TCheckResult check = AnalyseCase(cap, 1000, 0, 0).Check(TCheck::FlexureBotXX);
        EXPECT_NEAR(check.maxSteelM2, c.asMaxM2, 1e-6);
    }
}

// ---- One-way shear ----

// Sections at d from the faces; a pile counts in full dp/2 or more beyond the section, not at
// all dp/2 or more inside it, and in between by a straight line (a centre on the section counts
// half). Upward shear is taken at face + dB and designed on dB; downward (net uplift) at
// face + dT and designed on dT. The overall depth D once put the pier's sections past its piles,
// leaving about 2 % of the shear.
TEST(Checks, SharesThePilesOfAOneWayShearSectionAtD)
{
    struct Case {
        const char* name;
        bool pier; // else the default cap
        double pKn;
        double mxxKnM;
        double myyKnM;
        TCheck check;
        double vuKn;
        bool fromTop;
        double widthM;
        double dM;
    };
    const double pierR2000 = 4 * 2000.0 - kPierWeightsKn;
    const double pierRMinus100 = 4 * -100.0 - kPierWeightsKn;
    const Case cases[] = {
        // 2000 kN a pile. The piles stand on y = 1.5: 2 x 0.5 x 2000 less 37.8 x 4.5 x
        // (1.95 - 1.5) = 76.545 on each side. Equal sides are upward: dB (once a tie took dT;
        // D gave 51.03).
        {"pier, centres on the section", true, pierR2000, 0, 0, TCheck::ShearX, 1923.455, false,
         4.5, 1.05},
        // x = 1.8 lies 0.15 inside x = 1.95: (0.225 - 0.15) / 0.45 = 1/6 of each pile;
        // 2 x 2000 / 6 less 37.8 x 3.9 x (2.25 - 1.95) = 44.226.
        {"pier, a sixth of each pile", true, pierR2000, 0, 0, TCheck::ShearY, 622.440667, false,
         3.9, 1.05},
        // -100 kN a pile, Mxx = +-3600 adds +-3600 x 1.5 / 9 = +-600: 500 and -700 by side.
        // Upward at y = 1.5: 2 x 0.5 x 500 - 76.545 = 423.455. Downward at y = 1.575, 0.075
        // inside the piles: share (0.225 - 0.075) / 0.45 = 1/3; 2 x (1/3) x -700 less
        // 37.8 x 4.5 x 0.375 = 63.7875: -530.454, designed on dT.
        {"pier, net uplift", true, pierRMinus100, 3600, 0, TCheck::ShearX, 530.454167, true, 4.5,
         1.125},
        {"pier, net uplift, moment typed negative", true, pierRMinus100, -3600, 0, TCheck::ShearX,
         530.454167, true, 4.5, 1.125},
        // Default cap, 11636 kN a pile: y = 3.5 lies 0.65 past y = 2.85, in full; 2 x 11636
        // less 65.5 x 10 x 2.15 = 1408.25.
        {"default, whole piles", false, 40000, 0, 0, TCheck::ShearX, 21863.75, false, 10.0, 2.35},
        // x = 3.5 lies 0.15 past x = 3.35: (0.15 + 0.225) / 0.45 = 5/6; 2 x (5/6) x 11636 less
        // 65.5 x 10 x 1.65 = 1080.75.
        {"default, five sixths", false, 40000, 0, 0, TCheck::ShearY, 18312.583333, false, 10.0,
         2.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPileFoundation cap;
        if (c.pier) {
            SetPierCap(cap);
        } else {
            SetDefaultDesign(cap);
        }
        const double fcMpa = c.pier ? 28 : 25;
        const TCheckResult check = AnalyseCase(cap, c.pKn, c.mxxKnM, c.myyKnM).Check(c.check);
        ASSERT_TRUE(check.computed);
        EXPECT_NEAR(check.demand, c.vuKn, 1e-5);
        EXPECT_EQ(check.fromTop, c.fromTop);
        EXPECT_NEAR(check.widthM, c.widthM, 1e-12);
        EXPECT_NEAR(check.depthM, c.dM, 1e-12);
        const double vcKn = 2 * RootFcPa(fcMpa) * c.widthM * c.dM / 1e3;
        EXPECT_NEAR(check.capacity, 0.85 * vcKn, 1e-6 * vcKn);
        const double vsKn = std::max(0.0, c.vuKn / 0.85 - vcKn);
        EXPECT_NEAR(check.vsKn, vsKn, 1e-6 * vcKn);
        // 0.1 mm^2: the psi of the units library against the exact one.
        EXPECT_NEAR(check.steelM2, vsKn * 1e3 * 0.3 / (420e6 * c.dM), 1e-7);
        EXPECT_EQ(check.rule, vsKn > 0 ? TRule::Strength : TRule::NoneNeeded);
        EXPECT_EQ(check.status, TStatus::Ok);
    }
}

// Vs may not pass 8 sqrt(f'c) b d (8.16.6.3.9). Pier shear X on the piles at y = 1.5:
// Vu = R - 76.545; Vc = 2 x 439378.20 Pa x 4.5 x 1.05 = 4152.124 kN; the limit
// 8 x 439378.20 x 4.5 x 1.05 = 16608.496 kN.
TEST(Checks, LimitsTheStirrupsOfOneWayShear)
{
    TPileFoundation cap;
    SetPierCap(cap);
    struct Case {
        const char* name;
        double rKn; // a pile
        double vuKn;
        TStatus status;
    };
    const Case cases[] = {
        // Vs = 15923.455 / 0.85 - 4152.124 = 14581.352: Av = 14581.352 kN x 0.3 / (420 MPa x
        // 1.05) = 9919.287 mm^2.
        {"within the limit", 16000, 15923.455, TStatus::Ok},
        // Vs = 19923.455 / 0.85 - 4152.124 = 19287.235.
        {"past the limit", 20000, 19923.455, TStatus::Ng},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCheckResult check =
            AnalyseCase(cap, 4 * c.rKn - kPierWeightsKn, 0, 0).Check(TCheck::ShearX);
        EXPECT_NEAR(check.demand, c.vuKn, 1e-6);
        EXPECT_EQ(check.status, c.status);
        if (c.status == TStatus::Ok) {
            EXPECT_NEAR(check.vsKn, 14581.352, 0.01);
            EXPECT_NEAR(check.steelM2, 9919.287e-6, 1e-8);
            EXPECT_EQ(check.reason, "");
        } else {
            EXPECT_EQ(check.reason,
                      "Vs exceeds 8 sqrt(f'c) b d (8.16.6.3.9); deepen the cap or raise f'c");
        }
    }
}

// ---- Punching around the column ----

// The default cap with its piles moved to (+-2.275, +-1.775), 0.1 m past the punching rectangle
// both ways: c1 = 1 + 2.35 / 2 = 2.175, c2 = 0.5 + 1.175 = 1.675, bo = 4 x 3.85 = 15.4 m,
// Ain = 14.5725 m^2. Near the corner a pile centre lies sqrt(0.1^2 + 0.1^2) = 0.141421 m out:
// share (0.141421 + 0.225) / 0.45 = 0.814270. Weight outside: 65.5 x (100 - 14.5725) =
// 5595.501 kN. betaC = 2: Vc = (0.8 + 4 / 2) sqrt(f'c) bo d = 2.8 x 415173.38 Pa x 15.4 x 2.35
// = 42070.349 kN; 2 sqrt(f'c) bo d = 30050.249 kN; 6 sqrt(f'c) bo d = 90150.747 kN.
TEST(Checks, DesignsPunchingAroundTheColumnAtHalfD)
{
    TPileFoundation cap;
    SetDefaultDesign(cap);
    cap.ClearPiles();
    cap.AddPileRow(2, 4.55 * units::m(), 1.775 * units::m(), true);
    struct Case {
        const char* name;
        double pKn;
        double vuKn; // 4 x 0.814270 x (P + 6544) / 4 - 5595.501
        TRule rule;
        double capacityKn;
        double vsKn;
        TStatus status;
    };
    const Case cases[] = {
        // 18845.3 kN of Vu / phi is within 2.8 sqrt(f'c) bo d: no stirrups.
        {"concrete", 20000, 16018.473, TRule::NoneNeeded, 0.85 * 42070.349, 0, TStatus::Ok},
        // 57163.836 kN of Vu / phi passes 2.8 (not 4) sqrt(f'c) bo d: the concrete keeps
        // 2 sqrt(f'c) bo d and Vs = 57163.836 - 30050.249 = 27113.587 kN.
        {"stirrups", 60000, 48589.260, TRule::Strength, 0.85 * 30050.249, 27113.587, TStatus::Ok},
        // 114641.696 kN passes 6 sqrt(f'c) bo d.
        {"past the limit", 120000, 97445.441, TRule::Strength, 0.85 * 30050.249, 84591.447,
         TStatus::Ng},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The moments do not enter: punching takes P alone.
        const TCheckResult check = AnalyseCase(cap, c.pKn, 5000, -3000).Check(TCheck::Punching);
        ASSERT_TRUE(check.computed);
        EXPECT_NEAR(check.demand, c.vuKn, 1e-3);
        EXPECT_NEAR(check.widthM, 15.4, 1e-12);
        EXPECT_NEAR(check.depthM, 2.35, 1e-12);
        EXPECT_NEAR(check.capacity, c.capacityKn, 0.05);
        EXPECT_EQ(check.rule, c.rule);
        EXPECT_EQ(check.status, c.status);
        if (c.status == TStatus::Ng) {
            EXPECT_EQ(check.reason, "Vu/phi exceeds 6 sqrt(f'c) bo d (8.16.6.6.3); deepen the cap "
                                    "or raise f'c");
            continue;
        }
        EXPECT_EQ(check.reason, "");
        EXPECT_NEAR(check.vsKn, c.vsKn, 0.05);
        // Av = Vs s / (fy d): 27113.587 kN x 0.3 / (420 MPa x 2.35) = 8241.212 mm^2.
        EXPECT_NEAR(check.steelM2, c.vsKn * 1e3 * 0.3 / (420e6 * 2.35), 1e-7);
    }
}

// betaC is the long side over the short of the equivalent column, either way round; a square
// column's 0.8 + 4 / 1 is held to 4.
TEST(Checks, TakesBetaCFromTheEquivalentColumn)
{
    struct Case {
        const char* name;
        double lengthM;
        double widthM;
        double betaC;
    };
    const Case cases[] = {
        {"default, 2 m along x", 2.0, 1.0, 2.0},
        {"turned, 2 m along y", 1.0, 2.0, 2.0},
        {"square", 1.5, 1.5, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPileFoundation cap;
        SetDefaultDesign(cap);
        cap.SetColumnLength(c.lengthM, units::m());
        cap.SetColumnWidth(c.widthM, units::m());
        cap.SetColumnArea(c.lengthM * c.widthM, units::Pow(units::m(), 2));
        const TCapDesign design(cap);
        EXPECT_NEAR(design.betaC, c.betaC, 1e-12);
        EXPECT_NEAR(design.rootFcPa, RootFcPa(25), 1e-6 * RootFcPa(25));
    }

    // The square column: c1 = c2 = 0.75 + 1.175 = 1.925, bo = 15.4 m; the concrete carries
    // 4 sqrt(f'c) bo d = 60100.498 kN. P = 1000 asks for far less.
    TPileFoundation cap;
    SetDefaultDesign(cap);
    cap.SetColumnLength(1.5, units::m());
    cap.SetColumnWidth(1.5, units::m());
    cap.SetColumnArea(2.25, units::Pow(units::m(), 2));
    const TCheckResult check = AnalyseCase(cap, 1000, 0, 0).Check(TCheck::Punching);
    EXPECT_EQ(check.rule, TRule::NoneNeeded);
    EXPECT_NEAR(check.widthM, 15.4, 1e-12);
    EXPECT_NEAR(check.capacity, 0.85 * 60100.498, 0.05);
}

// ---- Punching around a pile ----

// Each pile in compression is a square of side a = 0.45 sqrt(pi) / 2 = 0.398802 m; its critical
// square of side a + dB = 2.748802 m spans 3.5 -+ 1.374401 m about a default pile. Clipped by a
// cap edge, a side beyond it drops out and the sides across it count to the edge.
// phi Vc = 0.85 x 4 x 415173.38 Pa x bo x 2.35 m.
TEST(Checks, ChecksPunchingAroundThePileThatGoverns)
{
    struct Case {
        const char* name;
        double widthM;   // of the cap, along y
        bool outerPiles; // four more piles at (+-3.5, +-6), numbers 5 to 8
        double pKn;
        double mxxKnM;
        double myyKnM;
        int pile;
        double vuKn;
        double boM;
        TStatus status;
    };
    // 2.748802 + 2 x (4 - 2.125599): the side at y = 4.874401 lies beyond y = 4.
    const double clippedBoM = 6.497604;
    const Case cases[] = {
        // (1000 + 6544) / 4 on every pile, the whole square inside: 4 x 2.748802. A four-way
        // tie: pile 1.
        {"whole square, tie", 10, false, 1000, 0, 0, 1, 1886.0, 10.995208, TStatus::Ok},
        // W = 8 m: 5000 + 234 kN of weights. Myy = 4000 lifts piles 3 and 4 to 1558.5 +
        // 4000 x 3.5 / 49 = 1844.214: the lower number wins the tie.
        {"clipped square, tie", 8, false, 1000, 0, 4000, 3, 1844.214286, clippedBoM, TStatus::Ok},
        // Pile 7 at (3.5, 6) carries the most, 779.25 + 4000 x 6 / 193 + 4000 x 3.5 / 98 =
        // 1046.459, but its square (y from 4.626) lies wholly beyond the cap: skipped. Pile 3:
        // 779.25 + 4000 x 3.5 / 193 + 142.857 = 994.646.
        {"a pile beyond the cap", 8, true, 1000, 4000, 4000, 3, 994.646003, clippedBoM,
         TStatus::Ok},
        // (90000 + 5234) / 4 = 23808.5 kN on 21554.082 kN: ratio 1.1046.
        {"past the capacity", 8, false, 90000, 0, 0, 1, 23808.5, clippedBoM, TStatus::Ng},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPileFoundation cap;
        SetDefaultDesign(cap);
        cap.SetPileCapWidth(c.widthM, units::m());
        if (c.outerPiles) {
            cap.AddPileRow(2, 7 * units::m(), 6 * units::m(), true);
        }
        const TCheckResult check =
            AnalyseCase(cap, c.pKn, c.mxxKnM, c.myyKnM).Check(TCheck::PilePunching);
        ASSERT_TRUE(check.computed);
        EXPECT_EQ(check.pile, c.pile);
        EXPECT_NEAR(check.demand, c.vuKn, 1e-5);
        EXPECT_NEAR(check.widthM, c.boM, 1e-6);
        EXPECT_NEAR(check.depthM, 2.35, 1e-12);
        const double capacityKn = 0.85 * 4 * RootFcPa(25) * c.boM * 2.35 / 1e3;
        EXPECT_NEAR(check.capacity, capacityKn, 1e-5 * capacityKn);
        EXPECT_NEAR(check.ratio, c.vuKn / capacityKn, 1e-6);
        EXPECT_EQ(check.status, c.status);
    }

    // Every pile in uplift: none can punch.
    TPileFoundation cap;
    SetDefaultDesign(cap);
    const TCheckResult none = AnalyseCase(cap, -20000, 0, 0).Check(TCheck::PilePunching);
    EXPECT_EQ(none.pile, 0);
    EXPECT_EQ(none.ratio, 0.0);
}

// ---- Pile positions ----

// On a 10 m x 8 m cap with 0.5 m piles and a 0.5 m edge distance; every comparison strict.
TEST(Checks, WarnsOfPilesOutsideNearAnEdgeOrTooClose)
{
    const units::Length m = units::m();
    TPileFoundation cap;
    SetDefaultDesign(cap);
    cap.SetPileCapWidth(8, m);
    cap.SetPileDiameter(0.5, m);
    cap.SetEdgeDistance(0.5, m);
    cap.ClearPiles();
    // 1 to 4 at (+-3.5, +-3.5): 0.5 m from the y edges, not nearer.
    cap.AddPileRow(2, 7 * m, 3.5 * m, true);
    // 5, 6 at (+-4.625, 0): 0.375 m from the x edges.
    cap.AddPileRow(2, 9.25 * m, 0 * m, false);
    // 7, 8 at (+-5.25, -1): past x = +-5.
    cap.AddPileRow(2, 10.5 * m, -1 * m, false);
    // 9 at (0, 4), on the edge: inside, and nearer than 0.5 m.
    cap.AddPileRow(1, 1 * m, 4 * m, false);
    // 10 at (0, 4.25): outside, and 0.25 m from pile 9.
    cap.AddPileRow(1, 1 * m, 4.25 * m, false);
    // 11, 12 at (+-0.25, -2): exactly one diameter apart.
    cap.AddPileRow(2, 0.5 * m, -2 * m, false);
    // 13, 14 at (+-0.1875, 2): 0.375 m apart.
    cap.AddPileRow(2, 0.375 * m, 2 * m, false);

    const TCapDesign design(cap);
    EXPECT_EQ(design.problem, "");
    EXPECT_NEAR(design.edgeDistanceM, 0.5, 1e-12);
    EXPECT_EQ(design.pilesOutsideCap, (std::vector<int>{7, 8, 10}));
    EXPECT_EQ(design.pilesNearEdge, (std::vector<int>{5, 6, 9}));
    EXPECT_EQ(design.pilesTooClose, (std::vector<std::pair<int, int>>{{9, 10}, {13, 14}}));

    // The default piles stand 1.5 m from the edges, 7 m apart.
    SetDefaultDesign(cap);
    const TCapDesign plain(cap);
    EXPECT_TRUE(plain.pilesOutsideCap.empty());
    EXPECT_TRUE(plain.pilesNearEdge.empty());
    EXPECT_TRUE(plain.pilesTooClose.empty());
}

} // namespace
