#include "engineering/analysis.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "units/unitclasses.h"

namespace {

using AASHTO16::TFlexureFace;

// The code articles each check applies (AASHTO Standard Specifications, 16th edition).
constexpr std::string_view kArticleFlexure = "8.16.3.2";
constexpr std::string_view kArticleCracking = "8.17.1.1";
constexpr std::string_view kArticleMinimum = "8.20.1";
constexpr std::string_view kArticleOneWayShear = "8.16.6.2.1";
constexpr std::string_view kArticleStirrupLimit = "8.16.6.3.9";
constexpr std::string_view kArticlePunching = "8.16.6.6.2";
constexpr std::string_view kArticlePunchingLimit = "8.16.6.6.3";
constexpr std::string_view kArticleOverReinforced = "8.16.3.1.1";

constexpr const char* kFlexureNg =
    "Mu exceeds the strength at 0.75 rho_b; deepen the cap or raise f'c";
constexpr const char* kShearNg =
    "Vs exceeds 8 sqrt(f'c) b d (8.16.6.3.9); deepen the cap or raise f'c";
constexpr const char* kPunchingNg =
    "Vu/phi exceeds 6 sqrt(f'c) bo d (8.16.6.6.3); deepen the cap or raise f'c";

// A section of the cap, as the cap's data fix it, always in SI units: the design's numbers are
// metres, kilonewtons and square metres whatever units the cap's own sections use.
AASHTO16::TAASHTO16Beam SectionOf(const TPileFoundation& cap, bool parallelToY)
{
    AASHTO16::TAASHTO16Beam section(false);
    section.SetSection(false, parallelToY ? cap.GetPileCapWidth() : cap.GetPileCapLength(),
                       cap.GetPileCapDepth(), cap.GetTopReinfClr(), cap.GetBottomReinfClr(),
                       cap.GetRebarYieldStrength(), cap.GetConcreteStrength());
    return section;
}

// A whole number for a message. A double has up to 309 digits before its point; the buffer
// holds them all, and a number that would not fit is written in no digits rather than past it.
std::string Fixed(double value)
{
    char text[400];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 0);
    return std::string(text, error == std::errc() ? static_cast<std::size_t>(end - text) : 0u);
}

// The share of a pile's reaction that crosses a critical section, by the distance of its centre
// beyond the section (negative inside): whole from dp / 2 beyond, none from dp / 2 inside, and
// in proportion between (8.16.6.6.1 for footings on piles).
double PileShare(double beyondM, double diameterM)
{
    if (!(diameterM > 0.0)) {
        return beyondM > 0.0 ? 1.0 : (beyondM < 0.0 ? 0.0 : 0.5);
    }
    return std::clamp(beyondM / diameterM + 0.5, 0.0, 1.0);
}

// The signed distance from a point to the boundary of the rectangle |x| <= c1, |y| <= c2:
// Euclidean, positive outside (to the nearest corner beyond both sides), negative inside.
double DistanceOutside(double x, double y, double c1, double c2)
{
    const double dx = std::fabs(x) - c1;
    const double dy = std::fabs(y) - c2;
    if (dx <= 0.0 && dy <= 0.0) {
        return std::max(dx, dy);
    }
    const double ox = std::max(dx, 0.0);
    const double oy = std::max(dy, 0.0);
    return std::sqrt(ox * ox + oy * oy);
}

// The length inside [-half, half] of the segment of half length h centred on c. Measured from
// the centre, so that a segment no edge cuts is exactly 2h long wherever it lies.
double Overlap(double c, double h, double half)
{
    return std::max(0.0, std::min(h, half - c) + std::min(h, half + c));
}

// The part of a pile's critical square (centre x, y, half side h) that lies inside the cap
// (|x| <= L/2, |y| <= W/2): the sides strictly inside it, each for its length inside.
double ClippedPerimeter(double x, double y, double h, double halfL, double halfW)
{
    double bo = 0.0;
    for (const double side : {y - h, y + h}) {
        if (std::fabs(side) < halfW) {
            bo += Overlap(x, h, halfL);
        }
    }
    for (const double side : {x - h, x + h}) {
        if (std::fabs(side) < halfL) {
            bo += Overlap(y, h, halfW);
        }
    }
    return bo;
}

TRule RuleOf(int governs)
{
    switch (governs) {
    case TFlexureResult::kShrinkageAndTemperature: return TRule::Minimum;
    case TFlexureResult::kCrackingMoment: return TRule::CrackingMoment;
    default: return TRule::Strength;
    }
}

std::string_view FlexureArticle(TRule rule)
{
    switch (rule) {
    case TRule::Minimum: return kArticleMinimum;
    case TRule::CrackingMoment: return kArticleCracking;
    default: return kArticleFlexure;
    }
}

} // namespace

void TPileFoundation::BuildSection(AASHTO16::TAASHTO16Beam& section, bool parallelToY) const
{
    section.SetSection(usUnits, (parallelToY ? pileCapWidth : pileCapLength) * lengthUnit,
                       pileCapDepth * lengthUnit, topReinfClr * lengthUnit,
                       bottomReinfClr * lengthUnit, rebarYieldStrength * stressUnit,
                       concreteStrength * stressUnit);
}

void TPileFoundation::BuildPunchingSection(AASHTO16::TAASHTO16Beam& section) const
{
    BuildSection(section, false);
}

TCapDesign::TCapDesign(const TPileFoundation& cap) : TCapDesign(cap, cap.GetPilesIn(units::m()))
{
}

TCapDesign::TCapDesign(const TPileFoundation& cap,
                       const std::vector<datatype::GPoint<double>>& pilesM)
{
    const units::Length m = units::m();
    const units::Force kN = units::kN();
    const units::Physical kNPerM3 = units::kN() * units::Pow(units::m(), -3);

    auto pileList = std::make_shared<std::vector<TPile>>();
    points = pilesM;
    pileList->reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        pileList->push_back({static_cast<int>(i) + 1, points[i].x, points[i].y});
    }
    piles = std::move(pileList);
    sums = SumsOfPileGroup(points.data(), points.size());
    sections = cap.GetCriticalSections();

    capWidthM = units::ValueIn(cap.GetPileCapWidth(), m);
    capLengthM = units::ValueIn(cap.GetPileCapLength(), m);
    capDepthM = units::ValueIn(cap.GetPileCapDepth(), m);
    pileDiameterM = units::ValueIn(cap.GetPileDiameter(), m);
    edgeDistanceM = units::ValueIn(cap.GetEdgeDistance(), m);
    concreteStrengthMpa = units::ValueIn(cap.GetConcreteStrength(), units::MPa());
    rebarYieldMpa = units::ValueIn(cap.GetRebarYieldStrength(), units::MPa());
    columnWidthM = units::ValueIn(cap.GetColumnWidth(), m);
    columnLengthM = units::ValueIn(cap.GetColumnLength(), m);
    columnAreaM2 = units::ValueIn(cap.GetColumnArea(), units::Pow(m, 2));
    topClearanceM = units::ValueIn(cap.GetTopReinfClr(), m);
    bottomClearanceM = units::ValueIn(cap.GetBottomReinfClr(), m);
    ultimateCompressionKn = units::ValueIn(cap.GetCapacity().ultimateCompression, kN);
    ultimateTensionKn = units::ValueIn(cap.GetCapacity().ultimateTension, kN);
    concreteDensity = units::ValueIn(cap.GetConcreteDensity(), kNPerM3);
    soilDepthM = units::ValueIn(cap.GetSoilDepth(), m);
    soilDensity = units::ValueIn(cap.GetSoilDensity(), kNPerM3);
    capWeightKn = units::ValueIn(cap.GetCapWeight(), kN);
    soilWeightKn = units::ValueIn(cap.GetSoilWeight(), kN);
    depthBottomM = units::ValueIn(cap.GetPileCapDepth() - cap.GetBottomReinfClr(), m);
    depthTopM = units::ValueIn(cap.GetPileCapDepth() - cap.GetTopReinfClr(), m);
    serviceCompressionKn = units::ValueIn(cap.GetCapacity().serviceCompression, kN);
    serviceTensionKn = units::ValueIn(cap.GetCapacity().serviceTension, kN);
    stirrupSpacingM = units::ValueIn(AASHTO16::TAASHTO16Beam::StirrupSpacing(), m);
    phiShear = AASHTO16::TAASHTO16Beam::PhiShear(1);
    const double le = sections.equivalentLengthM;
    const double we = sections.equivalentWidthM;
    betaC = le > we ? le / we : we / le;

    // Pile positions, compared strictly: a centre on the edge is inside the cap, one exactly
    // the edge distance from an edge is far enough, two exactly a diameter apart do not touch.
    const double halfL = 0.5 * capLengthM;
    const double halfW = 0.5 * capWidthM;
    for (const TPile& pile : *piles) {
        const double ax = std::fabs(pile.xM);
        const double ay = std::fabs(pile.yM);
        if (ax > halfL || ay > halfW) {
            pilesOutsideCap.push_back(pile.number);
        } else if (halfL - ax < edgeDistanceM || halfW - ay < edgeDistanceM) {
            pilesNearEdge.push_back(pile.number);
        }
    }
    // Sorted along x, a pair closer than dp lies within dp in x: each pile looks only that far.
    std::vector<std::size_t> byX(points.size());
    for (std::size_t i = 0; i < byX.size(); ++i) {
        byX[i] = i;
    }
    std::sort(byX.begin(), byX.end(),
              [this](std::size_t a, std::size_t b) { return points[a].x < points[b].x; });
    for (std::size_t i = 0; i < byX.size(); ++i) {
        for (std::size_t j = i + 1; j < byX.size(); ++j) {
            const auto& a = points[byX[i]];
            const auto& b = points[byX[j]];
            if (!(b.x - a.x < pileDiameterM)) {
                break;
            }
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            if (dx * dx + dy * dy < pileDiameterM * pileDiameterM) {
                const int first = static_cast<int>(std::min(byX[i], byX[j])) + 1;
                const int second = static_cast<int>(std::max(byX[i], byX[j])) + 1;
                pilesTooClose.emplace_back(first, second);
            }
        }
    }
    std::sort(pilesTooClose.begin(), pilesTooClose.end());

    // A design the checks cannot size gets one plain reason instead of tables of nonsense.
    if (!(depthBottomM > 0.0) || !(depthTopM > 0.0)) {
        problem = "Effective depth is not positive: the rebar clearance must be less than the cap "
                  "depth";
        return;
    }
    if (points.empty()) {
        problem = "No piles: no row of the pile layout is valid";
        return;
    }
    // Sizes far beyond any cap (a depth of 1e300 m, a column 5e-324 m long) overflow the
    // arithmetic of the sections; such a design gets a reason, never a table of inf and nan.
    const double derived[] = {capWeightKn,
                              soilWeightKn,
                              sums.ixxM2,
                              sums.iyyM2,
                              sections.perimeterM,
                              sections.punchingAreaM2,
                              sections.flexureOverhangXM,
                              sections.flexureOverhangYM,
                              sections.shearLineXTopM,
                              sections.shearLineYTopM};
    if (!std::all_of(std::begin(derived), std::end(derived),
                     [](double x) { return std::isfinite(x); })) {
        problem = "Out of range: the sizes, weights or pile positions are too large or too small "
                  "to compute";
        return;
    }

    // Flexure about X-X and one-way shear X cut sections parallel to X, L wide; about Y-Y and
    // shear Y, W wide.
    const AASHTO16::TAASHTO16Beam alongX = SectionOf(cap, false);
    const AASHTO16::TAASHTO16Beam alongY = SectionOf(cap, true);
    bottomXX = alongX.FlexureFace(false, 1);
    topXX = alongX.FlexureFace(true, 1);
    bottomYY = alongY.FlexureFace(false, 1);
    topYY = alongY.FlexureFace(true, 1);
    // Quantities hold SI base magnitudes: newtons and pascals.
    vcShearXBottomN = alongX.OneWayConcreteShear(false).GetValue();
    vcShearXTopN = alongX.OneWayConcreteShear(true).GetValue();
    vcShearYBottomN = alongY.OneWayConcreteShear(false).GetValue();
    vcShearYTopN = alongY.OneWayConcreteShear(true).GetValue();
    fyPa = alongX.GetFy().GetValue();
    rootFcPa = units::Sqrt(cap.GetConcreteStrength() * units::psi()).GetValue();
    // Two-way action without stirrups: (0.8 + 4 / betaC) sqrt(f'c) bo d, at most
    // 4 sqrt(f'c) bo d (8.16.6.6.2).
    vcPunchingN = std::min(0.8 + 4.0 / betaC, 4.0) * rootFcPa * sections.perimeterM * depthBottomM;

    // What each pile gives each section depends on the layout alone: worked out once here, so
    // that a load case costs a few multiplications per pile and section.
    const std::size_t n = points.size();
    const double dp = pileDiameterM;
    const double pileHalfSide = 0.5 * (dp * std::sqrt(std::numbers::pi) / 2.0 + depthBottomM);
    for (std::size_t side = 0; side < 2; ++side) {
        const double sign = side == 0 ? 1.0 : -1.0;
        leverXX[side].resize(n);
        leverYY[side].resize(n);
        for (std::size_t line = 0; line < 2; ++line) {
            shareX[side][line].resize(n);
            shareY[side][line].resize(n);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double y = sign * points[i].y;
            const double x = sign * points[i].x;
            // A pile counts whole in flexure when its centre is past the face.
            leverXX[side][i] = y > sections.faceYM ? y - sections.faceYM : 0.0;
            leverYY[side][i] = x > sections.faceXM ? x - sections.faceXM : 0.0;
            shareX[side][0][i] = PileShare(y - sections.shearLineYBottomM, dp);
            shareX[side][1][i] = PileShare(y - sections.shearLineYTopM, dp);
            shareY[side][0][i] = PileShare(x - sections.shearLineXBottomM, dp);
            shareY[side][1][i] = PileShare(x - sections.shearLineXTopM, dp);
        }
    }
    punchingShare.resize(n);
    pilePerimeterM.resize(n);
    pilePhiVcKn.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double beyond = DistanceOutside(points[i].x, points[i].y, sections.punchingHalfXM,
                                              sections.punchingHalfYM);
        punchingShare[i] = PileShare(beyond, dp);
        // The pile as a square of its own area, side dp sqrt(pi) / 2; its critical square lies
        // d / 2 beyond that, clipped by the cap's edges. The concrete alone carries
        // 4 sqrt(f'c) bo d: no stirrups are designed around a pile.
        pilePerimeterM[i] = ClippedPerimeter(points[i].x, points[i].y, pileHalfSide, halfL, halfW);
        pilePhiVcKn[i] = phiShear * 4.0 * rootFcPa * pilePerimeterM[i] * depthBottomM / 1000.0;
    }
}

namespace {

// The reactions of one load pattern, or why the group cannot carry it, and what its piles do at
// the sections of its axis, on the + side [0] and the - side [1]: the moments about the face of
// the piles in compression and of those in uplift, and the reactions that cross the one-way
// shear sections at d to the bottom and to the top steel.
struct TPattern {
    std::vector<double> reactionsKn;
    const char* error = nullptr;
    double compressionKnM[2] = {0.0, 0.0};
    double upliftKnM[2] = {0.0, 0.0};
    double crossingBottomKn[2] = {0.0, 0.0};
    double crossingTopKn[2] = {0.0, 0.0};
};

// The steps of one analysis, sharing the design, the case and the reactions of the patterns
// the checks need: P with +-|Mxx|, P with +-|Myy| (the other moment zero) and P alone.
class TAnalysis {
public:
    TAnalysis(const TCapDesign& design, const TLoadCase& loadCase)
        : design(design), loadCase(loadCase),
          pKn(loadCase.axialKn + design.capWeightKn + design.soilWeightKn)
    {
        const double mx = std::fabs(loadCase.mxxKnM);
        const double my = std::fabs(loadCase.myyKnM);
        Distribute(mx, 0.0, aboutXX[0]);
        Distribute(-mx, 0.0, aboutXX[1]);
        Distribute(0.0, my, aboutYY[0]);
        Distribute(0.0, -my, aboutYY[1]);
        Distribute(0.0, 0.0, axialOnly);
        for (TPattern& pattern : aboutXX) {
            SumAtSections(pattern, design.leverXX, design.shareX);
        }
        for (TPattern& pattern : aboutYY) {
            SumAtSections(pattern, design.leverYY, design.shareY);
        }
    }

    void Reactions(TLoadCaseResult& result) const;
    TCheckResult Flexure(TCheck check, bool top, bool aboutXXAxis) const;
    TCheckResult Shear(TCheck check, bool shearX) const;
    TCheckResult Punching() const;
    TCheckResult PilePunching(const TLoadCaseResult& result) const;

private:
    const TCapDesign& design;
    const TLoadCase& loadCase;
    // The column load with the weight of cap and soil, which always joins it at the cap centre.
    double pKn;
    TPattern aboutXX[2]; // +|Mxx|, -|Mxx|
    TPattern aboutYY[2];
    TPattern axialOnly;

    void Distribute(double mxxKnM, double myyKnM, TPattern& pattern) const
    {
        pattern.error = DistributeOverPiles(design.points.data(), design.sums, pKn, mxxKnM, myyKnM,
                                            pattern.reactionsKn);
    }
    // One pass over the piles per side gives every sum the checks of the axis need. Written
    // without a branch on the sign of a reaction: the signs follow no pattern.
    static void SumAtSections(TPattern& pattern, const std::array<std::vector<double>, 2>& lever,
                              const std::array<std::array<std::vector<double>, 2>, 2>& share)
    {
        const std::vector<double>& r = pattern.reactionsKn;
        for (std::size_t side = 0; side < 2; ++side) {
            double compression = 0.0;
            double uplift = 0.0;
            double bottom = 0.0;
            double top = 0.0;
            for (std::size_t i = 0; i < r.size(); ++i) {
                compression += std::max(r[i], 0.0) * lever[side][i];
                uplift += std::min(r[i], 0.0) * lever[side][i];
                bottom += share[side][0][i] * r[i];
                top += share[side][1][i] * r[i];
            }
            pattern.compressionKnM[side] = compression;
            pattern.upliftKnM[side] = uplift;
            pattern.crossingBottomKn[side] = bottom;
            pattern.crossingTopKn[side] = top;
        }
    }
    // The unit weight of cap and soil on plan, kN/m^2.
    double WeightPerArea() const
    {
        return design.capDepthM * design.concreteDensity + design.soilDepthM * design.soilDensity;
    }
    // A check the group cannot carry: not computed, with the reason.
    static bool Refused(const TPattern& pattern, TCheckResult& check)
    {
        if (pattern.error == nullptr) {
            check.computed = true;
            return false;
        }
        check.computed = false;
        check.status = TStatus::Ng;
        check.reason = pattern.error;
        return true;
    }
    // Stirrups for the shear |Vu| on a section b wide (bo for punching) at depth d, with the
    // concrete's share Vc, and the code's ceiling on what stirrups may add.
    void SizeStirrups(TCheckResult& check, double vuKn, double vcN, double dM, double limitN) const;
};

void TAnalysis::Reactions(TLoadCaseResult& result) const
{
    const char* error = DistributeOverPiles(design.points.data(), design.sums, pKn, loadCase.mxxKnM,
                                            loadCase.myyKnM, result.reactionsKn);
    if (error != nullptr) {
        result.reactionsComputed = false;
        result.reactionsError = error;
        result.capacityStatus = TStatus::Ng;
        result.capacityReason = error;
        return;
    }
    result.reactionsComputed = true;
    const auto [lowest, highest] =
        std::minmax_element(result.reactionsKn.begin(), result.reactionsKn.end());
    result.maxReactionKn = *highest;
    result.minReactionKn = *lowest;
    const auto pileCheck = [](double demandKn, double capacityKn) {
        return TPileCheck{demandKn, capacityKn, DemandRatio(demandKn, capacityKn),
                          demandKn > capacityKn ? TStatus::Ng : TStatus::Ok};
    };
    result.compression = pileCheck(std::max(*highest, 0.0), design.serviceCompressionKn);
    result.uplift = pileCheck(std::max(-*lowest, 0.0), design.serviceTensionKn);

    // Every group is checked against the service capacities; tension is typed positive.
    const double compression = design.serviceCompressionKn;
    const double tension = -design.serviceTensionKn;
    if (result.maxReactionKn > compression) {
        result.capacityStatus = TStatus::Ng;
        result.capacityReason = "pile reaction " + Fixed(result.maxReactionKn) +
                                " kN exceeds the service compression capacity " +
                                Fixed(compression) + " kN";
    } else if (result.minReactionKn < tension) {
        result.capacityStatus = TStatus::Ng;
        result.capacityReason = "pile uplift " + Fixed(-result.minReactionKn) +
                                " kN exceeds the service tension capacity " + Fixed(-tension) +
                                " kN";
    } else if (!std::isfinite(result.maxReactionKn) || !std::isfinite(result.minReactionKn)) {
        result.capacityStatus = TStatus::Ng;
        result.capacityReason = "the reactions are not finite";
    } else {
        result.capacityStatus = TStatus::Ok;
    }
}

TCheckResult TAnalysis::Flexure(TCheck which, bool top, bool aboutXXAxis) const
{
    TCheckResult check;
    check.check = which;
    check.article = kArticleFlexure;
    const TPattern* patterns = aboutXXAxis ? aboutXX : aboutYY;
    if (Refused(patterns[0], check)) {
        return check;
    }

    const TCriticalSections& s = design.sections;
    // The cap and the soil over the overhang hang from the face as cantilever loads, on both
    // sides of the column alike.
    const double a = aboutXXAxis ? s.flexureOverhangYM : s.flexureOverhangXM;
    const double strip = aboutXXAxis ? design.capLengthM : design.capWidthM;
    const double weightKnM = -0.5 * a * a * strip * WeightPerArea();

    // Both faces of the column under both signs of the moment, which may reverse: bottom steel
    // takes the largest sagging demand of the piles in compression beyond a face, top steel the
    // largest hogging demand of the piles in uplift beyond it.
    bool first = true;
    double muKnM = 0.0;
    for (int sign = 0; sign < 2; ++sign) {
        for (std::size_t side = 0; side < 2; ++side) {
            const double sumKnM =
                top ? patterns[sign].upliftKnM[side] : patterns[sign].compressionKnM[side];
            const double total = sumKnM + weightKnM;
            if (first || (top ? total < muKnM : total > muKnM)) {
                muKnM = total;
                first = false;
            }
        }
    }

    // A moment that is not positive puts the top face in tension, whichever check asked.
    const bool topFace = !(muKnM > 0.0);
    const TFlexureFace& f = aboutXXAxis ? (topFace ? design.topXX : design.bottomXX)
                                        : (topFace ? design.topYY : design.bottomYY);
    const AASHTO16::TFlexureSteel steel = AASHTO16::SizeFlexureSteel(f, muKnM);
    check.demand = muKnM;
    check.widthM = f.width;
    check.depthM = f.effectiveDepth;
    check.capacity = steel.phiMn;
    check.strength = f.phi * AASHTO16::FlexuralStrength(f, std::min(steel.area, f.maximumArea));
    check.ratio = DemandRatio(muKnM, check.strength);
    check.steelM2 = steel.area;
    check.strengthSteelM2 = steel.strengthArea;
    check.maxSteelM2 = f.maximumArea;
    check.rule = RuleOf(steel.governs);
    check.article = FlexureArticle(check.rule);
    check.search = steel.search;
    if (steel.overReinforced) {
        check.status = TStatus::Ng;
        check.reason = kFlexureNg;
        check.article = kArticleOverReinforced;
    } else {
        check.status = TStatus::Ok;
    }
    return check;
}

void TAnalysis::SizeStirrups(TCheckResult& check, double vuKn, double vcN, double dM,
                             double limitN) const
{
    const AASHTO16::TStirrups stirrups = AASHTO16::SizeStirrups(
        vuKn * 1000.0, vcN, design.fyPa, dM, design.stirrupSpacingM, design.phiShear);
    check.demand = vuKn;
    check.depthM = dM;
    check.capacity = design.phiShear * vcN / 1000.0;
    check.vsKn = stirrups.vsN / 1000.0;
    check.steelM2 = stirrups.avM2;
    check.spacingM = design.stirrupSpacingM;
    check.rule = stirrups.avM2 > 0.0 ? TRule::Strength : TRule::NoneNeeded;
    check.status = stirrups.vsN > limitN ? TStatus::Ng : TStatus::Ok;
}

TCheckResult TAnalysis::Shear(TCheck which, bool shearX) const
{
    TCheckResult check;
    check.check = which;
    check.article = kArticleOneWayShear;
    // Shear X: sections parallel to X at y = +-(bY + d) under the moment about X-X.
    const TPattern* patterns = shearX ? aboutXX : aboutYY;
    if (Refused(patterns[0], check)) {
        return check;
    }

    const TCriticalSections& s = design.sections;
    const double strip = shearX ? design.capLengthM : design.capWidthM;
    const double halfCap = 0.5 * (shearX ? design.capWidthM : design.capLengthM);
    // Upward shear (piles pushing up) is taken at d to the bottom steel, downward shear (net
    // uplift) at d to the top steel.
    struct TLine {
        double at;
        double dM;
        bool fromTop;
    };
    const TLine lines[] = {
        {shearX ? s.shearLineYBottomM : s.shearLineXBottomM, design.depthBottomM, false},
        {shearX ? s.shearLineYTopM : s.shearLineXTopM, design.depthTopM, true},
    };

    double vuKn = 0.0;
    const TLine* governing = &lines[0];
    for (int sign = 0; sign < 2; ++sign) {
        for (std::size_t side = 0; side < 2; ++side) {
            for (std::size_t l = 0; l < 2; ++l) {
                const TLine& line = lines[l];
                // Cap and soil beyond a section that lies past the cap's edge weigh nothing.
                const double overhang = std::max(0.0, halfCap - line.at);
                const double crossingKn = l == 0 ? patterns[sign].crossingBottomKn[side]
                                                 : patterns[sign].crossingTopKn[side];
                const double netKn = crossingKn - overhang * strip * WeightPerArea();
                const bool counts = line.fromTop ? netKn < 0.0 : netKn > 0.0;
                if (counts && std::fabs(netKn) > vuKn) {
                    vuKn = std::fabs(netKn);
                    governing = &line;
                }
            }
        }
    }

    const double vcN = shearX ? (governing->fromTop ? design.vcShearXTopN : design.vcShearXBottomN)
                              : (governing->fromTop ? design.vcShearYTopN : design.vcShearYBottomN);
    check.widthM = strip;
    check.fromTop = governing->fromTop;
    // Stirrups may add at most 8 sqrt(f'c) b d (8.16.6.3.9).
    const double limitN = 8.0 * design.rootFcPa * strip * governing->dM;
    SizeStirrups(check, vuKn, vcN, governing->dM, limitN);
    check.strength = design.phiShear * (vcN + limitN) / 1000.0;
    check.ratio = DemandRatio(vuKn, check.strength);
    if (check.status == TStatus::Ng) {
        check.reason = kShearNg;
        check.article = kArticleStirrupLimit;
    }
    return check;
}

TCheckResult TAnalysis::Punching() const
{
    TCheckResult check;
    check.check = TCheck::Punching;
    check.article = kArticlePunching;
    if (Refused(axialOnly, check)) {
        return check;
    }
    const TCriticalSections& s = design.sections;
    const double c1 = s.punchingHalfXM;
    const double c2 = s.punchingHalfYM;
    double outsideKn = 0.0;
    for (std::size_t i = 0; i < axialOnly.reactionsKn.size(); ++i) {
        outsideKn += design.punchingShare[i] * axialOnly.reactionsKn[i];
    }
    // Less the weight of cap and soil outside the punching rectangle, clipped to the cap.
    const double halfL = 0.5 * design.capLengthM;
    const double halfW = 0.5 * design.capWidthM;
    const double insideM2 = 4.0 * std::min(c1, halfL) * std::min(c2, halfW);
    const double weightKn = WeightPerArea() * (design.capWidthM * design.capLengthM - insideM2);
    const double vuKn = std::fabs(outsideKn - weightKn);

    const double d = design.depthBottomM;
    const double rootFcBoD = design.rootFcPa * s.perimeterM * d;
    check.widthM = s.perimeterM;
    check.strength = design.phiShear * 6.0 * rootFcBoD / 1000.0;
    check.ratio = DemandRatio(vuKn, check.strength);
    if (vuKn * 1000.0 / design.phiShear <= design.vcPunchingN) {
        SizeStirrups(check, vuKn, design.vcPunchingN, d, 0.0);
        return check;
    }
    // With stirrups the concrete carries 2 sqrt(f'c) bo d and the section at most
    // 6 sqrt(f'c) bo d in all (8.16.6.6.3).
    const double vcN = 2.0 * rootFcBoD;
    SizeStirrups(check, vuKn, vcN, d, 6.0 * rootFcBoD - vcN);
    if (check.status == TStatus::Ng) {
        check.reason = kPunchingNg;
        check.article = kArticlePunchingLimit;
    }
    return check;
}

TCheckResult TAnalysis::PilePunching(const TLoadCaseResult& result) const
{
    TCheckResult check;
    check.check = TCheck::PilePunching;
    check.article = kArticlePunching;
    if (!result.reactionsComputed) {
        check.computed = false;
        check.reason = result.reactionsError;
        return check;
    }
    check.computed = true;
    check.status = TStatus::Ok;
    for (std::size_t i = 0; i < result.reactionsKn.size(); ++i) {
        const double vuKn = result.reactionsKn[i];
        // Only a pile in compression punches, and only through a cap around it.
        if (!(vuKn > 0.0) || !(design.pilePerimeterM[i] > 0.0)) {
            continue;
        }
        const double ratio = vuKn / design.pilePhiVcKn[i];
        if (check.pile == 0 || ratio > check.ratio) {
            check.pile = static_cast<int>(i) + 1;
            check.ratio = ratio;
            check.demand = vuKn;
            check.widthM = design.pilePerimeterM[i];
            check.depthM = design.depthBottomM;
            check.capacity = design.pilePhiVcKn[i];
            check.strength = design.pilePhiVcKn[i];
        }
    }
    check.rule = TRule::NoneNeeded;
    if (check.ratio > 1.0) {
        check.status = TStatus::Ng;
        check.reason = "Vu exceeds phi 4 sqrt(f'c) bo d around pile " + std::to_string(check.pile) +
                       "; deepen the cap or raise f'c";
    }
    return check;
}

} // namespace

double DemandRatio(double demand, double strength)
{
    const double d = std::fabs(demand);
    if (strength > 0.0) {
        return d / strength;
    }
    return d > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
}

const char* RuleName(TRule rule)
{
    switch (rule) {
    case TRule::Strength: return "strength";
    case TRule::CrackingMoment: return "1.2Mcr";
    case TRule::Minimum: return "minimum";
    case TRule::NoneNeeded: return "none needed";
    }
    return "strength";
}

TLoadCaseResult Analyse(const TCapDesign& design, const TLoadCase& loadCase)
{
    TLoadCaseResult result;
    result.loadCase = loadCase;
    result.piles = design.piles;
    const TAnalysis analysis(design, loadCase);
    analysis.Reactions(result);
    result.checks = {
        analysis.Flexure(TCheck::FlexureTopXX, true, true),
        analysis.Flexure(TCheck::FlexureTopYY, true, false),
        analysis.Flexure(TCheck::FlexureBotXX, false, true),
        analysis.Flexure(TCheck::FlexureBotYY, false, false),
        analysis.Shear(TCheck::ShearX, true),
        analysis.Shear(TCheck::ShearY, false),
        analysis.Punching(),
        analysis.PilePunching(result),
    };
    // Loads far beyond any column overflow the arithmetic; the check says so instead of
    // printing inf or nan.
    for (TCheckResult& check : result.checks) {
        if (check.computed && !(std::isfinite(check.demand) && std::isfinite(check.capacity) &&
                                std::isfinite(check.steelM2) && std::isfinite(check.strength))) {
            check.computed = false;
            check.status = TStatus::Ng;
            check.reason = "cannot compute the check: the numbers are too large";
        }
    }
    return result;
}
