#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "datatype/datatype.h"
#include "defaultdesign.h"
#include "engineering/engineering.h"
#include "units/units.h"

namespace {

struct Expected {
    const char* name;
    double TCriticalSections::*member;
    double valueM;
};

void ExpectSections(const TCriticalSections& s, std::initializer_list<Expected> expected)
{
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_NEAR(s.*(e.member), e.valueM, 1e-12);
    }
}

// The default cap: 10 m x 10 m x 2.5 m under a 1 m x 2 m column of 2 m^2.
TEST(CriticalSections, OfTheDefaultDesign)
{
    TPileFoundation cap;
    SetDefaultDesign(cap);
    ExpectSections(cap.GetCriticalSections(),
                   {
                       {"Le", &TCriticalSections::equivalentLengthM, 2.0},
                       {"We", &TCriticalSections::equivalentWidthM, 1.0},
                       {"bY", &TCriticalSections::faceYM, 0.5},
                       {"bX", &TCriticalSections::faceXM, 1.0},
                       // One-way shear at d beyond the faces: dB = 2.5 - 0.15 = 2.35 m to the
                       // bottom steel, dT = 2.5 - 0.075 = 2.425 m to the top steel.
                       {"y = bY + dB", &TCriticalSections::shearLineYBottomM, 2.85},
                       {"y = bY + dT", &TCriticalSections::shearLineYTopM, 2.925},
                       {"x = bX + dB", &TCriticalSections::shearLineXBottomM, 3.35},
                       {"x = bX + dT", &TCriticalSections::shearLineXTopM, 3.425},
                       // Punching at dB / 2: 1.0 + 1.175 and 0.5 + 1.175.
                       {"c1", &TCriticalSections::punchingHalfXM, 2.175},
                       {"c2", &TCriticalSections::punchingHalfYM, 1.675},
                       {"aY", &TCriticalSections::flexureOverhangYM, 4.5},
                       {"aX", &TCriticalSections::flexureOverhangXM, 4.0},
                       // The whole punching rectangle: 4 (c1 + c2) and 4 c1 c2.
                       {"bo", &TCriticalSections::perimeterM, 15.4},
                       {"Ain", &TCriticalSections::punchingAreaM2, 14.5725},
                   });
    EXPECT_NEAR(units::ValueIn(cap.GetCriticalPerimeter(), units::m()), 15.4, 1e-12);
    EXPECT_NEAR(units::ValueIn(cap.GetCriticalPerimeter(), units::mm()), 15400.0, 1e-9);
}

// A column of a quarter of its bounding rectangle's area is replaced by a rectangle of the same
// 1 : 2 proportions at half the size. The cap is oblong so that a swapped W and L shows.
TEST(CriticalSections, ShrinkAColumnSmallerThanItsRectangleToTheSameProportions)
{
    TPileFoundation cap;
    SetDefaultDesign(cap);
    cap.SetPileCapWidth(8000, units::mm());
    cap.SetPileCapLength(12000, units::mm());
    cap.SetColumnArea(500000, units::Pow(units::mm(), 2));
    ExpectSections(cap.GetCriticalSections(),
                   {
                       {"Le", &TCriticalSections::equivalentLengthM, 1.0},
                       {"We", &TCriticalSections::equivalentWidthM, 0.5},
                       {"bY", &TCriticalSections::faceYM, 0.25},
                       {"bX", &TCriticalSections::faceXM, 0.5},
                       {"y = bY + dB", &TCriticalSections::shearLineYBottomM, 2.6},
                       {"y = bY + dT", &TCriticalSections::shearLineYTopM, 2.675},
                       {"x = bX + dB", &TCriticalSections::shearLineXBottomM, 2.85},
                       {"x = bX + dT", &TCriticalSections::shearLineXTopM, 2.925},
                       // 0.5 + 1.175 and 0.25 + 1.175.
                       {"c1", &TCriticalSections::punchingHalfXM, 1.675},
                       {"c2", &TCriticalSections::punchingHalfYM, 1.425},
                       {"aY", &TCriticalSections::flexureOverhangYM, 3.75},
                       {"aX", &TCriticalSections::flexureOverhangXM, 5.5},
                       // 4 x 3.1 and 4 x 1.675 x 1.425.
                       {"bo", &TCriticalSections::perimeterM, 12.4},
                       {"Ain", &TCriticalSections::punchingAreaM2, 9.5475},
                   });
    EXPECT_NEAR(units::ValueIn(cap.GetCriticalPerimeter(), units::m()), 12.4, 1e-12);
}

TEST(CriticalSections, ReplaceARoundColumnByTheSquareOfItsArea)
{
    TPileFoundation cap;
    SetDefaultDesign(cap);
    cap.SetColumnWidth(1000, units::mm());
    cap.SetColumnLength(1000, units::mm());
    cap.SetColumnArea(std::numbers::pi / 4, units::Pow(units::m(), 2));
    const double sideM = std::sqrt(std::numbers::pi) / 2; // 0.8862 m
    const TCriticalSections s = cap.GetCriticalSections();
    EXPECT_NEAR(s.equivalentLengthM, sideM, 1e-12);
    EXPECT_NEAR(s.equivalentWidthM, sideM, 1e-12);
    // bo = 4 (2 x sideM / 2 + dB) with dB = 2.35 m.
    EXPECT_NEAR(s.perimeterM, 4 * (sideM + 2.35), 1e-12);
}

// Nothing clips the overhang or the lines: a column reaching past the cap edge gives a negative
// strip and shear lines beyond the cap, for the input checks and the checks' own rules (no
// negative overhang beyond a section) to handle rather than the cap.
TEST(CriticalSections, MeasureOverhangsFromTheColumnFaceEvenPastTheCapEdge)
{
    struct Case {
        std::string name;
        double columnWidthMm;
        double columnLengthMm;
        double flexureOverhangYM;
        double flexureOverhangXM;
        double shearLineYBottomM; // bY + 2.35
    };
    const Case cases[] = {
        {"column as wide as the cap", 10000, 2000, 0.0, 4.0, 7.35},
        {"column as long as the cap", 1000, 10000, 4.5, 0.0, 2.85},
        {"column wider than the cap", 12000, 2000, -1.0, 4.0, 8.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPileFoundation cap;
        SetDefaultDesign(cap);
        cap.SetColumnWidth(c.columnWidthMm, units::mm());
        cap.SetColumnLength(c.columnLengthMm, units::mm());
        cap.SetColumnArea(c.columnWidthMm * c.columnLengthMm, units::Pow(units::mm(), 2));
        const TCriticalSections s = cap.GetCriticalSections();
        EXPECT_NEAR(s.flexureOverhangYM, c.flexureOverhangYM, 1e-12);
        EXPECT_NEAR(s.flexureOverhangXM, c.flexureOverhangXM, 1e-12);
        EXPECT_NEAR(s.shearLineYBottomM, c.shearLineYBottomM, 1e-12);
    }
}

} // namespace
