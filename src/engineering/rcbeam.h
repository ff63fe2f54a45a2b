#pragma once

#include <cstdint>
#include <memory>

#include "engineering/solver.h"
#include "units/kinds.h"

// The answer of a flexure design: the tension steel across the section width, which rule fixed
// it, the lever arm d - a/2 at that steel, and the factored moment as received.
struct TFlexureResult {
    enum Governs : int { kStrength = 0, kShrinkageAndTemperature = 1, kCrackingMoment = 2 };

    units::Area As;
    int governs = kStrength;
    units::Length leverArm;
    units::Moment Mu;
    double phi = 1.0;
    TSearchOutcome search = TSearchOutcome::Converged; // of the strength search
    units::Moment phiMn;                               // phi Mn at As

    TFlexureResult(const units::Area& as, const units::Moment& mu, double phi,
                   const units::Length& leverArm, int governs)
        : As(as), governs(governs), leverArm(leverArm), Mu(mu), phi(phi), phiMn(0.0 * mu)
    {
    }
};

// The answer of a shear design: the area of all stirrup legs within one spacing (never
// negative), that spacing, the magnitude of the factored shear and the factor applied.
struct TShearResult {
    units::Area Av;
    units::Length spacing;
    units::Force Vu;
    double phi = 1.0;
    int status = 0;

    TShearResult(const units::Area& av, const units::Length& spacing, const units::Force& vu,
                 double phi, int status)
        : Av(av), spacing(spacing), Vu(vu), phi(phi), status(status)
    {
    }
};

// A rectangular reinforced-concrete section and its three design rules. `phiCase` 1 applies the
// code's strength reduction factors; any other value designs with phi = 1. Each design
// returns a new record owned by the caller and leaves the section unchanged.
class TRCBeam {
public:
    bool usUnits = false;

    virtual std::unique_ptr<TFlexureResult> DesignFlexure(const units::Moment& Mu,
                                                          std::uint8_t phiCase) const = 0;
    virtual std::unique_ptr<TShearResult> DesignShear(const units::Force& Vu, bool fromTop,
                                                      std::uint8_t phiCase) const = 0;
    virtual std::unique_ptr<TShearResult> DesignPunchingShear(const units::Force& Vu,
                                                              const units::Length& capWidth,
                                                              const units::Length& bo,
                                                              std::uint8_t phiCase) const = 0;

protected:
    explicit TRCBeam(bool usUnits) : usUnits(usUnits) {}
    // Sections are local values of the code that designs with them, never deleted through a
    // pointer to this base.
    ~TRCBeam() = default;
    TRCBeam(const TRCBeam&) = default;
    TRCBeam& operator=(const TRCBeam&) = default;
};
