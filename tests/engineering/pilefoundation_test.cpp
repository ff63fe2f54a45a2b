/*
 * Tests the pile cap's stored design numbers. Each table row writes one value through a setter in
 * some unit, reads it back through the matching getter and converts it with units::ValueIn, so a
 * wrong member, a lost conversion or a wrong dimension each shows on its own row. Rows that start
 * from SetDefaultDesign have a known, nonzero value to compare against, such as when a rejected
 * setter must leave the old value. The same design also feeds the weight checks and the
 * PilesInUnit fixture, whose pile coordinates are read back in mm and ft.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "datatype/datatype.h"
#include "defaultdesign.h"
#include "engineering/engineering.h"
#include "units/units.h"

namespace {

using Setter = std::function<void(TPileFoundation&)>;
using Getter = std::function<units::Physical(const TPileFoundation&)>;

// Unit weight as kN per cubic metre. Rows use it both to type a value and to read it back, so the
// density setters and getters are checked in the same unit.
units::Density KnPerM3()
{
    return units::kN() * units::Pow(units::m(), -3);
}

// Each row sets one design number on a fresh cap, so a setter that writes the wrong member
// leaves its own accessor at zero. The units vary so that a missing conversion shows.
TEST(PileFoundation, StoresEachTypedNumberConvertedToItsInternalUnit)
{
    // set writes one value and get returns it as a units::Physical; the check converts that to
    // unit and compares with expected. Tolerance is 1e-3 for the psi and ksi rows because their
    // expected MPa values are rounded to three decimals. The foot and inch rows are exact: 30 ft
    // is 30 x 0.3048 = 9.144 m.
    struct Case {
        std::string name;
        Setter set;
        Getter get;
        units::Physical unit;
        double expected;
        double tolerance;
    };
    const units::Length m = units::m();
    const units::Stress mpa = units::MPa();
    const Case cases[] = {
        {"cap width 10000 mm", [](auto& c) { c.SetPileCapWidth(10000, units::mm()); },
         [](const auto& c) { return c.GetPileCapWidth(); }, m, 10.0, 1e-12},
        {"cap length 30 ft", [](auto& c) { c.SetPileCapLength(30, units::ft()); },
         [](const auto& c) { return c.GetPileCapLength(); }, m, 9.144, 1e-12},
        {"cap depth 2.5 m", [](auto& c) { c.SetPileCapDepth(2.5, units::m()); },
         [](const auto& c) { return c.GetPileCapDepth(); }, m, 2.5, 1e-12},
        {"f'c 4000 psi", [](auto& c) { c.SetConcreteStrength(4000, units::psi()); },
         [](const auto& c) { return c.GetConcreteStrength(); }, mpa, 27.579, 1e-3},
        {"fy 60 ksi", [](auto& c) { c.SetRebarYieldStrength(60, units::ksi()); },
         [](const auto& c) { return c.GetRebarYieldStrength(); }, mpa, 413.685, 1e-3},
        {"edge distance 675 mm", [](auto& c) { c.SetEdgeDistance(675, units::mm()); },
         [](const auto& c) { return c.GetEdgeDistance(); }, m, 0.675, 1e-12},
        {"pile diameter 18 in", [](auto& c) { c.SetPileDiameter(18, units::in()); },
         [](const auto& c) { return c.GetPileDiameter(); }, m, 0.4572, 1e-12},
        {"concrete 25 kN/m^3", [](auto& c) { c.SetConcreteDensity(25, KnPerM3()); },
         [](const auto& c) { return c.GetConcreteDensity(); }, KnPerM3(), 25.0, 1e-12},
        {"column width 1000 mm", [](auto& c) { c.SetColumnWidth(1000, units::mm()); },
         [](const auto& c) { return c.GetColumnWidth(); }, m, 1.0, 1e-12},
        {"column length 2000 mm", [](auto& c) { c.SetColumnLength(2000, units::mm()); },
         [](const auto& c) { return c.GetColumnLength(); }, m, 2.0, 1e-12},
        {"column area 2000000 mm^2",
         [](auto& c) { c.SetColumnArea(2000000, units::Pow(units::mm(), 2)); },
         [](const auto& c) { return c.GetColumnArea(); }, units::Pow(units::m(), 2), 2.0, 1e-12},
        {"column area 144 in^2", [](auto& c) { c.SetColumnArea(144, units::Pow(units::in(), 2)); },
         [](const auto& c) { return c.GetColumnArea(); }, units::Pow(units::m(), 2), 0.09290304,
         1e-12},
        {"bottom clearance 150 mm", [](auto& c) { c.SetBottomReinfClr(150, units::mm()); },
         [](const auto& c) { return c.GetBottomReinfClr(); }, m, 0.15, 1e-12},
        {"top clearance 3 in", [](auto& c) { c.SetTopReinfClr(3, units::in()); },
         [](const auto& c) { return c.GetTopReinfClr(); }, m, 0.0762, 1e-12},
        {"soil depth 150 mm", [](auto& c) { c.SetSoilDepth(150, units::mm()); },
         [](const auto& c) { return c.GetSoilDepth(); }, m, 0.15, 1e-12},
        {"soil 20 kN/m^3", [](auto& c) { c.SetSoilDensity(20, KnPerM3()); },
         [](const auto& c) { return c.GetSoilDensity(); }, KnPerM3(), 20.0, 1e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPileFoundation cap;
        c.set(cap);
        // For example, 18 in becomes 18 x 0.0254 = 0.4572 m, and 144 in^2 becomes 144 x 0.0254^2 =
        // 0.09290304 m^2.
        EXPECT_NEAR(units::ValueIn(c.get(cap), c.unit), c.expected, c.tolerance);
    }
}

// Width is typed in mm and length in m, so each getter must convert from the stored value rather
// than echo the typed number. 12 m in feet is 12 / 0.3048, about 39.37 ft.
TEST(PileFoundation, AnswersWidthAndLengthInTheUnitAskedFor)
{
    TPileFoundation cap;
    cap.SetPileCapWidth(8000, units::mm());
    cap.SetPileCapLength(12, units::m());
    EXPECT_NEAR(cap.GetWidthIn(units::m()), 8.0, 1e-12);
    EXPECT_NEAR(cap.GetWidthIn(units::mm()), 8000.0, 1e-9);
    EXPECT_NEAR(cap.GetLengthIn(units::m()), 12.0, 1e-12);
    EXPECT_NEAR(cap.GetLengthIn(units::ft()), 12.0 / 0.3048, 1e-9);
}

// A unit of another dimension is a programming error; it must not leave a half-converted number
// behind, so each row checks the default value is still stored after the throw.
TEST(PileFoundation, RefusesAUnitOfTheWrongDimensionAndKeepsTheValue)
{
    // setWrong passes a unit of another dimension. expected is the default design's value, which
    // must survive the throw.
    struct Case {
        std::string name;
        Setter setWrong;
        Getter get;
        units::Physical unit;
        double expected;
    };
    const units::Length m = units::m();
    const Case cases[] = {
        {"cap width in kN", [](auto& c) { c.SetPileCapWidth(5, units::kN()); },
         [](const auto& c) { return c.GetPileCapWidth(); }, m, 10.0},
        {"cap depth in m^2", [](auto& c) { c.SetPileCapDepth(5, units::Pow(units::m(), 2)); },
         [](const auto& c) { return c.GetPileCapDepth(); }, m, 2.5},
        {"f'c in mm", [](auto& c) { c.SetConcreteStrength(5, units::mm()); },
         [](const auto& c) { return c.GetConcreteStrength(); }, units::MPa(), 25.0},
        {"fy in kN", [](auto& c) { c.SetRebarYieldStrength(5, units::kN()); },
         [](const auto& c) { return c.GetRebarYieldStrength(); }, units::MPa(), 420.0},
        {"column area in mm", [](auto& c) { c.SetColumnArea(5, units::mm()); },
         [](const auto& c) { return c.GetColumnArea(); }, units::Pow(units::m(), 2), 2.0},
        {"column width in MPa", [](auto& c) { c.SetColumnWidth(5, units::MPa()); },
         [](const auto& c) { return c.GetColumnWidth(); }, m, 1.0},
        // A mass density is not a unit weight.
        {"concrete unit weight in kg/m^3",
         [](auto& c) { c.SetConcreteDensity(5, units::Physical(1, -3, 0, "kg/m^3", 1.0)); },
         [](const auto& c) { return c.GetConcreteDensity(); }, KnPerM3(), 25.0},
        {"soil unit weight in MPa", [](auto& c) { c.SetSoilDensity(5, units::MPa()); },
         [](const auto& c) { return c.GetSoilDensity(); }, KnPerM3(), 20.0},
        {"soil depth in kN m", [](auto& c) { c.SetSoilDepth(5, units::kN_m()); },
         [](const auto& c) { return c.GetSoilDepth(); }, m, 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPileFoundation cap;
        // The default design is set first so that the kept value is nonzero. A setter that zeroed
        // the member before throwing would then fail the check.
        SetDefaultDesign(cap);
        EXPECT_THROW(c.setWrong(cap), units::InconsistentUnits);
        EXPECT_NEAR(units::ValueIn(c.get(cap), c.unit), c.expected, 1e-12);
    }
}

// The getters that take a unit check its dimension too, including GetPilesIn, which converts a
// whole list of points.
TEST(PileFoundation, RefusesToAnswerInAUnitOfTheWrongDimension)
{
    TPileFoundation cap;
    SetDefaultDesign(cap);
    EXPECT_THROW(cap.GetWidthIn(units::kN()), units::InconsistentUnits);
    EXPECT_THROW(cap.GetLengthIn(units::MPa()), units::InconsistentUnits);
    EXPECT_THROW(cap.GetPilesIn(units::kN()), units::InconsistentUnits);
}

// A cap built with no setter calls has all four capacities at zero. Each is named kN, so the unit
// name is there even before any capacity is typed.
TEST(PileCapacity, StartsAtZeroKilonewtons)
{
    const TPileFoundation cap;
    const TPileCapacity& capacity = cap.GetCapacity();
    // Pointers to the four members let one loop check each capacity the same way.
    for (const units::Force* f : {&capacity.ultimateTension, &capacity.ultimateCompression,
                                  &capacity.serviceTension, &capacity.serviceCompression}) {
        EXPECT_EQ(units::ValueIn(*f, units::kN()), 0.0);
        EXPECT_EQ(f->GetName(), "kN");
    }
}

// Distinct values show a setter that fills another capacity; the kip shows the typed unit kept.
TEST(PileCapacity, EachSetterFillsItsOwnCapacityInTheTypedUnit)
{
    TPileFoundation cap;
    cap.SetUltimateTension(1100, units::kN());
    cap.SetUltimateCompression(2200, units::kN());
    cap.SetServiceTension(550, units::kN());
    // Service compression is typed in kip while the others are in kN. Reading it back in kip and
    // in kN shows the stored force keeps its typed unit and still converts: 300 kip is about
    // 1334.4666 kN.
    cap.SetServiceCompression(300, units::kip());
    const TPileCapacity& capacity = cap.GetCapacity();
    EXPECT_NEAR(units::ValueIn(capacity.ultimateTension, units::kN()), 1100.0, 1e-9);
    EXPECT_NEAR(units::ValueIn(capacity.ultimateCompression, units::kN()), 2200.0, 1e-9);
    EXPECT_NEAR(units::ValueIn(capacity.serviceTension, units::kN()), 550.0, 1e-9);
    EXPECT_NEAR(units::ValueIn(capacity.serviceCompression, units::kip()), 300.0, 1e-9);
    EXPECT_NEAR(units::ValueIn(capacity.serviceCompression, units::kN()), 1334.4666, 1e-3);
    EXPECT_EQ(capacity.ultimateTension.GetName(), "kN");
    EXPECT_EQ(capacity.serviceCompression.GetName(), "kip");
}

// Inputs are in mm, kN/m^3 and mm^2; expected weights are in kN.
struct WeightCase {
    std::string name;
    double widthMm;
    double lengthMm;
    double depthMm;
    double concreteKnM3;
    double columnAreaMm2;
    double soilDepthMm;
    double soilKnM3;
    double capWeightKn;
    double soilWeightKn;
};

// Cap: W L D times the unit weight of concrete. Soil: the plan area less the column's, times
// the soil depth and unit weight. Both in kN.
TEST(PileFoundation, WeighsTheCapAndTheSoilOverIt)
{
    // Default: 10 x 10 x 2.5 x 25 = 6250 kN, with soil (100 - 2) x 0.15 x 20 = 294 kN. Oblong: 8 x
    // 12 x 2 x 24 = 4608 kN, with soil (96 - 1.5) x 0.5 x 18 = 850.5 kN. A soil depth of zero
    // gives zero soil weight.
    const WeightCase cases[] = {
        {"default design", 10000, 10000, 2500, 25, 2000000, 150, 20, 6250.0, 294.0},
        {"oblong cap", 8000, 12000, 2000, 24, 1500000, 500, 18, 4608.0, 850.5},
        {"no soil", 6000, 6000, 1500, 25, 1000000, 0, 20, 1350.0, 0.0},
    };
    for (const WeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPileFoundation cap;
        // The default design fills every value the row does not set. The row's setters then
        // override width, length, depth, densities, column area and soil depth.
        SetDefaultDesign(cap);
        cap.SetPileCapWidth(c.widthMm, units::mm());
        cap.SetPileCapLength(c.lengthMm, units::mm());
        cap.SetPileCapDepth(c.depthMm, units::mm());
        cap.SetConcreteDensity(c.concreteKnM3, KnPerM3());
        cap.SetColumnArea(c.columnAreaMm2, units::Pow(units::mm(), 2));
        cap.SetSoilDepth(c.soilDepthMm, units::mm());
        cap.SetSoilDensity(c.soilKnM3, KnPerM3());
        EXPECT_NEAR(units::ValueIn(cap.GetCapWeight(), units::kN()), c.capWeightKn, 1e-9);
        EXPECT_NEAR(units::ValueIn(cap.GetSoilWeight(), units::kN()), c.soilWeightKn, 1e-9);
    }
}

// GetPilesIn decides by quantity equality, which uses the process-wide scalar tolerance that the
// text routines leave at other values; pin it for these tests.
class PilesInUnit : public ::testing::Test {
protected:
    // Members are built in declaration order before this body runs, so the tolerance is in force
    // while SetDefaultDesign runs and until the fixture is destroyed.
    PilesInUnit() { SetDefaultDesign(cap); }

    datatype::ScopedScalarTolerance tolerance{1e-5};
    TPileFoundation cap;
};

TEST_F(PilesInUnit, InMillimetresAreThePilesScaledByAThousand)
{
    // GetPilesIn returns a new vector in the asked unit. GetPiles holds metres, so each coordinate
    // in mm must be a thousand times larger.
    const std::vector<datatype::GPoint<double>> inMm = cap.GetPilesIn(units::mm());
    ASSERT_EQ(inMm.size(), cap.GetPiles().size());
    for (std::size_t i = 0; i < inMm.size(); ++i) {
        SCOPED_TRACE("pile " + std::to_string(i));
        EXPECT_NEAR(inMm[i].x, cap.GetPiles()[i].x * 1000.0, 1e-9);
        EXPECT_NEAR(inMm[i].y, cap.GetPiles()[i].y * 1000.0, 1e-9);
    }
    // The default mirrored row puts (-3.5, 3.5) m first, followed by its mirror image.
    EXPECT_NEAR(inMm[0].x, -3500.0, 1e-9);
    EXPECT_NEAR(inMm[0].y, 3500.0, 1e-9);
}

// Each call answers for the layout as it is then.
TEST_F(PilesInUnit, FollowTheLayoutFromCallToCall)
{
    // The default design's mirrored row of two gives four piles.
    ASSERT_EQ(cap.GetPilesIn(units::mm()).size(), 4u);
    cap.ClearPiles();
    // This replaces the layout with three unmirrored piles at x = -2, 0 and 2 m on y = 0. In feet
    // the outer piles sit at about -6.562 and 6.562 ft, and the middle pile sits at 0.
    cap.AddPileRow(3, 2 * units::m(), 0 * units::m(), false);
    const std::vector<datatype::GPoint<double>> inFt = cap.GetPilesIn(units::ft());
    ASSERT_EQ(inFt.size(), 3u);
    EXPECT_NEAR(inFt[0].x, -2.0 / 0.3048, 1e-9);
    EXPECT_NEAR(inFt[2].x, 2.0 / 0.3048, 1e-9);
    EXPECT_NEAR(inFt[1].y, 0.0, 1e-12);
}

} // namespace
