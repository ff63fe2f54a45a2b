#pragma once

#include <cstdint>
#include <memory>

#include "engineering/rcbeam.h"
#include "engineering/solver.h"
#include "units/kinds.h"

namespace AASHTO16 {

// The numbers of one face of a section that a flexure design needs and that the section alone
// fixes, in the section's units (m, m^2, kN m; or in, in^2, kip ft with US units). Evaluated on
// quantities once; a design for any number of moments then runs on plain numbers.
struct TFlexureFace {
    bool top = false;
    double phi = 1.0;
    double effectiveDepth = 0.0; // d to the steel of this face
    double width = 0.0;          // b
    double fy = 0.0;             // section stress units
    double fc = 0.0;
    // The nominal strength As fy (d - a/2) = linear As - quadratic As^2, in moment units, up to
    // `peak`, the area whose stress block reaches d; it levels off beyond.
    double linear = 0.0;
    double quadratic = 0.0;
    double peak = 0.0;
    double ceiling = 0.0;        // the top of the steel searches: 10 % of the gross section
    double minimumArea = 0.0;    // shrinkage and temperature steel, 1/8 in^2 per foot of width
    double maximumArea = 0.0;    // 0.75 rho_b b d (8.16.3.1.1)
    double crackingMoment = 0.0; // 1.2 Mcr / phi on this face, moment units
    double crackingArea = 0.0;   // the steel that develops it
    TSearchOutcome crackingSearch = TSearchOutcome::Converged;
};

// The least steel area of `face` whose nominal strength is `moment` (moment units, >= 0), by the
// closed form of the rectangular stress block: As = 2 M / (T + sqrt(T^2 - 4 K M)). AtCeiling,
// with the ceiling as the area, when no steel up to the ceiling develops the moment.
TSearchOutcome SteelForMoment(const TFlexureFace& face, double moment, double& area);

// beta1 of the stress block for f'c in psi (8.16.2.7): 0.85 up to 4000 psi, 0.05 less per
// 1000 psi above, not below 0.65.
double Beta1(double fcPsi);

// The flexural steel of one face for one moment, in the face's units.
struct TFlexureSteel {
    double area = 0.0;         // As, the largest of the three rules
    int governs = 0;           // TFlexureResult::Governs: the rule that fixed As
    double strengthArea = 0.0; // the steel that develops |Mu| / phi
    TSearchOutcome search = TSearchOutcome::Converged; // AtCeiling: no steel up to the ceiling
    bool overReinforced = false; // the strength steel exceeds 0.75 rho_b b d, or the ceiling
    double phiMn = 0.0;          // phi As fy (d - a/2) at As, moment units
    double leverArm = 0.0;       // d - a/2 at As, length units
};

// Sizes the steel of `face` for the factored moment |Mu| (moment units of the face). Steel that
// no area up to the ceiling provides is reported as such, never dropped.
TFlexureSteel SizeFlexureSteel(const TFlexureFace& face, double Mu);

// Stirrups at spacing s for the factored shear |Vu| with the concrete carrying Vc, in SI base
// units (N, Pa, m, m^2): Vs = |Vu| / phi - Vc, Av = Vs s / (fy d), never below zero.
struct TStirrups {
    double vsN = 0.0;
    double avM2 = 0.0;
};
TStirrups SizeStirrups(double vuN, double vcN, double fyPa, double dM, double sM, double phi);

// A rectangular section designed by load factor design to the AASHTO Standard Specifications
// for Highway Bridges, 16th edition. It keeps its six numbers in metres and MPa, or in inches
// and ksi when `usUnits` is set, and evaluates every code formula on quantities, so the answer
// does not depend on the unit pair. A design whose effective depth (depth less the clearance of
// the face it designs) is not positive throws std::domain_error.
class TAASHTO16Beam final : public TRCBeam {
public:
    explicit TAASHTO16Beam(bool usUnits) : TRCBeam(usUnits) {}

    // Replaces the whole section. A quantity of the wrong dimension throws
    // units::InconsistentUnits and leaves the section partly set.
    void SetSection(bool us, const units::Length& b, const units::Length& h,
                    const units::Length& topClr, const units::Length& bottomClr,
                    const units::Stress& fyIn, const units::Stress& fcIn);

    units::Length GetWidth() const { return width * lengthUnit; }
    units::Length GetDepth() const { return depth * lengthUnit; }
    units::Stress GetFy() const { return fy * stressUnit; }
    units::Stress GetFc() const { return fc * stressUnit; }
    units::Length GetTopClearance() const { return topClearance * lengthUnit; }
    units::Length GetBottomClearance() const { return bottomClearance * lengthUnit; }

    // Tension steel for the factored moment Mu: positive Mu puts the bottom steel in tension,
    // zero or negative the top steel. The strength answer is raised to the shrinkage and
    // temperature steel (1/8 in^2 per ft of width) and to the steel that develops 1.2 times the
    // cracking moment.
    std::unique_ptr<TFlexureResult> DesignFlexure(const units::Moment& Mu,
                                                  std::uint8_t phiCase) const override;
    // Stirrups at 300 mm for the shear Vu across the full width; the concrete carries
    // 2 sqrt(f'c) b d (psi). `fromTop` measures d to the top steel.
    std::unique_ptr<TShearResult> DesignShear(const units::Force& Vu, bool fromTop,
                                              std::uint8_t phiCase) const override;
    // Stirrups at 300 mm for the punching shear Vu on the perimeter bo; the concrete carries
    // 4 sqrt(f'c) bo d (psi), d to the bottom steel. `capWidth` does not enter.
    std::unique_ptr<TShearResult> DesignPunchingShear(const units::Force& Vu,
                                                      const units::Length& capWidth,
                                                      const units::Length& bo,
                                                      std::uint8_t phiCase) const override;

    // The effective depth to the bottom steel (fromTop false) or to the top steel (true).
    units::Length GetEffectiveDepth(bool fromTop) const;

    // What a flexure design of the top (true) or bottom face needs, once per section. Throws
    // std::domain_error when that face's effective depth is not positive.
    TFlexureFace FlexureFace(bool top, std::uint8_t phiCase) const;
    // The concrete's share of one-way shear, 2 sqrt(f'c) b d (f'c in psi), d to the top steel
    // (fromTop) or the bottom steel; of punching shear, 4 sqrt(f'c) bo d, d to the bottom steel.
    units::Force OneWayConcreteShear(bool fromTop) const;
    units::Force PunchingConcreteShear(const units::Length& bo) const;
    static units::Length StirrupSpacing();
    static double PhiShear(std::uint8_t phiCase);

private:
    units::Length lengthUnit;
    units::Stress stressUnit;
    double width = 0.0;
    double depth = 0.0;
    double fy = 0.0;
    double fc = 0.0;
    double topClearance = 0.0;
    double bottomClearance = 0.0;

    // The unit of the flexure searches' moments: kN m, or kip ft with US units.
    units::Moment SolverMomentUnit() const;
    units::Length PositiveEffectiveDepth(bool fromTop) const;
};

// The nominal moment strength of a face for a steel area x (square length units of the
// section), in the face's moment units: As fy (d - a/2). Past the area whose stress block
// reaches d the strength would fall again; more steel adds no strength there, so it levels off.
double FlexuralStrength(const TFlexureFace& face, double x);

} // namespace AASHTO16
