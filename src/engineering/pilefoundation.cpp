#include "engineering/pilefoundation.h"

#include <cmath>
#include <cstddef>

#include "units/unitclasses.h"

namespace {

constexpr double kZeroInertiaM2 = 1e-9; // piles within ~30 µm of one line
constexpr double kZeroMomentKnM = 1e-6; // below any moment a designer types

} // namespace

TPileFoundation::TPileFoundation()
    : lengthUnit(units::m()), forceUnit(units::kN()), momentUnit(units::kN_m()),
      stressUnit(units::MPa())
{
    // Unit weights are force per volume, kept in the Density kind.
    densityUnit = units::kN() * units::Pow(units::m(), -3);
    capacity.ultimateTension = 0.0 * units::kN();
    capacity.ultimateCompression = 0.0 * units::kN();
    capacity.serviceTension = 0.0 * units::kN();
    capacity.serviceCompression = 0.0 * units::kN();
}

// ---- Design numbers: typed value times the number of internal units in the typed unit ----

void TPileFoundation::SetPileCapWidth(double value, const units::Length& unit)
{
    pileCapWidth = value * units::ValueIn(unit, lengthUnit);
}

void TPileFoundation::SetPileCapLength(double value, const units::Length& unit)
{
    pileCapLength = value * units::ValueIn(unit, lengthUnit);
}

void TPileFoundation::SetPileCapDepth(double value, const units::Length& unit)
{
    pileCapDepth = value * units::ValueIn(unit, lengthUnit);
}

void TPileFoundation::SetConcreteStrength(double value, const units::Stress& unit)
{
    concreteStrength = value * units::ValueIn(unit, stressUnit);
}

void TPileFoundation::SetRebarYieldStrength(double value, const units::Stress& unit)
{
    rebarYieldStrength = value * units::ValueIn(unit, stressUnit);
}

void TPileFoundation::SetEdgeDistance(double value, const units::Length& unit)
{
    edgeDistance = value * units::ValueIn(unit, lengthUnit);
}

void TPileFoundation::SetPileDiameter(double value, const units::Length& unit)
{
    pileDiameter = value * units::ValueIn(unit, lengthUnit);
}

void TPileFoundation::SetConcreteDensity(double value, const units::Density& unit)
{
    concreteDensity = value * units::ValueIn(unit, densityUnit);
}

void TPileFoundation::SetColumnWidth(double value, const units::Length& unit)
{
    columnWidth = value * units::ValueIn(unit, lengthUnit);
}

void TPileFoundation::SetColumnLength(double value, const units::Length& unit)
{
    columnLength = value * units::ValueIn(unit, lengthUnit);
}

void TPileFoundation::SetColumnArea(double value, const units::Area& unit)
{
    columnArea = value * units::ValueIn(unit, units::Pow(lengthUnit, 2));
}

void TPileFoundation::SetBottomReinfClr(double value, const units::Length& unit)
{
    bottomReinfClr = value * units::ValueIn(unit, lengthUnit);
}

void TPileFoundation::SetTopReinfClr(double value, const units::Length& unit)
{
    topReinfClr = value * units::ValueIn(unit, lengthUnit);
}

void TPileFoundation::SetSoilDepth(double value, const units::Length& unit)
{
    soilDepth = value * units::ValueIn(unit, lengthUnit);
}

void TPileFoundation::SetSoilDensity(double value, const units::Density& unit)
{
    soilDensity = value * units::ValueIn(unit, densityUnit);
}

void TPileFoundation::SetUltimateTension(double value, const units::Force& unit)
{
    capacity.ultimateTension = value * unit;
}

void TPileFoundation::SetUltimateCompression(double value, const units::Force& unit)
{
    capacity.ultimateCompression = value * unit;
}

void TPileFoundation::SetServiceTension(double value, const units::Force& unit)
{
    capacity.serviceTension = value * unit;
}

void TPileFoundation::SetServiceCompression(double value, const units::Force& unit)
{
    capacity.serviceCompression = value * unit;
}

double TPileFoundation::GetWidthIn(const units::Length& unit) const
{
    return units::ValueIn(pileCapWidth * lengthUnit, unit);
}

double TPileFoundation::GetLengthIn(const units::Length& unit) const
{
    return units::ValueIn(pileCapLength * lengthUnit, unit);
}

units::Length TPileFoundation::GetPileCapWidth() const
{
    return pileCapWidth * lengthUnit;
}
units::Length TPileFoundation::GetPileCapLength() const
{
    return pileCapLength * lengthUnit;
}
units::Length TPileFoundation::GetPileCapDepth() const
{
    return pileCapDepth * lengthUnit;
}
units::Stress TPileFoundation::GetConcreteStrength() const
{
    return concreteStrength * stressUnit;
}
units::Stress TPileFoundation::GetRebarYieldStrength() const
{
    return rebarYieldStrength * stressUnit;
}
units::Length TPileFoundation::GetEdgeDistance() const
{
    return edgeDistance * lengthUnit;
}
units::Length TPileFoundation::GetPileDiameter() const
{
    return pileDiameter * lengthUnit;
}
units::Density TPileFoundation::GetConcreteDensity() const
{
    return concreteDensity * densityUnit;
}
units::Length TPileFoundation::GetColumnWidth() const
{
    return columnWidth * lengthUnit;
}
units::Length TPileFoundation::GetColumnLength() const
{
    return columnLength * lengthUnit;
}
units::Area TPileFoundation::GetColumnArea() const
{
    return columnArea * units::Pow(lengthUnit, 2);
}
units::Length TPileFoundation::GetBottomReinfClr() const
{
    return bottomReinfClr * lengthUnit;
}
units::Length TPileFoundation::GetTopReinfClr() const
{
    return topReinfClr * lengthUnit;
}
units::Length TPileFoundation::GetSoilDepth() const
{
    return soilDepth * lengthUnit;
}
units::Density TPileFoundation::GetSoilDensity() const
{
    return soilDensity * densityUnit;
}

// ---- Pile layout ----

void TPileFoundation::ClearPiles()
{
    piles.clear();
}

void TPileFoundation::AddPileRow(int count, const units::Length& spacing,
                                 const units::Length& offset, bool mirror)
{
    const double s = units::ValueIn(spacing, lengthUnit);
    const double o = units::ValueIn(offset, lengthUnit);
    // The row is centred on x = 0: n piles at spacing s span -(n - 1) s / 2 to +(n - 1) s / 2.
    const double x0 = (1 - count) * s * 0.5;
    for (int i = 0; i < count; ++i) {
        const double x = i * s + x0;
        piles.push_back({x, o});
        if (mirror) {
            piles.push_back({x, -o});
        }
    }
}

void TPileFoundation::AddPile(const units::Length& x, const units::Length& y)
{
    piles.push_back({units::ValueIn(x, lengthUnit), units::ValueIn(y, lengthUnit)});
}

std::vector<datatype::GPoint<double>> TPileFoundation::GetPilesIn(const units::Length& unit) const
{
    const double f = units::ValueIn(lengthUnit, unit);
    std::vector<datatype::GPoint<double>> inUnit;
    inUnit.reserve(piles.size());
    for (const datatype::GPoint<double>& pile : piles) {
        inUnit.push_back({pile.x * f, pile.y * f});
    }
    return inUnit;
}

// ---- Pile reactions ----

TPileGroupSums SumsOfPileGroup(const datatype::GPoint<double>* piles, std::size_t count)
{
    TPileGroupSums sums;
    sums.count = count;
    if (count == 0) {
        return sums;
    }
    for (std::size_t i = 0; i < count; ++i) {
        sums.xBar += piles[i].x;
        sums.yBar += piles[i].y;
    }
    sums.xBar /= static_cast<double>(count);
    sums.yBar /= static_cast<double>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double dx = piles[i].x - sums.xBar;
        const double dy = piles[i].y - sums.yBar;
        sums.ixxM2 += dy * dy;
        sums.iyyM2 += dx * dx;
        sums.ixyM2 += dx * dy;
    }
    return sums;
}

namespace {

// |Ixy| / (Ixx + Iyy) below which the axes are taken as independent: the rounding of a layout
// that is symmetric about an axis, never a real skew.
constexpr double kCoupledInertia = 1e-12;

// The rigid-cap solution of a group with a product of inertia: R = P/n + a (x - xBar) +
// b (y - yBar), with a Ixy + b Ixx = Mx' and a Iyy + b Ixy = My'. A group on one line in any
// direction resists only the moment about an axis across that line.
const char* DistributeCoupled(const datatype::GPoint<double>* piles, const TPileGroupSums& sums,
                              double pKn, double mxPrime, double myPrime,
                              std::vector<double>& reactionsKn)
{
    const std::size_t n = sums.count;
    const double ixx = sums.ixxM2;
    const double iyy = sums.iyyM2;
    const double ixy = sums.ixyM2;
    const double det = ixx * iyy - ixy * ixy;
    // The least second moment about any axis through the centroid: below kZeroInertiaM2 the
    // piles lie on one line, as for the axes themselves.
    const double least = 0.5 * (ixx + iyy - std::hypot(ixx - iyy, 2.0 * ixy));
    double a = 0.0;
    double b = 0.0;
    if (least >= kZeroInertiaM2 && det > 0.0) {
        a = (myPrime * ixx - mxPrime * ixy) / det;
        b = (mxPrime * iyy - myPrime * ixy) / det;
    } else {
        // On a line of direction (ux, uy): the piles at s along it take t s, which gives
        // Mx' = uy t S and My' = ux t S with S = Ixx + Iyy; the rest of the moment is unresisted.
        const double total = ixx + iyy;
        const double ux = std::sqrt(iyy / total);
        const double uy = std::copysign(std::sqrt(ixx / total), ixy);
        const double t = (mxPrime * uy + myPrime * ux) / total;
        const double restX = mxPrime - uy * t * total;
        const double restY = myPrime - ux * t * total;
        if (std::hypot(restX, restY) >= kZeroMomentKnM) {
            // Mxx is named first, as for the axes, unless the rest is mainly about Y-Y.
            return std::fabs(restX) >= (1.0 - 1e-9) * std::fabs(restY)
                       ? "cannot resist Mxx: all piles lie on one line"
                       : "cannot resist Myy: all piles lie on one line";
        }
        a = t * ux;
        b = t * uy;
    }
    reactionsKn.resize(n);
    const double share = pKn / static_cast<double>(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double r = share + a * (piles[i].x - sums.xBar) + b * (piles[i].y - sums.yBar);
        if (!std::isfinite(r)) {
            reactionsKn.clear();
            return "cannot compute the reactions: the numbers are too large";
        }
        reactionsKn[i] = r;
    }
    return nullptr;
}

} // namespace

const char* DistributeOverPiles(const datatype::GPoint<double>* piles, const TPileGroupSums& sums,
                                double pKn, double mxxKnM, double myyKnM,
                                std::vector<double>& reactionsKn)
{
    constexpr const char* kTooLarge = "cannot compute the reactions: the numbers are too large";
    reactionsKn.clear();
    const std::size_t n = sums.count;
    if (n == 0) {
        return nullptr;
    }

    // A rigid cap: the load P at the cap centre is carried by the group as P at its centroid
    // plus the moments of P's offset from it; each moment spreads linearly with the distance
    // from the centroidal axes.
    const double mxPrime = mxxKnM - pKn * sums.yBar;
    const double myPrime = myyKnM - pKn * sums.xBar;
    // Numbers beyond the range of a double (a spacing of 1e306 m, say) give no reactions at all;
    // NaN shares would let a capacity check pass on nothing.
    if (!std::isfinite(pKn) || !std::isfinite(mxPrime) || !std::isfinite(myPrime) ||
        !std::isfinite(sums.ixxM2) || !std::isfinite(sums.iyyM2) || !std::isfinite(sums.ixyM2)) {
        return kTooLarge;
    }
    // A group with a product of inertia (no axis of symmetry along x or y) couples the axes.
    if (std::fabs(sums.ixyM2) > kCoupledInertia * (sums.ixxM2 + sums.iyyM2)) {
        return DistributeCoupled(piles, sums, pKn, mxPrime, myPrime, reactionsKn);
    }
    const bool resistsMx = std::fabs(mxPrime) >= kZeroMomentKnM;
    const bool resistsMy = std::fabs(myPrime) >= kZeroMomentKnM;
    if (resistsMx && sums.ixxM2 < kZeroInertiaM2) {
        return "cannot resist Mxx: all piles lie on one line";
    }
    if (resistsMy && sums.iyyM2 < kZeroInertiaM2) {
        return "cannot resist Myy: all piles lie on one line";
    }

    reactionsKn.resize(n);
    const double share = pKn / static_cast<double>(n);
    for (std::size_t i = 0; i < n; ++i) {
        double r = share;
        if (resistsMx) {
            r += mxPrime * (piles[i].y - sums.yBar) / sums.ixxM2;
        }
        if (resistsMy) {
            r += myPrime * (piles[i].x - sums.xBar) / sums.iyyM2;
        }
        if (!std::isfinite(r)) {
            reactionsKn.clear();
            return kTooLarge;
        }
        reactionsKn[i] = r;
    }
    return nullptr;
}

units::Area TPileFoundation::GetIxx() const
{
    return SumsOfPileGroup(piles.data(), piles.size()).ixxM2 * units::Pow(lengthUnit, 2);
}

units::Area TPileFoundation::GetIyy() const
{
    return SumsOfPileGroup(piles.data(), piles.size()).iyyM2 * units::Pow(lengthUnit, 2);
}

units::Force TPileFoundation::GetCapWeight() const
{
    return pileCapWidth * pileCapLength * pileCapDepth * concreteDensity * forceUnit;
}

units::Force TPileFoundation::GetSoilWeight() const
{
    return (pileCapWidth * pileCapLength - columnArea) * soilDepth * soilDensity * forceUnit;
}

std::vector<TPileReaction> TPileFoundation::CalculatePileReactions(const units::Force& axial,
                                                                   const units::Moment& mxx,
                                                                   const units::Moment& myy) const
{
    // The weight of cap and soil always joins the column load, at the cap centre.
    const double p = units::ValueIn(axial + GetCapWeight() + GetSoilWeight(), forceUnit);
    std::vector<double> reactionsKn;
    const char* error = DistributeOverPiles(
        piles.data(), SumsOfPileGroup(piles.data(), piles.size()), p,
        units::ValueIn(mxx, momentUnit), units::ValueIn(myy, momentUnit), reactionsKn);
    if (error != nullptr) {
        throw TPileGroupError(error);
    }
    std::vector<TPileReaction> reactions;
    reactions.reserve(reactionsKn.size());
    for (std::size_t i = 0; i < reactionsKn.size(); ++i) {
        reactions.emplace_back(reactionsKn[i] * forceUnit, piles[i], lengthUnit);
    }
    return reactions;
}

// ---- Critical sections ----

TCriticalSections TPileFoundation::GetCriticalSections() const
{
    // The equivalent column has the column's area and its width-to-length ratio:
    // q = A Lc / Wc, Le = sqrt(q), We = sqrt(q) Wc / Lc.
    const double rootQ = std::sqrt(columnArea * columnLength / columnWidth);
    const double halfWidth = rootQ * (0.5 * columnWidth / columnLength);
    const double halfLength = 0.5 * rootQ;
    // Effective depths to the bottom and the top steel.
    const double dB = pileCapDepth - bottomReinfClr;
    const double dT = pileCapDepth - topReinfClr;

    TCriticalSections s;
    s.equivalentLengthM = rootQ;
    s.equivalentWidthM = rootQ * columnWidth / columnLength;
    // Flexure at the faces of the equivalent column; one-way shear at d beyond them
    // (8.16.6.6.1(a)), d to the steel the shear's direction puts in tension; punching at d / 2
    // beyond them (8.16.6.6.1(b)), d to the bottom steel.
    s.faceYM = halfWidth;
    s.faceXM = halfLength;
    s.shearLineYBottomM = halfWidth + dB;
    s.shearLineYTopM = halfWidth + dT;
    s.shearLineXBottomM = halfLength + dB;
    s.shearLineXTopM = halfLength + dT;
    s.punchingHalfXM = halfLength + 0.5 * dB;
    s.punchingHalfYM = halfWidth + 0.5 * dB;
    s.flexureOverhangYM = 0.5 * pileCapWidth - s.faceYM;
    s.flexureOverhangXM = 0.5 * pileCapLength - s.faceXM;
    s.perimeterM = 4.0 * (s.punchingHalfXM + s.punchingHalfYM);
    s.punchingAreaM2 = 4.0 * s.punchingHalfXM * s.punchingHalfYM;
    return s;
}

units::Length TPileFoundation::GetCriticalPerimeter() const
{
    return GetCriticalSections().perimeterM * lengthUnit;
}
