// The rigid-cap solution for any layout, including groups with a product of inertia.

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engineering/pilefoundation.h"

namespace {

using Points = std::vector<datatype::GPoint<double>>;

struct TOutcome {
    const char* error = nullptr;
    std::vector<double> reactionsKn;
};

// Load P at the cap centre (0, 0) with Mxx and Myy, on piles at `points` (metres).
TOutcome Distribute(const Points& points, double pKn, double mxxKnM, double myyKnM)
{
    TOutcome outcome;
    const TPileGroupSums sums = SumsOfPileGroup(points.data(), points.size());
    outcome.error =
        DistributeOverPiles(points.data(), sums, pKn, mxxKnM, myyKnM, outcome.reactionsKn);
    return outcome;
}

// Any group of three or more piles not on one line carries any load: the reactions sum to P and
// their moments about the axes through the cap centre are Mxx = sum R y and Myy = sum R x.
TEST(GeneralReactions, BalanceTheLoadOfRandomLayouts)
{
    std::mt19937 random(20261212);
    std::uniform_real_distribution<double> coordinate(-6.0, 6.0);
    std::uniform_real_distribution<double> load(-5000.0, 5000.0);
    std::uniform_int_distribution<int> count(3, 40);
    for (int layout = 0; layout < 300; ++layout) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        Points points(static_cast<std::size_t>(count(random)));
        for (auto& point : points) {
            point = {coordinate(random), coordinate(random)};
        }
        const double p = load(random);
        const double mx = load(random);
        const double my = load(random);
        const TOutcome outcome = Distribute(points, p, mx, my);
        ASSERT_EQ(outcome.error, nullptr);
        double sum = 0.0;
        double aboutX = 0.0;
        double aboutY = 0.0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            sum += outcome.reactionsKn[i];
            aboutX += outcome.reactionsKn[i] * points[i].y;
            aboutY += outcome.reactionsKn[i] * points[i].x;
        }
        const double scale = std::fabs(p) + std::fabs(mx) + std::fabs(my);
        EXPECT_NEAR(sum, p, 1e-9 * scale);
        EXPECT_NEAR(aboutX, mx, 1e-9 * scale);
        EXPECT_NEAR(aboutY, my, 1e-9 * scale);
    }
}

// Worked by hand.
// - Triangle at (0, 0), (2, 0), (0, 2): centroid (2/3, 2/3); Ixx = Iyy = 8/3, Ixy = -4/3.
//   P 300 at the origin: Mx' = My' = -300 x 2/3 = -200; det = 64/9 - 16/9 = 16/3;
//   a = (My' Ixx - Mx' Ixy) / det = (-1600/3 - 800/3) / (16/3) = -150, b = -150 likewise;
//   R = 100 - 150 dx - 150 dy: 300, 0, 0 (the load stands on the first pile).
// - Five piles, four at (+-1, +-1) and one at the centre: Ixx = 4, Ixy = 0; P 500, Mxx 200:
//   R = 100 + 200 y / 4: 150 at y = 1, 50 at y = -1, 100 at the centre.
// - Three piles on the diagonal (0, 0), (1, 1), (2, 2) with P 0 and Mxx = Myy = 100: the
//   moment crosses the line, so the piles take t s with s = -sqrt 2, 0, sqrt 2 along it and
//   S = Ixx + Iyy = 4: t = (100 / sqrt 2 + 100 / sqrt 2) / 4, R = -50, 0, 50.
TEST(GeneralReactions, MatchHandCalculationsOfSkewAndCentredGroups)
{
    struct Case {
        const char* name;
        Points points;
        double p, mx, my;
        std::vector<double> expectedKn;
    };
    const Case cases[] = {
        {"triangle with a product of inertia", {{0, 0}, {2, 0}, {0, 2}}, 300, 0, 0, {300, 0, 0}},
        {"five piles with a centre pile",
         {{-1, 1}, {1, 1}, {0, 0}, {-1, -1}, {1, -1}},
         500,
         200,
         0,
         {150, 150, 100, 50, 50}},
        {"diagonal line, moment across it", {{0, 0}, {1, 1}, {2, 2}}, 0, 100, 100, {-50, 0, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TOutcome outcome = Distribute(c.points, c.p, c.mx, c.my);
        ASSERT_EQ(outcome.error, nullptr);
        ASSERT_EQ(outcome.reactionsKn.size(), c.expectedKn.size());
        for (std::size_t i = 0; i < c.expectedKn.size(); ++i) {
            EXPECT_NEAR(outcome.reactionsKn[i], c.expectedKn[i], 1e-9);
        }
    }
}

// Piles on one line in any direction resist no moment about that line: the decided message
// names the moment that is left, whichever way the line runs.
TEST(GeneralReactions, RefuseAMomentAboutALineOfPilesInAnyDirection)
{
    const Points diagonal = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_STREQ(Distribute(diagonal, 0, 100, 0).error,
                 "cannot resist Mxx: all piles lie on one line");
    EXPECT_STREQ(Distribute(diagonal, 0, 100, -100).error,
                 "cannot resist Mxx: all piles lie on one line");
    // P at the origin stands off the line through (1, 0), (2, 1), (3, 2).
    const Points offset = {{1, 0}, {2, 1}, {3, 2}};
    EXPECT_NE(Distribute(offset, 300, 0, 0).error, nullptr);
    const Points along = {{-1, 0.5}, {1, -0.5}, {3, -1.5}};
    EXPECT_NE(Distribute(along, 0, 0, 100).error, nullptr);
}

} // namespace
