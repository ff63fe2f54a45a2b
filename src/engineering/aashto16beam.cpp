#include "engineering/aashto16beam.h"

#include <algorithm>
#include <stdexcept>

#include "units/unitclasses.h"

namespace AASHTO16 {

namespace {

constexpr double kPhiFlexure = 0.9;
constexpr double kPhiShear = 0.85;
// The searches run from no steel to ten per cent of the gross section.
constexpr double kMaxSteelRatio = 0.1;
// Stopping tolerances of the flexure searches, in the units of the strength function
// (kN m or kip ft; square metres or square inches).
constexpr double kStrengthTolerance = 0.1;
constexpr double kCrackingTolerance = 1.0;
constexpr double kAreaTolerance = 1e-7;

double PhiOf(std::uint8_t phiCase, double codeFactor)
{
    return phiCase == 1 ? codeFactor : 1.0;
}

// The code's empirical expressions take f'c in psi: sqrt(f'c psi) is sqrt(f'c in psi) psi.
units::Stress RootOfFcInPsi(const units::Stress& fc)
{
    return units::Sqrt(fc * units::psi());
}

units::Length StirrupSpacing()
{
    return 300.0 * units::mm();
}

std::unique_ptr<TShearResult> StirrupsFor(const units::Force& Vu, const units::Force& Vc,
                                          const units::Stress& fy, const units::Length& d,
                                          double phi)
{
    units::Force v = Vu;
    if (v < 0.0 * units::kN()) {
        v = -1.0 * Vu;
    }
    const units::Length s = StirrupSpacing();
    const units::Force vs = v / phi - Vc;
    // All legs within one spacing carry Vs at yield over the depth d.
    units::Area av = (vs * s) / (fy * d);
    const units::Area none = 0.0 * units::Pow(units::m(), 2);
    if (av < none) {
        av = none; // the concrete alone carries the shear
    }
    return std::make_unique<TShearResult>(av, s, v, phi, 0);
}

} // namespace

void TAASHTO16Beam::SetSection(bool us, const units::Length& b, const units::Length& h,
                               const units::Length& topClr, const units::Length& bottomClr,
                               const units::Stress& fyIn, const units::Stress& fcIn)
{
    usUnits = us;
    lengthUnit = us ? units::Length(units::in()) : units::Length(units::m());
    stressUnit = us ? units::Stress(units::ksi()) : units::Stress(units::MPa());
    width = units::ValueIn(b, lengthUnit);
    depth = units::ValueIn(h, lengthUnit);
    topClearance = units::ValueIn(topClr, lengthUnit);
    bottomClearance = units::ValueIn(bottomClr, lengthUnit);
    fy = units::ValueIn(fyIn, stressUnit);
    fc = units::ValueIn(fcIn, stressUnit);
}

units::Length TAASHTO16Beam::GetEffectiveDepth(bool fromTop) const
{
    return (depth - (fromTop ? topClearance : bottomClearance)) * lengthUnit;
}

units::Length TAASHTO16Beam::PositiveEffectiveDepth(bool fromTop) const
{
    const units::Length d = GetEffectiveDepth(fromTop);
    if (!(d > 0.0 * units::m())) {
        throw std::domain_error("effective depth is not positive");
    }
    return d;
}

units::Moment TAASHTO16Beam::SolverMomentUnit() const
{
    return usUnits ? units::Moment(units::kip_ft()) : units::Moment(units::kN_m());
}

units::Length TAASHTO16Beam::LeverArm(const units::Area& As, const units::Moment& Mu) const
{
    const bool fromTop = !(Mu.GetValue() > 0.0);
    const double d = depth - (fromTop ? topClearance : bottomClearance);
    const double as = units::ValueIn(As, units::Pow(lengthUnit, 2));
    const double a = as * fy / (0.85 * fc * width);
    return (d - a / 2.0) * lengthUnit;
}

std::unique_ptr<TFlexureResult> TAASHTO16Beam::DesignFlexure(const units::Moment& Mu,
                                                             std::uint8_t phiCase) const
{
    const double phi = PhiOf(phiCase, kPhiFlexure);
    const bool negative = Mu.GetValue() <= 0.0;
    PositiveEffectiveDepth(negative);
    const units::Area areaUnit = units::Pow(lengthUnit, 2);
    const double upper = kMaxSteelRatio * depth * width;

    // Strength: the steel that develops Mu / phi. A failed search leaves no steel.
    double root = 0.0;
    TSolveForAs strength(this, Mu / phi);
    Bisect(strength, 0.0, upper, root, kStrengthTolerance, kAreaTolerance);
    units::Area As = root * areaUnit;
    int governs = TFlexureResult::kStrength;

    // Shrinkage and temperature steel: 1/8 in^2 per foot of width.
    const units::Area asTs = 0.125 * units::Pow(units::in(), 2) / units::ft() * GetWidth();
    if (As < asTs) {
        As = asTs;
        governs = TFlexureResult::kShrinkageAndTemperature;
    }

    // Enough steel to develop 1.2 times the cracking moment of the gross section, on the same
    // face; the modulus of rupture is 7.5 sqrt(f'c) with f'c in psi.
    const units::Stress fr = 7.5 * units::Sqrt(GetFc() / units::psi()) * units::psi();
    const units::Length h = GetDepth();
    const units::Moment mcr = fr * GetWidth() * h * h / 6.0;
    const units::Moment m12 = (negative ? -1.2 : 1.2) * mcr / phi;
    TSolveForAs cracking(this, m12);
    Bisect(cracking, 0.0, upper, root, kCrackingTolerance, kAreaTolerance);
    const units::Area as12 = root * areaUnit;
    if (As < as12) {
        As = as12;
        governs = TFlexureResult::kCrackingMoment;
    }

    return std::make_unique<TFlexureResult>(As, Mu, phi, LeverArm(As, Mu), governs);
}

std::unique_ptr<TShearResult> TAASHTO16Beam::DesignShear(const units::Force& Vu, bool fromTop,
                                                         std::uint8_t phiCase) const
{
    const units::Length d = PositiveEffectiveDepth(fromTop);
    // Beam action: the concrete carries 2 sqrt(f'c) b d, f'c in psi.
    const units::Force vc = 2.0 * RootOfFcInPsi(GetFc()) * GetWidth() * d;
    return StirrupsFor(Vu, vc, GetFy(), d, PhiOf(phiCase, kPhiShear));
}

std::unique_ptr<TShearResult> TAASHTO16Beam::DesignPunchingShear(const units::Force& Vu,
                                                                 const units::Length& /*capWidth*/,
                                                                 const units::Length& bo,
                                                                 std::uint8_t phiCase) const
{
    // Two-way action is designed on the depth to the bottom steel; the concrete carries
    // 4 sqrt(f'c) bo d, f'c in psi, for every column shape.
    const units::Length d = PositiveEffectiveDepth(false);
    const units::Force vc = 4.0 * RootOfFcInPsi(GetFc()) * bo * d;
    return StirrupsFor(Vu, vc, GetFy(), d, PhiOf(phiCase, kPhiShear));
}

TSolveForAs::TSolveForAs(const TAASHTO16Beam* beam, const units::Moment& M) : beam(beam), M(M)
{
    const TAASHTO16Beam& section = *beam;
    units::Moment m = M;
    const bool bottom = m.GetValue() > 0.0;
    if (!bottom) {
        m = -1.0 * m;
    }
    const units::Length d =
        section.GetDepth() - (bottom ? section.GetBottomClearance() : section.GetTopClearance());
    const units::Stress fy = section.GetFy();
    const units::Stress fc = section.GetFc();
    const units::Length b = section.GetWidth();
    const units::Area areaUnit = units::Pow(section.lengthUnit, 2);
    const units::Moment unit = section.SolverMomentUnit();

    // As fy (d - a/2) = T As - K As^2, with T = fy d and K = fy^2 / (2 0.85 f'c b).
    const units::Physical t = fy * d;
    const units::Physical k = (0.5 * fy * fy) / (0.85 * fc * b);
    linear = units::ValueIn(t * areaUnit, unit);
    quadratic = units::ValueIn(areaUnit * areaUnit * k, unit);
    required = units::ValueIn(m, unit);
    // The stress block depth a = As fy / (0.85 f'c b) reaches d at this area; beyond it the
    // parabola falls, while the section's strength does not.
    peak = units::ValueIn(0.85 * fc * b * d / fy, areaUnit);
}

double TSolveForAs::operator()(double x)
{
    const double as = std::min(x, peak);
    return linear * as - quadratic * as * as - required;
}

} // namespace AASHTO16
