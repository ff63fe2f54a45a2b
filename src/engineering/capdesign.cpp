#include <cmath>
#include <cstddef>

#include "engineering/aashto16beam.h"
#include "engineering/pilefoundation.h"

// The design checks work on plain kilonewtons and metres; a reaction's coordinate in metres is
// its location times the number of metres in its location unit.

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

std::unique_ptr<TFlexureResult> TPileFoundation::DesignFlexureAt(const units::Force& axial,
                                                                 const units::Moment& m, bool top,
                                                                 bool aboutXX)
{
    // Bottom steel is designed for +|m|, top steel for -|m|.
    units::Moment moment = m;
    if ((!top && moment.GetValue() < 0.0) || (top && moment.GetValue() > 0.0)) {
        moment = -1.0 * moment;
    }
    const units::Moment none = 0.0 * momentUnit;
    const std::vector<TPileReaction>& piles = aboutXX ? CalculatePileReactions(axial, moment, none)
                                                      : CalculatePileReactions(axial, none, moment);

    const TCriticalSections sections = GetCriticalSections();
    const double face = aboutXX ? sections.faceYM : sections.faceXM;
    // Only the positive side is examined; a pile counts whole when its centre is past the face.
    double sumKnM = 0.0;
    for (const TPileReaction& pile : piles) {
        const double toMetres = units::ValueIn(pile.locationUnit, lengthUnit);
        const double c = (aboutXX ? pile.location.y : pile.location.x) * toMetres;
        const double r = pile.GetReactionIn(forceUnit);
        const bool counts = top ? r < 0.0 : r > 0.0;
        if (counts && c > face) {
            sumKnM += r * (c - face);
        }
    }

    double totalKnM = sumKnM;
    if (!top) {
        // The cap and the soil over the overhang hang from the face as cantilever loads.
        const double a = aboutXX ? sections.flexureOverhangYM : sections.flexureOverhangXM;
        const double strip = aboutXX ? pileCapLength : pileCapWidth;
        const double soilKnM = -0.5 * a * a * strip * soilDepth * soilDensity;
        const double capKnM = -0.5 * a * a * strip * pileCapDepth * concreteDensity;
        totalKnM = soilKnM + capKnM + sumKnM;
    }

    AASHTO16::TAASHTO16Beam section(usUnits);
    BuildSection(section, !aboutXX);
    return section.DesignFlexure(totalKnM * momentUnit, 1);
}

std::unique_ptr<TFlexureResult> TPileFoundation::DesignFlexureBotXX(const units::Force& axial,
                                                                    const units::Moment& m)
{
    return DesignFlexureAt(axial, m, false, true);
}

std::unique_ptr<TFlexureResult> TPileFoundation::DesignFlexureBotYY(const units::Force& axial,
                                                                    const units::Moment& m)
{
    return DesignFlexureAt(axial, m, false, false);
}

std::unique_ptr<TFlexureResult> TPileFoundation::DesignFlexureTopXX(const units::Force& axial,
                                                                    const units::Moment& m)
{
    return DesignFlexureAt(axial, m, true, true);
}

std::unique_ptr<TFlexureResult> TPileFoundation::DesignFlexureTopYY(const units::Force& axial,
                                                                    const units::Moment& m)
{
    return DesignFlexureAt(axial, m, true, false);
}

std::unique_ptr<TShearResult> TPileFoundation::DesignShearAt(const units::Force& axial,
                                                             const units::Moment& m, bool alongY)
{
    units::Moment moment = m;
    if (moment.GetValue() < 0.0) {
        moment = -1.0 * moment;
    }
    const units::Moment none = 0.0 * momentUnit;
    // Shear X: sections parallel to X at y = +-sY under the moment about X-X.
    const bool shearX = alongY;
    const std::vector<TPileReaction>& piles = shearX ? CalculatePileReactions(axial, moment, none)
                                                     : CalculatePileReactions(axial, none, moment);

    const TCriticalSections sections = GetCriticalSections();
    const double line = shearX ? sections.shearLineYM : sections.shearLineXM;
    const double strip = shearX ? pileCapLength : pileCapWidth;
    const double a = shearX ? sections.shearOverhangYM : sections.shearOverhangXM;
    const double weightKn =
        -a * strip * soilDepth * soilDensity - a * strip * pileCapDepth * concreteDensity;

    double plusKn = 0.0;
    double minusKn = 0.0;
    for (const TPileReaction& pile : piles) {
        const double toMetres = units::ValueIn(pile.locationUnit, lengthUnit);
        const double c = (shearX ? pile.location.y : pile.location.x) * toMetres;
        const double r = pile.GetReactionIn(forceUnit);
        if (c > line) {
            plusKn += r;
        } else if (c < -line) {
            minusKn += r;
        }
    }
    plusKn += weightKn;
    minusKn += weightKn;

    // The larger side governs; on a tie the shear is designed from the top steel.
    const bool fromTop = !(std::fabs(plusKn) > std::fabs(minusKn));
    const double vuKn = fromTop ? std::fabs(minusKn) : std::fabs(plusKn);

    AASHTO16::TAASHTO16Beam section(usUnits);
    BuildSection(section, !shearX);
    return section.DesignShear(vuKn * forceUnit, fromTop, 1);
}

std::unique_ptr<TShearResult> TPileFoundation::DesignShearX(const units::Force& axial,
                                                            const units::Moment& m)
{
    return DesignShearAt(axial, m, true);
}

std::unique_ptr<TShearResult> TPileFoundation::DesignShearY(const units::Force& axial,
                                                            const units::Moment& m)
{
    return DesignShearAt(axial, m, false);
}

std::unique_ptr<TShearResult> TPileFoundation::DesignPunching(const units::Force& axial)
{
    const TCriticalSections sections = GetCriticalSections();
    const units::Moment none = 0.0 * momentUnit;
    const std::vector<TPileReaction>& piles = CalculatePileReactions(axial, none, none);

    // A pile on the edge of the punching rectangle counts as inside.
    const double c1 = sections.punchingHalfXM;
    const double c2 = sections.punchingHalfYM;
    double outsideKn = 0.0;
    for (const TPileReaction& pile : piles) {
        const double toMetres = units::ValueIn(pile.locationUnit, lengthUnit);
        const double x = pile.location.x * toMetres;
        const double y = pile.location.y * toMetres;
        if (x < -c1 || x > c1 || y < -c2 || y > c2) {
            outsideKn += pile.GetReactionIn(forceUnit);
        }
    }
    // Less the weight of cap and soil outside the punching area.
    const double weightKn = (pileCapDepth * concreteDensity + soilDepth * soilDensity) *
                            (pileCapWidth * pileCapLength - sections.punchingAreaM2);
    const double vuKn = outsideKn - weightKn;

    AASHTO16::TAASHTO16Beam section(usUnits);
    BuildPunchingSection(section);
    return section.DesignPunchingShear(vuKn * forceUnit, pileCapWidth * lengthUnit,
                                       sections.perimeterM * lengthUnit, 1);
}
