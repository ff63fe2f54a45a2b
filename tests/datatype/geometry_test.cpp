#include <gtest/gtest.h>

#include "datatype/datatype.h"

namespace {

using datatype::GPoint;
using datatype::GRect;
using datatype::GSize;
using datatype::PointTolerance;
using datatype::ScalarTolerance;
using datatype::TArrayPoints;

// Both tolerances are process-wide; each test starts from the values of a fresh process.
class TolerantGeometry : public ::testing::Test {
protected:
    void SetUp() override { ResetTolerances(); }
    void TearDown() override { ResetTolerances(); }

    static void ResetTolerances()
    {
        ScalarTolerance::Set(ScalarTolerance::kInitial);
        PointTolerance::Set(PointTolerance::kInitial);
    }
};

TEST_F(TolerantGeometry, PointsAreEqualWhenBothCoordinatesAreWithinThePointTolerance)
{
    struct Case {
        const char* name;
        GPoint<double> other;
        bool equal;
    };
    const GPoint<double> p(1.0, 2.0);
    const Case cases[] = {
        {"same point", {1.0, 2.0}, true},
        {"x a little larger", {1.000005, 2.0}, true},
        {"y a little smaller", {1.0, 1.999995}, true},
        {"both a little off", {0.999995, 2.000005}, true},
        {"x beyond the tolerance", {1.00002, 2.0}, false},
        {"y beyond the tolerance", {1.0, 1.99998}, false},
        {"x and y swapped", {2.0, 1.0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(p == c.other, c.equal);
        EXPECT_EQ(p != c.other, !c.equal);
        EXPECT_EQ(c.other == p, c.equal);
    }
}

TEST_F(TolerantGeometry, PointEqualityUsesThePointToleranceNotTheScalarTolerance)
{
    const GPoint<double> p(1.0, 2.0);

    ScalarTolerance::Set(1e-30);
    EXPECT_TRUE(p == GPoint<double>(1.000005, 2.0));

    ScalarTolerance::Set(1.0);
    EXPECT_FALSE(p == GPoint<double>(1.5, 2.0));
}

TEST_F(TolerantGeometry, PointsADistanceOfExactlyThePointToleranceApartDiffer)
{
    PointTolerance::Set(0.25); // a binary fraction, so the difference below is exact
    EXPECT_FALSE(GPoint<double>(2.25, 0.0) == GPoint<double>(2.0, 0.0));
    EXPECT_FALSE(GPoint<double>(0.0, 2.25) == GPoint<double>(0.0, 2.0));
    EXPECT_TRUE(GPoint<double>(2.2, 0.0) == GPoint<double>(2.0, 0.0));
}

TEST_F(TolerantGeometry, AssigningAnEqualPointLeavesTheTargetExactlyAsItWas)
{
    GPoint<double> target(1.0, 2.0);
    target = GPoint<double>(1.000004, 1.999996);
    EXPECT_EQ(target.x, 1.0);
    EXPECT_EQ(target.y, 2.0);
}

TEST_F(TolerantGeometry, AssigningADifferentPointCopiesBothCoordinates)
{
    // y alone is beyond the tolerance; x, although within it, is copied with it.
    GPoint<double> target(1.0, 2.0);
    target = GPoint<double>(1.000004, 5.0);
    EXPECT_EQ(target.x, 1.000004);
    EXPECT_EQ(target.y, 5.0);
}

TEST_F(TolerantGeometry, IntegerPointsCompareAndAssignLikePixels)
{
    GPoint<int> pixel(3, 4);
    EXPECT_TRUE(pixel == GPoint<int>(3, 4));
    EXPECT_TRUE(pixel != GPoint<int>(3, 5));
    EXPECT_TRUE(pixel != GPoint<int>(2, 4));

    pixel = GPoint<int>(-7, 12);
    EXPECT_EQ(pixel.x, -7);
    EXPECT_EQ(pixel.y, 12);
}

TEST_F(TolerantGeometry, SizesCompareThroughTheScalarTolerance)
{
    const GSize<double> size(10.0, 20.0);
    const GSize<double> nearly(10.000001, 19.999999);

    PointTolerance::Set(1e-30); // sizes must not look at the point tolerance
    EXPECT_TRUE(size == nearly);
    EXPECT_FALSE(size != nearly);
    EXPECT_FALSE(size == GSize<double>(10.0, 20.001));
    EXPECT_FALSE(size == GSize<double>(10.001, 20.0));

    ScalarTolerance::Set(1e-30);
    EXPECT_FALSE(size == nearly);
    EXPECT_TRUE(size != nearly);
}

TEST_F(TolerantGeometry, AssigningAnEqualSizeIsSkippedAndADifferentOneCopiesBoth)
{
    GSize<double> size(10.0, 20.0);
    size = GSize<double>(10.000001, 19.999999);
    EXPECT_EQ(size.width, 10.0);
    EXPECT_EQ(size.height, 20.0);

    size = GSize<double>(10.000001, 25.0);
    EXPECT_EQ(size.width, 10.000001);
    EXPECT_EQ(size.height, 25.0);

    // With the tolerance at 1e-30 after some text was written, a tiny change is taken.
    ScalarTolerance::Set(1e-30);
    size = GSize<double>(10.0, 25.0);
    EXPECT_EQ(size.width, 10.0);
}

TEST(RectangleAnchors, PlaceTheOriginAtTheSmallestCornerWhereverThePointStands)
{
    // y grows upward, so the origin is the bottom-left corner; the size is kept as given.
    struct Case {
        const char* name;
        GPoint<double> point;
        GSize<double> size;
        int anchor;
        GPoint<double> origin;
    };
    const Case cases[] = {
        {"0: the point is the origin", {10.0, 20.0}, {4.0, 6.0}, 0, {10.0, 20.0}},
        {"1: the point is the top-left corner", {10.0, 20.0}, {4.0, 6.0}, 1, {10.0, 14.0}},
        {"2: the point is the bottom-right corner", {10.0, 20.0}, {4.0, 6.0}, 2, {6.0, 20.0}},
        {"3: the point is the opposite corner", {10.0, 20.0}, {4.0, 6.0}, 3, {6.0, 14.0}},
        {"4: the point is the centre", {10.0, 20.0}, {4.0, 6.0}, 4, {8.0, 17.0}},
        {"4: a cap of 2 by 4 centred at (5, 5)", {5.0, 5.0}, {2.0, 4.0}, 4, {4.0, 3.0}},
        {"4: centred on the world origin", {0.0, 0.0}, {3.0, 1.0}, 4, {-1.5, -0.5}},
        {"unknown code 5 acts as 0", {10.0, 20.0}, {4.0, 6.0}, 5, {10.0, 20.0}},
        {"unknown code -1 acts as 0", {10.0, 20.0}, {4.0, 6.0}, -1, {10.0, 20.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GRect<double> rect(c.point, c.size, c.anchor);
        EXPECT_DOUBLE_EQ(rect.GetOrigin().x, c.origin.x);
        EXPECT_DOUBLE_EQ(rect.GetOrigin().y, c.origin.y);
        EXPECT_DOUBLE_EQ(rect.GetWidth(), c.size.width);
        EXPECT_DOUBLE_EQ(rect.GetHeight(), c.size.height);
    }
}

// A coordinate that counts its live copies, so that the tests can see whether a point list
// really deletes the points it owns.
struct Counted {
    static inline int live = 0;
    double value = 0.0;

    Counted() { ++live; }
    Counted(double value) : value(value) { ++live; } // NOLINT: stands in for a double
    Counted(const Counted& other) : value(other.value) { ++live; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --live; }
};

TEST(PointList, HoldsItsOwnCopiesOfThePointsAdded)
{
    TArrayPoints<double> points;
    GPoint<double> corner(1.0, 2.0);
    points.Add(corner);
    points.Add(GPoint<double>(3.0, 4.0));
    corner.x = 99.0;

    ASSERT_EQ(points.Size(), 2u);
    EXPECT_EQ(points[0].x, 1.0);
    EXPECT_EQ(points[0].y, 2.0);
    EXPECT_EQ(points[1].x, 3.0);
    EXPECT_EQ(points[1].y, 4.0);
}

TEST(PointList, ClearDeletesEveryPointAndLeavesTheListUsable)
{
    const int before = Counted::live;
    TArrayPoints<Counted> points;
    {
        const GPoint<Counted> p(1.0, 2.0);
        points.Add(p);
        points.Add(p);
        points.Add(p);
    }
    EXPECT_EQ(Counted::live - before, 6); // three points of two coordinates outlive the source

    points.Clear();
    EXPECT_TRUE(points.Empty());
    EXPECT_EQ(points.Size(), 0u);
    EXPECT_EQ(Counted::live, before);

    points.Add(GPoint<Counted>(5.0, 6.0));
    ASSERT_EQ(points.Size(), 1u);
    EXPECT_EQ(points[0].y.value, 6.0);
}

TEST(PointList, DestructionDeletesThePointsStillHeld)
{
    const int before = Counted::live;
    {
        TArrayPoints<Counted> points;
        points.Add(GPoint<Counted>(1.0, 2.0));
        points.Add(GPoint<Counted>(3.0, 4.0));
        EXPECT_EQ(Counted::live - before, 4);
    }
    EXPECT_EQ(Counted::live, before);
}

} // namespace
