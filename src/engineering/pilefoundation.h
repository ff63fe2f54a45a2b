#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "datatype/geometry.h"
#include "engineering/pilereaction.h"
#include "engineering/rcbeam.h"
#include "units/kinds.h"

namespace AASHTO16 {
class TAASHTO16Beam;
}

// A load case the pile group cannot carry, for example a moment about a line on which every
// pile stands. The message names the moment: "cannot resist Mxx: all piles lie on one line".
class TPileGroupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The four capacities of one pile. Stored for the report; no computation of the cap reads them.
struct TPileCapacity {
    units::Force ultimateTension;
    units::Force ultimateCompression;
    units::Force serviceTension;
    units::Force serviceCompression;
};

// The lines along which the design checks cut the cap, in metres from the cap centre. The column
// is replaced by the rectangle of the column's area with the column's width-to-length ratio
// (the equivalent column). d is the effective depth: dB to the bottom steel, dT to the top.
struct TCriticalSections {
    double equivalentLengthM = 0.0; // Le, along x
    double equivalentWidthM = 0.0;  // We, along y
    double faceYM = 0.0;            // bY = We / 2: flexure sections at y = +-bY
    double faceXM = 0.0;            // bX = Le / 2: flexure sections at x = +-bX
    // One-way shear sections at d from the faces: upward shear at face + dB, downward at
    // face + dT.
    double shearLineYBottomM = 0.0; // y = +-(bY + dB)
    double shearLineYTopM = 0.0;    // y = +-(bY + dT)
    double shearLineXBottomM = 0.0; // x = +-(bX + dB)
    double shearLineXTopM = 0.0;    // x = +-(bX + dT)
    double punchingHalfXM = 0.0;    // c1 = Le / 2 + dB / 2: punching rectangle |x| <= c1
    double punchingHalfYM = 0.0;    // c2 = We / 2 + dB / 2: punching rectangle |y| <= c2
    double flexureOverhangYM = 0.0; // aY = W/2 - bY, strip width L
    double flexureOverhangXM = 0.0; // aX = L/2 - bX, strip width W
    double perimeterM = 0.0;        // bo = 4 (c1 + c2), the full punching perimeter
    double punchingAreaM2 = 0.0;    // Ain = 4 c1 c2, the area inside the punching rectangle
};

// The centroid of a pile group and its second moments about its centroidal axes, each pile
// counting as a unit area, in metres: Ixx = sum of (y - yBar)^2, Iyy = sum of (x - xBar)^2.
struct TPileGroupSums {
    std::size_t count = 0;
    double xBar = 0.0;
    double yBar = 0.0;
    double ixxM2 = 0.0;
    double iyyM2 = 0.0;
    double ixyM2 = 0.0; // sum of (x - xBar) (y - yBar): zero for a group symmetric about an axis
};
TPileGroupSums SumsOfPileGroup(const datatype::GPoint<double>* piles, std::size_t count);

// The reactions in kN of `count` piles (centres in metres, their sums from SumsOfPileGroup) of
// a rigid cap under the vertical load P (kN, weights included) and the moments Mxx and Myy
// (kN m) about the cap centre, written to `reactionsKn` in pile order. Returns nullptr, or why
// the group cannot carry the load (then `reactionsKn` is empty): a moment about a line on which
// every pile stands, or numbers beyond the range of a double.
const char* DistributeOverPiles(const datatype::GPoint<double>* piles, const TPileGroupSums& sums,
                                double pKn, double mxxKnM, double myyKnM,
                                std::vector<double>& reactionsKn);

// One rectangular concrete pile cap under one column, on a group of vertical piles. Plan
// coordinates are metres from the cap centre (also the column centre): x along the cap length
// L, y along the cap width W. Mxx is the column moment about the X-X axis (y = 0), Myy about
// the Y-Y axis (x = 0).
//
// Design numbers are kept as plain doubles in the internal units (m, MPa, kN, kN/m^3); every
// setter takes a typed number with the unit it was typed in, and every accessor answers in a
// quantity or in a unit the caller names. A unit of the wrong dimension throws
// units::InconsistentUnits and changes nothing. The cap validates no values: that is the
// model's work.
class TPileFoundation {
public:
    TPileFoundation();
    TPileFoundation(const TPileFoundation&) = delete;
    TPileFoundation& operator=(const TPileFoundation&) = delete;

    // Copied into every concrete section the cap builds; false: sections work in SI units.
    bool GetUsUnits() const { return usUnits; }
    void SetUsUnits(bool us) { usUnits = us; }

    void SetPileCapWidth(double value, const units::Length& unit);
    void SetPileCapLength(double value, const units::Length& unit);
    void SetPileCapDepth(double value, const units::Length& unit);
    void SetConcreteStrength(double value, const units::Stress& unit);
    void SetRebarYieldStrength(double value, const units::Stress& unit);
    void SetEdgeDistance(double value, const units::Length& unit);
    void SetPileDiameter(double value, const units::Length& unit);
    void SetConcreteDensity(double value, const units::Density& unit);
    void SetColumnWidth(double value, const units::Length& unit);
    void SetColumnLength(double value, const units::Length& unit);
    void SetColumnArea(double value, const units::Area& unit);
    void SetBottomReinfClr(double value, const units::Length& unit);
    void SetTopReinfClr(double value, const units::Length& unit);
    void SetSoilDepth(double value, const units::Length& unit);
    void SetSoilDensity(double value, const units::Density& unit);

    void SetUltimateTension(double value, const units::Force& unit);
    void SetUltimateCompression(double value, const units::Force& unit);
    void SetServiceTension(double value, const units::Force& unit);
    void SetServiceCompression(double value, const units::Force& unit);
    const TPileCapacity& GetCapacity() const { return capacity; }

    double GetWidthIn(const units::Length& unit) const;
    double GetLengthIn(const units::Length& unit) const;
    units::Length GetPileCapWidth() const;
    units::Length GetPileCapLength() const;
    units::Length GetPileCapDepth() const;
    units::Stress GetConcreteStrength() const;
    units::Stress GetRebarYieldStrength() const;
    units::Length GetEdgeDistance() const;
    units::Length GetPileDiameter() const;
    units::Density GetConcreteDensity() const;
    units::Length GetColumnWidth() const;
    units::Length GetColumnLength() const;
    units::Area GetColumnArea() const;
    units::Length GetBottomReinfClr() const;
    units::Length GetTopReinfClr() const;
    units::Length GetSoilDepth() const;
    units::Density GetSoilDensity() const;

    // ---- Pile layout ----
    void ClearPiles();
    // Appends a row of `count` piles at `spacing`, centred on x = 0, at y = `offset`; with
    // `mirror` each pile is followed by its twin at y = -offset.
    void AddPileRow(int count, const units::Length& spacing, const units::Length& offset,
                    bool mirror);
    // Appends one pile centred at (x, y).
    void AddPile(const units::Length& x, const units::Length& y);
    // The pile centres in metres, in layout order.
    const std::vector<datatype::GPoint<double>>& GetPiles() const { return piles; }
    // The pile centres as numbers of `unit`, in layout order.
    std::vector<datatype::GPoint<double>> GetPilesIn(const units::Length& unit) const;

    // ---- Pile reactions ----
    // Second moments of the pile group about its centroidal axes, each pile counting as a unit
    // area: Ixx = sum of (y - ybar)^2 (axis parallel to X-X), Iyy = sum of (x - xbar)^2.
    units::Area GetIxx() const;
    units::Area GetIyy() const;
    // W L D times the unit weight of concrete.
    units::Force GetCapWeight() const;
    // (W L - column area) times the soil depth and unit weight.
    units::Force GetSoilWeight() const;

    // Reactions of every pile, in layout order, for a rigid cap under the column load plus the
    // weight of cap and soil, distributed about the centroid of the pile group so that they
    // balance the load and both moments. Throws TPileGroupError when the group cannot resist a
    // moment (every pile on one line) or the numbers overflow; with no piles the vector is empty.
    std::vector<TPileReaction> CalculatePileReactions(const units::Force& axial,
                                                      const units::Moment& mxx,
                                                      const units::Moment& myy) const;

    // ---- Critical sections ----
    TCriticalSections GetCriticalSections() const;
    // bo, the perimeter of the punching rectangle around the column.
    units::Length GetCriticalPerimeter() const;

    // Fill a section with the cap's data: width W for a section parallel to Y, else L.
    void BuildSection(AASHTO16::TAASHTO16Beam& section, bool parallelToY) const;
    // The punching section is always L wide.
    void BuildPunchingSection(AASHTO16::TAASHTO16Beam& section) const;

private:
    bool usUnits = false;
    units::Length lengthUnit;
    units::Force forceUnit;
    units::Moment momentUnit;
    units::Stress stressUnit;
    units::Density densityUnit;

    double pileCapWidth = 0.0;
    double pileCapLength = 0.0;
    double pileCapDepth = 0.0;
    double concreteStrength = 0.0;
    double rebarYieldStrength = 0.0;
    double edgeDistance = 0.0;
    double pileDiameter = 0.0;
    double concreteDensity = 0.0;
    double columnWidth = 0.0;
    double columnLength = 0.0;
    double columnArea = 0.0;
    double bottomReinfClr = 0.0;
    double topReinfClr = 0.0;
    double soilDepth = 0.0;
    double soilDensity = 0.0;

    std::vector<datatype::GPoint<double>> piles;
    TPileCapacity capacity;
};
