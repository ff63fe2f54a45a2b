#pragma once

#include <cstdint>
#include <memory>

#include "engineering/rcbeam.h"
#include "engineering/solver.h"
#include "units/kinds.h"

namespace AASHTO16 {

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

private:
    friend class TSolveForAs;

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
    // d - a/2 for the area As of the face that Mu puts in tension.
    units::Length LeverArm(const units::Area& As, const units::Moment& Mu) const;
    units::Length PositiveEffectiveDepth(bool fromTop) const;
};

// The nominal moment strength As fy (d - a/2) of the section for a steel area x (square
// lengthUnits of the section), less |M|, in kN m (kip ft with US units). The face is the bottom
// for M > 0 and the top otherwise. Past the area whose stress block reaches the depth d the
// strength would fall again; more steel adds no strength there, so the function levels off and
// a search cannot lose a root beyond the peak.
//
// The strength is a parabola in x whose coefficients depend only on the section and the face;
// they are evaluated on quantities once, when the function is made, so that the search's probes
// cost a few multiplications.
class TSolveForAs final : public TSolverFunction {
public:
    TSolveForAs(const TAASHTO16Beam* beam, const units::Moment& M);
    double operator()(double x) override;

private:
    const TAASHTO16Beam* beam;
    units::Moment M;
    double linear = 0.0;    // fy d per area unit, in moment units
    double quadratic = 0.0; // fy^2 / (2 0.85 f'c b) per area unit squared, in moment units
    double required = 0.0;  // |M| in moment units
    double peak = 0.0;      // the area whose stress block depth equals d
};

} // namespace AASHTO16
