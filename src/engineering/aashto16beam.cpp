#include "engineering/aashto16beam.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "units/unitclasses.h"

namespace AASHTO16 {

namespace {

constexpr double kPhiFlexure = 0.9;
constexpr double kPhiShear = 0.85;
// The searches run from no steel to ten per cent of the gross section.
constexpr double kMaxSteelRatio = 0.1;

double PhiOf(std::uint8_t phiCase, double codeFactor)
{
    return phiCase == 1 ? codeFactor : 1.0;
}

// The code's empirical expressions take f'c in psi: sqrt(f'c psi) is sqrt(f'c in psi) psi.
units::Stress RootOfFcInPsi(const units::Stress& fc)
{
    return units::Sqrt(fc * units::psi());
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

units::Length TAASHTO16Beam::StirrupSpacing()
{
    return 300.0 * units::mm();
}

double TAASHTO16Beam::PhiShear(std::uint8_t phiCase)
{
    return PhiOf(phiCase, kPhiShear);
}

TFlexureFace TAASHTO16Beam::FlexureFace(bool top, std::uint8_t phiCase) const
{
    TFlexureFace face;
    face.top = top;
    face.phi = PhiOf(phiCase, kPhiFlexure);
    const units::Length d = PositiveEffectiveDepth(top);
    const units::Area areaUnit = units::Pow(lengthUnit, 2);
    const units::Moment unit = SolverMomentUnit();
    const units::Stress fyQ = GetFy();
    const units::Stress fcQ = GetFc();
    const units::Length b = GetWidth();
    face.effectiveDepth = units::ValueIn(d, lengthUnit);
    face.width = width;
    face.fy = fy;
    face.fc = fc;

    // As fy (d - a/2) = T As - K As^2, with T = fy d and K = fy^2 / (2 0.85 f'c b).
    const units::Physical t = fyQ * d;
    const units::Physical k = (0.5 * fyQ * fyQ) / (0.85 * fcQ * b);
    face.linear = units::ValueIn(t * areaUnit, unit);
    face.quadratic = units::ValueIn(areaUnit * areaUnit * k, unit);
    // The stress block depth a = As fy / (0.85 f'c b) reaches d at this area; beyond it the
    // parabola falls, while the section's strength does not.
    face.peak = units::ValueIn(0.85 * fcQ * b * d / fyQ, areaUnit);
    face.ceiling = kMaxSteelRatio * depth * width;

    // Shrinkage and temperature steel: 1/8 in^2 per foot of width.
    face.minimumArea =
        units::ValueIn(0.125 * units::Pow(units::in(), 2) / units::ft() * b, areaUnit);

    // Enough steel to develop 1.2 times the cracking moment of the gross section, on the same
    // face; the modulus of rupture is 7.5 sqrt(f'c) with f'c in psi.
    const units::Stress fr = 7.5 * units::Sqrt(fcQ / units::psi()) * units::psi();
    const units::Length h = GetDepth();
    const units::Moment mcr = fr * b * h * h / 6.0;
    face.crackingMoment = units::ValueIn(1.2 * mcr / face.phi, unit);
    face.crackingSearch = SteelForMoment(face, face.crackingMoment, face.crackingArea);

    // The balanced steel ratio rho_b = 0.85 beta1 (f'c / fy) 87000 / (87000 + fy), fy and f'c in
    // psi (8.16.3.1.1); at most three quarters of it.
    const double fcPsi = units::ValueIn(fcQ, units::psi());
    const double fyPsi = units::ValueIn(fyQ, units::psi());
    const double rhoB = 0.85 * Beta1(fcPsi) * (fcPsi / fyPsi) * 87000.0 / (87000.0 + fyPsi);
    face.maximumArea = 0.75 * rhoB * face.width * face.effectiveDepth;
    return face;
}

units::Force TAASHTO16Beam::OneWayConcreteShear(bool fromTop) const
{
    // Beam action: the concrete carries 2 sqrt(f'c) b d, f'c in psi.
    return 2.0 * RootOfFcInPsi(GetFc()) * GetWidth() * PositiveEffectiveDepth(fromTop);
}

units::Force TAASHTO16Beam::PunchingConcreteShear(const units::Length& bo) const
{
    // Two-way action is designed on the depth to the bottom steel; the concrete carries
    // 4 sqrt(f'c) bo d, f'c in psi, for every column shape.
    return 4.0 * RootOfFcInPsi(GetFc()) * bo * PositiveEffectiveDepth(false);
}

std::unique_ptr<TFlexureResult> TAASHTO16Beam::DesignFlexure(const units::Moment& Mu,
                                                             std::uint8_t phiCase) const
{
    const TFlexureFace face = FlexureFace(Mu.GetValue() <= 0.0, phiCase);
    const TFlexureSteel steel = SizeFlexureSteel(face, units::ValueIn(Mu, SolverMomentUnit()));
    auto result =
        std::make_unique<TFlexureResult>(steel.area * units::Pow(lengthUnit, 2), Mu, face.phi,
                                         steel.leverArm * lengthUnit, steel.governs);
    result->search = steel.search;
    result->phiMn = steel.phiMn * SolverMomentUnit();
    return result;
}

namespace {

std::unique_ptr<TShearResult> StirrupsFor(const units::Force& Vu, const units::Force& Vc,
                                          const units::Stress& fy, const units::Length& d,
                                          double phi)
{
    const units::Length s = TAASHTO16Beam::StirrupSpacing();
    // Quantities hold SI base magnitudes: newtons, pascals, metres.
    const TStirrups stirrups =
        SizeStirrups(Vu.GetValue(), Vc.GetValue(), fy.GetValue(), d.GetValue(), s.GetValue(), phi);
    units::Force v = Vu;
    if (v < 0.0 * units::kN()) {
        v = -1.0 * Vu;
    }
    return std::make_unique<TShearResult>(stirrups.avM2 * units::Pow(units::m(), 2), s, v, phi, 0);
}

} // namespace

std::unique_ptr<TShearResult> TAASHTO16Beam::DesignShear(const units::Force& Vu, bool fromTop,
                                                         std::uint8_t phiCase) const
{
    const units::Length d = PositiveEffectiveDepth(fromTop);
    return StirrupsFor(Vu, OneWayConcreteShear(fromTop), GetFy(), d, PhiShear(phiCase));
}

std::unique_ptr<TShearResult> TAASHTO16Beam::DesignPunchingShear(const units::Force& Vu,
                                                                 const units::Length& /*capWidth*/,
                                                                 const units::Length& bo,
                                                                 std::uint8_t phiCase) const
{
    const units::Length d = PositiveEffectiveDepth(false);
    return StirrupsFor(Vu, PunchingConcreteShear(bo), GetFy(), d, PhiShear(phiCase));
}

double FlexuralStrength(const TFlexureFace& face, double x)
{
    const double as = std::min(x, face.peak);
    return face.linear * as - face.quadratic * as * as;
}

double Beta1(double fcPsi)
{
    return std::clamp(0.85 - 0.05 * (fcPsi - 4000.0) / 1000.0, 0.65, 0.85);
}

TSearchOutcome SteelForMoment(const TFlexureFace& face, double moment, double& area)
{
    if (!(moment > 0.0)) {
        area = 0.0;
        return TSearchOutcome::Converged;
    }
    const double top = std::min(face.peak, face.ceiling);
    if (moment > FlexuralStrength(face, top)) {
        area = face.ceiling;
        return TSearchOutcome::AtCeiling;
    }
    // linear As - quadratic As^2 = M: the smaller root, written so that it does not cancel.
    const double t = face.linear;
    const double discriminant = std::max(0.0, t * t - 4.0 * face.quadratic * moment);
    area = 2.0 * moment / (t + std::sqrt(discriminant));
    return TSearchOutcome::Converged;
}

TFlexureSteel SizeFlexureSteel(const TFlexureFace& face, double Mu)
{
    TFlexureSteel steel;
    // Strength: the steel that develops |Mu| / phi.
    steel.search = SteelForMoment(face, std::fabs(Mu) / face.phi, steel.strengthArea);
    steel.overReinforced =
        steel.search != TSearchOutcome::Converged || steel.strengthArea > face.maximumArea;
    steel.area = steel.strengthArea;
    steel.governs = TFlexureResult::kStrength;
    if (steel.area < face.minimumArea) {
        steel.area = face.minimumArea;
        steel.governs = TFlexureResult::kShrinkageAndTemperature;
    }
    // At least the steel that develops 1.2 Mcr (8.17.1.1); where no steel can, one third more
    // than strength asks for, which the article accepts in its place.
    const double crackingArea = face.crackingSearch == TSearchOutcome::Converged
                                    ? face.crackingArea
                                    : 4.0 / 3.0 * steel.strengthArea;
    if (steel.area < crackingArea) {
        steel.area = crackingArea;
        steel.governs = TFlexureResult::kCrackingMoment;
    }
    const double a = steel.area * face.fy / (0.85 * face.fc * face.width);
    steel.leverArm = face.effectiveDepth - a / 2.0;
    steel.phiMn = face.phi * FlexuralStrength(face, steel.area);
    return steel;
}

TStirrups SizeStirrups(double vuN, double vcN, double fyPa, double dM, double sM, double phi)
{
    TStirrups stirrups;
    const double v = std::fabs(vuN);
    stirrups.vsN = v / phi - vcN;
    // All legs within one spacing carry Vs at yield over the depth d.
    stirrups.avM2 = (stirrups.vsN * sM) / (fyPa * dM);
    if (stirrups.avM2 < 0.0) {
        stirrups.avM2 = 0.0; // the concrete alone carries the shear
        stirrups.vsN = 0.0;
    }
    return stirrups;
}

} // namespace AASHTO16
