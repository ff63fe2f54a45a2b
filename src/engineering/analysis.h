#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engineering/aashto16beam.h"
#include "engineering/pilefoundation.h"
#include "engineering/solver.h"

// One column load case, in the core's units: P in kN (compression positive), Mxx about the X-X
// axis and Myy about the Y-Y axis in kN m.
struct TLoadCase {
    std::string name;
    double axialKn = 0.0;
    double mxxKnM = 0.0;
    double myyKnM = 0.0;
};

// One pile of the layout: its number (1, 2, ... in layout order) and its centre in metres from
// the cap centre.
struct TPile {
    int number = 0;
    double xM = 0.0;
    double yM = 0.0;
};

// The seven design checks of a load case, in the order of the report's columns.
enum class TCheck {
    FlexureTopXX, // top steel for -|Mxx|, section at the column face y = bY
    FlexureTopYY, // top steel for -|Myy|, section at x = bX
    FlexureBotXX, // bottom steel for +|Mxx|
    FlexureBotYY, // bottom steel for +|Myy|
    ShearX,       // one-way shear at y = +-sY under |Mxx|
    ShearY,       // one-way shear at x = +-sX under |Myy|
    Punching,     // two-way shear around the column under P alone
    PilePunching, // two-way shear around the governing pile in compression
};
constexpr std::size_t kCheckCount = 8;

// The rule that fixed the steel of a check.
enum class TRule {
    Strength,       // phi Mn = Mu, or Vs = Vu / phi - Vc
    CrackingMoment, // 1.2 Mcr
    Minimum,        // shrinkage and temperature steel
    NoneNeeded,     // the concrete alone carries the shear
};

// "strength", "1.2Mcr", "minimum", "none needed": the rule as reports and scripts name it.
const char* RuleName(TRule rule);

enum class TStatus { Ok, Ng };

// |demand| / strength, the measure of every check: above 1 fails; a demand on no strength at all
// is infinitely over.
double DemandRatio(double demand, double strength);

// One extreme reaction against its service capacity (kN, magnitudes): the largest compression
// or the largest uplift, 0 when there is none.
struct TPileCheck {
    double demandKn = 0.0;
    double capacityKn = 0.0;
    double ratio = 0.0;
    TStatus status = TStatus::Ok;
};

// One check of one load case: what it asks of the section, what the section gives and the steel
// that does it. Forces in kN, moments in kN m, lengths in m, areas in m^2.
struct TCheckResult {
    TCheck check = TCheck::FlexureTopXX;
    bool computed = false; // false: the pile group cannot carry the case; `reason` says why
    double demand = 0.0;   // Mu (signed: + bottom steel, - top steel) or Vu (>= 0)
    double widthM = 0.0;   // b, or bo for punching
    double depthM = 0.0;   // effective depth d
    double capacity = 0.0; // phi Mn at the answer, or phi Vc
    double vsKn = 0.0;     // shear: the steel's share Vs, never negative
    double steelM2 = 0.0;  // As, or Av within one stirrup spacing
    double spacingM = 0.0; // stirrup spacing (shear)
    bool fromTop = false;  // one-way shear: d measured to the top steel
    TRule rule = TRule::Strength;
    TSearchOutcome search = TSearchOutcome::Converged; // of the flexural strength search
    TStatus status = TStatus::Ng;
    // Flexure: As,max = 0.75 rho_b b d (8.16.3.1.1), and the steel strength alone asks for.
    double maxSteelM2 = 0.0;
    double strengthSteelM2 = 0.0;
    // What the demand is measured against, and the ratio |demand| / strength: > 1 exactly when
    // the check fails. Flexure: phi Mn at the steel provided, at most 0.75 rho_b b d. One-way
    // shear: phi (Vc + 8 sqrt(f'c) b d), the most stirrups may give. Punching: phi 6 sqrt(f'c)
    // bo d, the most the section may carry with stirrups. Pile punching: phi Vc.
    double strength = 0.0;
    double ratio = 0.0;
    // Pile punching: the governing pile's number (0 when no pile in compression can punch).
    int pile = 0;
    // For a person when status is Ng: "Mu exceeds the strength at 0.75 rho_b; deepen the cap or
    // raise f'c", or why the check could not be computed.
    std::string reason;
    std::string_view article; // the code article the check applies
};

struct TCapDesign;

// Everything one load case does to one design.
struct TLoadCaseResult {
    TLoadCase loadCase;
    // The piles of the design (shared by every case of it) and the reaction of each, in kN,
    // positive in compression, in layout order; empty when `reactionsComputed` is false.
    std::shared_ptr<const std::vector<TPile>> piles;
    std::vector<double> reactionsKn;
    bool reactionsComputed = false;
    std::string reactionsError; // why not: "cannot resist Mxx: all piles lie on one line"
    double maxReactionKn = 0.0;
    double minReactionKn = 0.0;
    TPileCheck compression; // max(largest reaction, 0) against the service compression capacity
    TPileCheck uplift;      // max(-smallest reaction, 0) against the service tension capacity
    // The extremes against the service capacities: compression and tension (typed positive).
    TStatus capacityStatus = TStatus::Ng;
    std::string capacityReason;
    std::array<TCheckResult, kCheckCount> checks;

    const TCheckResult& Check(TCheck check) const
    {
        return checks[static_cast<std::size_t>(check)];
    }
};

// A design read once: the pile group, the weights, the critical sections and the sections' own
// constants, all in plain numbers of the core's units (m, kN, kN/m^3; SI base units where a
// name says N or Pa). Built from a cap; copies what it needs, so it outlives changes to the cap.
// Read-only once built.
struct TCapDesign {
    explicit TCapDesign(const TPileFoundation& cap);
    // The same cap on piles elsewhere: `pilesM` (metres, in the cap's pile order) in place of the
    // cap's own, as for the piles as built.
    TCapDesign(const TPileFoundation& cap, const std::vector<datatype::GPoint<double>>& pilesM);

    // Why no load case can be designed ("No piles: ..."), or empty.
    std::string problem;
    std::shared_ptr<const std::vector<TPile>> piles;
    std::vector<datatype::GPoint<double>> points; // the same centres, for the reaction passes
    TPileGroupSums sums;
    TCriticalSections sections;
    double capWidthM = 0.0;
    double capLengthM = 0.0;
    double capDepthM = 0.0;
    double pileDiameterM = 0.0;
    double edgeDistanceM = 0.0;
    // The inputs as committed, for the report's echo.
    double concreteStrengthMpa = 0.0;
    double rebarYieldMpa = 0.0;
    double columnWidthM = 0.0;  // along y
    double columnLengthM = 0.0; // along x
    double columnAreaM2 = 0.0;
    double topClearanceM = 0.0; // to the centre of the top steel
    double bottomClearanceM = 0.0;
    double ultimateCompressionKn = 0.0;
    double ultimateTensionKn = 0.0;
    double concreteDensity = 0.0; // kN/m^3
    double soilDepthM = 0.0;
    double soilDensity = 0.0; // kN/m^3
    double capWeightKn = 0.0;
    double soilWeightKn = 0.0;
    double depthBottomM = 0.0; // effective depth to the bottom steel
    double depthTopM = 0.0;    // to the top steel
    double serviceCompressionKn = 0.0;
    double serviceTensionKn = 0.0; // typed positive
    double fyPa = 0.0;
    double stirrupSpacingM = 0.0;
    double phiShear = 1.0;
    // Flexure about X-X is carried by a section L wide, about Y-Y by one W wide; each has a
    // bottom and a top face. Moments in kN m, areas in m^2 (the sections work in SI units).
    AASHTO16::TFlexureFace bottomXX, topXX, bottomYY, topYY;
    // The concrete's share of one-way shear in N: section L wide (shear X) or W wide (shear Y),
    // d to the bottom or the top steel; and of punching on bo.
    double vcShearXBottomN = 0.0, vcShearXTopN = 0.0;
    double vcShearYBottomN = 0.0, vcShearYTopN = 0.0;
    double vcPunchingN = 0.0;
    // sqrt(f'c) with f'c in psi, as a stress in Pa: the code's shear limits are multiples of
    // sqrt(f'c) b d.
    double rootFcPa = 0.0;
    // The long side over the short side of the equivalent column, for punching (8.16.6.6.2).
    double betaC = 1.0;

    // What each pile contributes at each critical section, by layout order, fixed by the design
    // alone. Flexure: the lever arm beyond the face on the + and the - side (0 for a pile not
    // beyond it), about X-X (y) and Y-Y (x). One-way shear: the share of the reaction that
    // crosses the section on the + and the - side at d to the bottom and to the top steel.
    // Punching: the share outside the punching rectangle. Pile punching: bo and phi Vc of each
    // pile's critical square (0 for a pile that cannot punch).
    std::array<std::vector<double>, 2> leverXX, leverYY;
    std::array<std::array<std::vector<double>, 2>, 2> shareX, shareY; // [side][bottom, top]
    std::vector<double> punchingShare;
    std::vector<double> pilePerimeterM;
    std::vector<double> pilePhiVcKn;

    // Pile positions a designer must look at; the design runs all the same. Pile numbers.
    std::vector<int> pilesOutsideCap;               // centre outside the cap
    std::vector<int> pilesNearEdge;                 // inside, nearer an edge than edgeDistanceM
    std::vector<std::pair<int, int>> pilesTooClose; // centres closer than the pile diameter
};

// One load case of one design: every number the report, the plan and their successors print.
// Pure: the same design and case give the same result, and nothing is kept between calls. A
// case the pile group cannot carry comes back with `reactionsComputed` false and each check
// that needs the missing moment not computed, each with its reason; it never throws for that.
// Call only for a design whose Problem() is empty.
TLoadCaseResult Analyse(const TCapDesign& design, const TLoadCase& loadCase);
