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
                       {"sY", &TCriticalSections::shearLineYM, 3.0},
                       {"sX", &TCriticalSections::shearLineXM, 3.5},
                       {"c1", &TCriticalSections::punchingHalfXM, 2.25},
                       {"c2", &TCriticalSections::punchingHalfYM, 1.75},
                       {"aY", &TCriticalSections::flexureOverhangYM, 4.5},
                       {"aX", &TCriticalSections::flexureOverhangXM, 4.0},
                       {"shear overhang Y", &TCriticalSections::shearOverhangYM, 2.0},
                       {"shear overhang X", &TCriticalSections::shearOverhangXM, 1.5},
                       // The whole punching rectangle: 4 (c1 + c2) and 4 c1 c2.
                       {"bo", &TCriticalSections::perimeterM, 16.0},
                       {"Ain", &TCriticalSections::punchingAreaM2, 15.75},
                   });
    EXPECT_NEAR(units::ValueIn(cap.GetCriticalPerimeter(), units::m()), 16.0, 1e-12);
    EXPECT_NEAR(units::ValueIn(cap.GetCriticalPerimeter(), units::mm()), 16000.0, 1e-9);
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
                       {"sY", &TCriticalSections::shearLineYM, 2.75},
                       {"sX", &TCriticalSections::shearLineXM, 3.0},
                       {"c1", &TCriticalSections::punchingHalfXM, 1.75},
                       {"c2", &TCriticalSections::punchingHalfYM, 1.5},
                       {"aY", &TCriticalSections::flexureOverhangYM, 3.75},
                       {"aX", &TCriticalSections::flexureOverhangXM, 5.5},
                       {"shear overhang Y", &TCriticalSections::shearOverhangYM, 1.25},
                       {"shear overhang X", &TCriticalSections::shearOverhangXM, 3.0},
                       {"bo", &TCriticalSections::perimeterM, 13.0},
                       {"Ain", &TCriticalSections::punchingAreaM2, 10.5},
                   });
    EXPECT_NEAR(units::ValueIn(cap.GetCriticalPerimeter(), units::m()), 13.0, 1e-12);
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
    EXPECT_NEAR(s.perimeterM, 4 * (sideM + 2.5), 1e-12);
}

// Nothing clips the overhang: a column reaching past the cap edge gives a negative strip, for
// the input checks to catch rather than the cap.
TEST(CriticalSections, MeasureOverhangsFromTheColumnFaceEvenPastTheCapEdge)
{
    struct Case {
        std::string name;
        double columnWidthMm;
        double columnLengthMm;
        double flexureOverhangYM;
        double flexureOverhangXM;
        double shearOverhangYM;
    };
    const Case cases[] = {
        {"column as wide as the cap", 10000, 2000, 0.0, 4.0, -2.5},
        {"column as long as the cap", 1000, 10000, 4.5, 0.0, 2.0},
        {"column wider than the cap", 12000, 2000, -1.0, 4.0, -3.5},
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
        EXPECT_NEAR(s.shearOverhangYM, c.shearOverhangYM, 1e-12);
    }
}

} // namespace
