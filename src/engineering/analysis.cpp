#include "engineering/analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "units/unitclasses.h"

namespace {

using AASHTO16::TFlexureFace;

// The code articles each check applies (AASHTO Standard Specifications, 16th edition).
constexpr std::string_view kArticleFlexure = "8.16.3.2";
constexpr std::string_view kArticleCracking = "8.17.1.1";
constexpr std::string_view kArticleMinimum = "8.20.1";
constexpr std::string_view kArticleOneWayShear = "8.16.6.2.1";
constexpr std::string_view kArticlePunching = "8.16.6.6.2";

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

std::string Fixed(double value)
{
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%.0f", value);
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0u);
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

TCapDesign::TCapDesign(const TPileFoundation& cap)
{
    const units::Length m = units::m();
    const units::Force kN = units::kN();
    const units::Physical kNPerM3 = units::kN() * units::Pow(units::m(), -3);

    auto pileList = std::make_shared<std::vector<TPile>>();
    points = cap.GetPilesIn(m);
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

    // Flexure about X-X and one-way shear X cut sections parallel to X, L wide; about Y-Y and
    // shear Y, W wide. Punching is designed on the L-wide section.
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
    vcPunchingN = alongX.PunchingConcreteShear(sections.perimeterM * m).GetValue();
    fyPa = alongX.GetFy().GetValue();
}

namespace {

// The steps of one analysis, sharing the design, the case and a scratch list of reactions.
class TAnalysis {
public:
    TAnalysis(const TCapDesign& design, const TLoadCase& loadCase)
        : design(design), loadCase(loadCase),
          pKn(loadCase.axialKn + design.capWeightKn + design.soilWeightKn)
    {
    }

    void Reactions(TLoadCaseResult& result);
    TCheckResult Flexure(TCheck check, bool top, bool aboutXX);
    TCheckResult Shear(TCheck check, bool shearX);
    TCheckResult Punching();

private:
    const TCapDesign& design;
    const TLoadCase& loadCase;
    // The column load with the weight of cap and soil, which always joins it at the cap centre.
    double pKn;
    std::vector<double> reactionsKn;

    // Reactions under P and the two moments into `reactionsKn`; false, with the reason in the
    // check, when the group cannot carry them.
    bool Distribute(double mxxKnM, double myyKnM, TCheckResult& check)
    {
        const char* error = DistributeOverPiles(design.points.data(), design.sums, pKn, mxxKnM,
                                                myyKnM, reactionsKn);
        if (error != nullptr) {
            check.computed = false;
            check.status = TStatus::Ng;
            check.reason = error;
            return false;
        }
        check.computed = true;
        return true;
    }
};

void TAnalysis::Reactions(TLoadCaseResult& result)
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

TCheckResult TAnalysis::Flexure(TCheck which, bool top, bool aboutXX)
{
    TCheckResult check;
    check.check = which;
    check.article = kArticleFlexure;
    // Bottom steel is designed for +|m|, top steel for -|m|.
    double m = aboutXX ? loadCase.mxxKnM : loadCase.myyKnM;
    if ((!top && m < 0.0) || (top && m > 0.0)) {
        m = -m;
    }
    if (!(aboutXX ? Distribute(m, 0.0, check) : Distribute(0.0, m, check))) {
        return check;
    }

    const TCriticalSections& s = design.sections;
    const double face = aboutXX ? s.faceYM : s.faceXM;
    // Only the positive side is examined; a pile counts whole when its centre is past the face.
    double sumKnM = 0.0;
    for (std::size_t i = 0; i < reactionsKn.size(); ++i) {
        const double c = aboutXX ? design.points[i].y : design.points[i].x;
        const double r = reactionsKn[i];
        const bool counts = top ? r < 0.0 : r > 0.0;
        if (counts && c > face) {
            sumKnM += r * (c - face);
        }
    }

    double muKnM = sumKnM;
    if (!top) {
        // The cap and the soil over the overhang hang from the face as cantilever loads.
        const double a = aboutXX ? s.flexureOverhangYM : s.flexureOverhangXM;
        const double strip = aboutXX ? design.capLengthM : design.capWidthM;
        const double soilKnM = -0.5 * a * a * strip * design.soilDepthM * design.soilDensity;
        const double capKnM = -0.5 * a * a * strip * design.capDepthM * design.concreteDensity;
        muKnM = soilKnM + capKnM + sumKnM;
    }

    // A moment that is not positive puts the top face in tension, whichever check asked.
    const bool topFace = !(muKnM > 0.0);
    const TFlexureFace& f = aboutXX ? (topFace ? design.topXX : design.bottomXX)
                                    : (topFace ? design.topYY : design.bottomYY);
    const AASHTO16::TFlexureSteel steel = AASHTO16::SizeFlexureSteel(f, muKnM);
    check.demand = muKnM;
    check.widthM = f.width;
    check.depthM = f.effectiveDepth;
    check.capacity = steel.phiMn;
    check.steelM2 = steel.area;
    check.rule = RuleOf(steel.governs);
    check.article = FlexureArticle(check.rule);
    check.search = steel.search;
    if (steel.search == TSearchOutcome::Converged) {
        check.status = TStatus::Ok;
    } else {
        check.status = TStatus::Ng;
        check.reason = "no steel up to " + Fixed(f.ceiling * 1e6) +
                       " mm^2 (10 % of the section) develops Mu = " + Fixed(std::fabs(muKnM)) +
                       " kN m";
    }
    return check;
}

TCheckResult TAnalysis::Shear(TCheck which, bool shearX)
{
    TCheckResult check;
    check.check = which;
    check.article = kArticleOneWayShear;
    // Shear X: sections parallel to X at y = +-sY under the moment about X-X.
    const double m = std::fabs(shearX ? loadCase.mxxKnM : loadCase.myyKnM);
    if (!(shearX ? Distribute(m, 0.0, check) : Distribute(0.0, m, check))) {
        return check;
    }

    const TCriticalSections& s = design.sections;
    const double line = shearX ? s.shearLineYM : s.shearLineXM;
    const double strip = shearX ? design.capLengthM : design.capWidthM;
    const double a = shearX ? s.shearOverhangYM : s.shearOverhangXM;
    const double weightKn = -a * strip * design.soilDepthM * design.soilDensity -
                            a * strip * design.capDepthM * design.concreteDensity;

    double plusKn = 0.0;
    double minusKn = 0.0;
    for (std::size_t i = 0; i < reactionsKn.size(); ++i) {
        const double c = shearX ? design.points[i].y : design.points[i].x;
        if (c > line) {
            plusKn += reactionsKn[i];
        } else if (c < -line) {
            minusKn += reactionsKn[i];
        }
    }
    plusKn += weightKn;
    minusKn += weightKn;

    // The larger side governs; on a tie the shear is designed from the top steel.
    const bool fromTop = !(std::fabs(plusKn) > std::fabs(minusKn));
    const double vuKn = fromTop ? std::fabs(minusKn) : std::fabs(plusKn);
    const double vcN = shearX ? (fromTop ? design.vcShearXTopN : design.vcShearXBottomN)
                              : (fromTop ? design.vcShearYTopN : design.vcShearYBottomN);
    const double dM = fromTop ? design.depthTopM : design.depthBottomM;
    const AASHTO16::TStirrups stirrups = AASHTO16::SizeStirrups(
        vuKn * 1000.0, vcN, design.fyPa, dM, design.stirrupSpacingM, design.phiShear);

    check.demand = vuKn;
    check.widthM = strip;
    check.depthM = dM;
    check.fromTop = fromTop;
    check.capacity = design.phiShear * vcN / 1000.0;
    check.vsKn = stirrups.vsN / 1000.0;
    check.steelM2 = stirrups.avM2;
    check.spacingM = design.stirrupSpacingM;
    check.rule = stirrups.avM2 > 0.0 ? TRule::Strength : TRule::NoneNeeded;
    check.status = TStatus::Ok;
    return check;
}

TCheckResult TAnalysis::Punching()
{
    TCheckResult check;
    check.check = TCheck::Punching;
    check.article = kArticlePunching;
    if (!Distribute(0.0, 0.0, check)) {
        return check;
    }
    const TCriticalSections& s = design.sections;
    // A pile on the edge of the punching rectangle counts as inside.
    const double c1 = s.punchingHalfXM;
    const double c2 = s.punchingHalfYM;
    double outsideKn = 0.0;
    for (std::size_t i = 0; i < reactionsKn.size(); ++i) {
        const double x = design.points[i].x;
        const double y = design.points[i].y;
        if (x < -c1 || x > c1 || y < -c2 || y > c2) {
            outsideKn += reactionsKn[i];
        }
    }
    // Less the weight of cap and soil outside the punching area.
    const double weightKn =
        (design.capDepthM * design.concreteDensity + design.soilDepthM * design.soilDensity) *
        (design.capWidthM * design.capLengthM - s.punchingAreaM2);
    const double vuKn = std::fabs(outsideKn - weightKn);
    const AASHTO16::TStirrups stirrups =
        AASHTO16::SizeStirrups(vuKn * 1000.0, design.vcPunchingN, design.fyPa, design.depthBottomM,
                               design.stirrupSpacingM, design.phiShear);

    check.demand = vuKn;
    check.widthM = s.perimeterM;
    check.depthM = design.depthBottomM;
    check.capacity = design.phiShear * design.vcPunchingN / 1000.0;
    check.vsKn = stirrups.vsN / 1000.0;
    check.steelM2 = stirrups.avM2;
    check.spacingM = design.stirrupSpacingM;
    check.rule = stirrups.avM2 > 0.0 ? TRule::Strength : TRule::NoneNeeded;
    check.status = TStatus::Ok;
    return check;
}

} // namespace

TLoadCaseResult Analyse(const TCapDesign& design, const TLoadCase& loadCase)
{
    TLoadCaseResult result;
    result.loadCase = loadCase;
    result.piles = design.piles;
    TAnalysis analysis(design, loadCase);
    analysis.Reactions(result);
    result.checks = {
        analysis.Flexure(TCheck::FlexureTopXX, true, true),
        analysis.Flexure(TCheck::FlexureTopYY, true, false),
        analysis.Flexure(TCheck::FlexureBotXX, false, true),
        analysis.Flexure(TCheck::FlexureBotYY, false, false),
        analysis.Shear(TCheck::ShearX, true),
        analysis.Shear(TCheck::ShearY, false),
        analysis.Punching(),
    };
    return result;
}
