#include "canvas/realscroll.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "datatype/tolerance.h"

namespace {

using datatype::GMargin;
using datatype::GPoint;
using datatype::GRect;
using datatype::GSize;
using datatype::ScalarTolerance;
using realscroll::TScrollMapping;

// The window system's scroll box reduced to numbers: a client size and, per axis, a pixel
// range, a position kept between 0 and range - client as a real scroll bar keeps it, and a
// line step.
class FakeScrollHost final : public realscroll::TScrollHost {
public:
    FakeScrollHost(int width, int height) : width(width), height(height) {}

    int ClientWidth() const override { return width; }
    int ClientHeight() const override { return height; }
    int PixelRange(bool vertical) const override { return range[Axis(vertical)]; }
    void SetPixelRange(bool vertical, int pixels) override
    {
        range[Axis(vertical)] = pixels;
        SetPixelPosition(vertical, position[Axis(vertical)]);
    }
    int PixelPosition(bool vertical) const override { return position[Axis(vertical)]; }
    void SetPixelPosition(bool vertical, int pixels) override
    {
        const int client = vertical ? height : width;
        position[Axis(vertical)] =
            std::clamp(pixels, 0, std::max(0, range[Axis(vertical)] - client));
    }
    void SetLineStep(bool vertical, int step) override { lineStep[Axis(vertical)] = step; }

    int width;
    int height;
    int range[2] = {0, 0};
    int position[2] = {0, 0};
    int lineStep[2] = {0, 0};

private:
    static int Axis(bool vertical) { return vertical ? 1 : 0; }
};

// A surface of the given client size with its mapping. The scalar tolerance is process-wide;
// the tests that set it start and end at the value of a fresh process.
class Surface : public ::testing::Test {
protected:
    void SetUp() override { ScalarTolerance::Set(ScalarTolerance::kInitial); }
    void TearDown() override { ScalarTolerance::Set(ScalarTolerance::kInitial); }

    FakeScrollHost host{200, 200};
    TScrollMapping mapping{&host};
};

// Origins 0, both scales 0.5 world units per pixel (a 100-unit visible extent on a 200-pixel
// client) and a vertical content of 200 world units, so the content is 400 pixels high.
class HalfScaleSurface : public Surface {
protected:
    void SetUp() override
    {
        Surface::SetUp();
        mapping.Horizontal().SetVisibleExtent(100.0);
        mapping.Vertical().SetRange(200.0);
    }
};

TEST_F(HalfScaleSurface, BothAxesFollowOneZoomAndTheContentIsTallerThanTheClient)
{
    EXPECT_DOUBLE_EQ(mapping.Horizontal().GetScale(), 0.5);
    EXPECT_DOUBLE_EQ(mapping.Vertical().GetScale(), 0.5);
    EXPECT_DOUBLE_EQ(mapping.Vertical().GetVisibleExtent(), 100.0);
    EXPECT_EQ(host.range[1], 400);
}

TEST_F(HalfScaleSurface, PointsOnThePixelGridGoToDeviceAndBackExactly)
{
    struct Case {
        const char* name;
        GPoint<double> world;
        GPoint<int> device;
    };
    const Case cases[] = {
        {"one unit up and right of the origin", {1.0, 1.0}, {2, 398}},
        {"the origin is the bottom-left of the content", {0.0, 0.0}, {0, 400}},
        {"top of the content", {0.0, 200.0}, {0, 0}},
        {"far corner of the client", {100.0, 200.0}, {200, 0}},
        {"half units are whole pixels", {50.5, 99.5}, {101, 201}},
        {"left of and below the origin", {-3.0, -2.5}, {-6, 405}},
        {"above the content", {10.0, 250.0}, {20, -100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GPoint<int> device = mapping.ToDevicePoint(c.world);
        EXPECT_EQ(device.x, c.device.x);
        EXPECT_EQ(device.y, c.device.y);
        const GPoint<double> world = mapping.ToWorldPoint(device);
        EXPECT_DOUBLE_EQ(world.x, c.world.x);
        EXPECT_DOUBLE_EQ(world.y, c.world.y);
    }
}

TEST_F(HalfScaleSurface, ConversionToDeviceTruncatesTowardZeroWithoutRounding)
{
    struct Case {
        const char* name;
        GPoint<double> world;
        GPoint<int> device;
    };
    const Case cases[] = {
        {"x of 99.9999 pixels", {49.99995, 0.0}, {99, 400}},
        {"x of -99.9999 pixels", {-49.99995, 0.0}, {-99, 400}},
        {"y of 399.9999 pixels", {0.0, 0.00005}, {0, 399}},
        {"y of -0.9999 pixels", {0.0, 200.49995}, {0, 0}},
        {"y of 400.9999 pixels", {0.0, -0.49995}, {0, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GPoint<int> device = mapping.ToDevicePoint(c.world);
        EXPECT_EQ(device.x, c.device.x);
        EXPECT_EQ(device.y, c.device.y);
    }
}

TEST_F(HalfScaleSurface, SizesRoundToWholePixelsAndScaleBack)
{
    struct Case {
        const char* name;
        GSize<double> world;
        GSize<int> device;
    };
    const Case cases[] = {
        {"the plan's axis length", {75.0, 75.0}, {150, 150}},
        {"nothing", {0.0, 0.0}, {0, 0}},
        {"a pixel and a half rounds up", {0.75, 0.75}, {2, 2}},
        {"just under a pixel and a half", {0.74, 0.74}, {1, 1}},
        {"different in x and y", {10.0, 2.5}, {20, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GSize<int> device = mapping.ToDeviceSize(c.world);
        EXPECT_EQ(device.width, c.device.width);
        EXPECT_EQ(device.height, c.device.height);
        const GSize<double> world = mapping.ToWorldSize(c.device);
        EXPECT_DOUBLE_EQ(world.width, c.device.width * 0.5);
        EXPECT_DOUBLE_EQ(world.height, c.device.height * 0.5);
    }
}

TEST_F(HalfScaleSurface, FarPointsAndSizesSaturateInsteadOfOverflowing)
{
    // A billion pixels out: far beyond any screen, and a drawing call can still add a radius
    // or a width to it without overflowing an int.
    constexpr int kMax = 1000000000;
    const GPoint<int> far = mapping.ToDevicePoint({1e12, -1e12});
    EXPECT_EQ(far.x, kMax);
    EXPECT_EQ(far.y, kMax);
    const GPoint<int> farBack = mapping.ToDevicePoint({-1e12, 1e12});
    EXPECT_EQ(farBack.x, -kMax);
    EXPECT_EQ(farBack.y, -kMax);
    const GSize<int> huge = mapping.ToDeviceSize({1e12, 1e300});
    EXPECT_EQ(huge.width, kMax);
    EXPECT_EQ(huge.height, kMax);
}

TEST_F(Surface, ContentShorterThanTheClientHangsFromTheClientsBottomEdge)
{
    mapping.Horizontal().SetVisibleExtent(100.0);
    // No vertical range: the content height is the client's 200 pixels.
    const GPoint<int> device = mapping.ToDevicePoint({1.0, 1.0});
    EXPECT_EQ(device.x, 2);
    EXPECT_EQ(device.y, 198);
    const GPoint<double> world = mapping.ToWorldPoint({2, 198});
    EXPECT_DOUBLE_EQ(world.x, 1.0);
    EXPECT_DOUBLE_EQ(world.y, 1.0);
}

TEST_F(Surface, EachAxisConvertsWithItsOwnScaleAndOrigin)
{
    host.height = 300;
    mapping.SetXYAxisSameScale(false);
    mapping.Horizontal().SetVisibleExtent(100.0); // 0.5 per pixel
    mapping.Vertical().SetVisibleExtent(600.0);   // 2 per pixel
    mapping.Horizontal().SetOrigin(100.0);
    mapping.Vertical().SetOrigin(-50.0);
    ASSERT_DOUBLE_EQ(mapping.Horizontal().GetScale(), 0.5);
    ASSERT_DOUBLE_EQ(mapping.Vertical().GetScale(), 2.0);

    struct Case {
        const char* name;
        GPoint<double> world;
        GPoint<int> device;
    };
    const Case cases[] = {
        {"the two origins", {100.0, -50.0}, {0, 300}},
        {"one pixel in from the origins", {100.5, -48.0}, {1, 299}},
        {"middle of the client", {150.0, 250.0}, {100, 150}},
        {"top right of the client", {200.0, 550.0}, {200, 0}},
        {"left of and below the origins", {90.0, -70.0}, {-20, 310}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GPoint<int> device = mapping.ToDevicePoint(c.world);
        EXPECT_EQ(device.x, c.device.x);
        EXPECT_EQ(device.y, c.device.y);
        const GPoint<double> world = mapping.ToWorldPoint(device);
        EXPECT_DOUBLE_EQ(world.x, c.world.x);
        EXPECT_DOUBLE_EQ(world.y, c.world.y);
    }
    const GSize<double> axis = mapping.ToWorldSize({150, 150});
    EXPECT_DOUBLE_EQ(axis.width, 75.0);
    EXPECT_DOUBLE_EQ(axis.height, 300.0);
}

TEST_F(Surface, AZoomOfOneAxisCarriesTheOtherOnlyWhenBothKeepTheSameScale)
{
    host.height = 100;
    mapping.Vertical().SetVisibleExtent(25.0);
    EXPECT_DOUBLE_EQ(mapping.Vertical().GetScale(), 0.25);
    EXPECT_DOUBLE_EQ(mapping.Horizontal().GetScale(), 0.25);
    EXPECT_DOUBLE_EQ(mapping.Horizontal().GetVisibleExtent(), 50.0);

    mapping.SetXYAxisSameScale(false);
    mapping.Vertical().SetVisibleExtent(100.0);
    EXPECT_DOUBLE_EQ(mapping.Vertical().GetScale(), 1.0);
    EXPECT_DOUBLE_EQ(mapping.Horizontal().GetScale(), 0.25);
}

TEST_F(Surface, SetWorldFitsTheRectangleAtOneScaleCentredInsideTheMargins)
{
    // The rectangle's corners must land on the pixels given, 10 from the edges along the axis
    // that governs and centred along the other.
    struct Case {
        const char* name;
        GRect<double> world;
        double scale;
        double horizontalOrigin;
        double verticalOrigin;
        GPoint<int> bottomLeft;
        GPoint<int> topRight;
    };
    const Case cases[] = {
        {"10 x 5 fills the area; the height governs on a tie",
         {{100.0, -20.0}, {10.0, 5.0}},
         0.025,
         99.75,
         -20.25,
         {10, 210},
         {410, 10}},
        {"4 x 5: the height governs, centred across",
         {{100.0, -20.0}, {4.0, 5.0}},
         0.025,
         96.75,
         -20.25,
         {130, 210},
         {290, 10}},
        {"20 x 5: the width governs, centred up and down",
         {{-10.0, 0.0}, {20.0, 5.0}},
         0.05,
         -10.5,
         -3.0,
         {10, 160},
         {410, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeScrollHost client(420, 220);
        TScrollMapping fit(&client);
        fit.SetWorld(c.world, GMargin<int>{10, 10, 10, 10});

        EXPECT_NEAR(fit.Horizontal().GetScale(), c.scale, 1e-15);
        EXPECT_NEAR(fit.Vertical().GetScale(), c.scale, 1e-15);
        EXPECT_NEAR(fit.Horizontal().GetOrigin(), c.horizontalOrigin, 1e-12);
        EXPECT_NEAR(fit.Vertical().GetOrigin(), c.verticalOrigin, 1e-12);

        const GPoint<double> origin = c.world.GetOrigin();
        const GPoint<double> opposite(origin.x + c.world.GetWidth(),
                                      origin.y + c.world.GetHeight());
        const GPoint<double> bottomLeft = fit.ToWorldPoint(c.bottomLeft);
        const GPoint<double> topRight = fit.ToWorldPoint(c.topRight);
        EXPECT_NEAR(bottomLeft.x, origin.x, 1e-9);
        EXPECT_NEAR(bottomLeft.y, origin.y, 1e-9);
        EXPECT_NEAR(topRight.x, opposite.x, 1e-9);
        EXPECT_NEAR(topRight.y, opposite.y, 1e-9);
        // The centre of the rectangle is a pixel away at most from where it should stand.
        const GPoint<int> centre = fit.ToDevicePoint(
            {origin.x + c.world.GetWidth() / 2.0, origin.y + c.world.GetHeight() / 2.0});
        EXPECT_NEAR(centre.x, (c.bottomLeft.x + c.topRight.x) / 2, 1);
        EXPECT_NEAR(centre.y, (c.bottomLeft.y + c.topRight.y) / 2, 1);
    }
}

TEST_F(Surface, SetWorldLeavesTheMappingAloneWhenThereIsNothingToFit)
{
    struct Case {
        const char* name;
        int clientWidth;
        int clientHeight;
        GRect<double> world;
        GMargin<int> margins;
    };
    const GRect<double> cap({-5.0, -5.0}, {10.0, 10.0});
    const GMargin<int> tens{10, 10, 10, 10};
    const Case cases[] = {
        {"client without width", 0, 220, cap, tens},
        {"client without height", 420, 0, cap, tens},
        {"rectangle without width", 420, 220, {{0.0, 0.0}, {0.0, 5.0}}, tens},
        {"rectangle without height", 420, 220, {{0.0, 0.0}, {10.0, 0.0}}, tens},
        {"negative width", 420, 220, {{0.0, 0.0}, {-10.0, 5.0}}, tens},
        {"width within the scalar tolerance of zero", 420, 220, {{0.0, 0.0}, {1e-6, 5.0}}, tens},
        {"side margins take the whole width", 420, 220, cap, {10, 10, 210, 210}},
        {"top and bottom margins exceed the height", 420, 220, cap, {120, 110, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeScrollHost client(c.clientWidth, c.clientHeight);
        TScrollMapping fit(&client);
        fit.Horizontal().SetOrigin(7.0);
        fit.Vertical().SetOrigin(-3.0);
        fit.SetWorld(c.world, c.margins);
        EXPECT_EQ(fit.Horizontal().GetScale(), 1.0);
        EXPECT_EQ(fit.Vertical().GetScale(), 1.0);
        EXPECT_EQ(fit.Horizontal().GetOrigin(), 7.0);
        EXPECT_EQ(fit.Vertical().GetOrigin(), -3.0);
        EXPECT_EQ(fit.Horizontal().GetVisibleExtent(), 0.0);
        EXPECT_EQ(fit.Vertical().GetVisibleExtent(), 0.0);
    }
}

TEST_F(Surface, ARangeIsTakenUpTo65536PixelsAndRefusedBeyond)
{
    struct Case {
        const char* name;
        double scale;
        double worldRange;
        bool taken;
        int pixels;
    };
    const Case cases[] = {
        {"well inside", 1.0, 500.0, true, 500},
        {"exactly 65536 pixels", 1.0, 65536.0, true, 65536},
        {"65536.4 pixels round to 65536", 1.0, 65536.4, true, 65536},
        {"65536.5 pixels round to 65537", 1.0, 65536.5, false, 0},
        {"65536 pixels at half a unit each", 0.5, 32768.0, true, 65536},
        {"65538 pixels at half a unit each", 0.5, 32769.0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeScrollHost client(200, 200);
        TScrollMapping bars(&client);
        bars.Horizontal().SetVisibleExtent(200.0 * c.scale);
        bars.Horizontal().SetRange(c.worldRange);
        EXPECT_EQ(bars.Horizontal().GetRange(), c.taken ? c.worldRange : 0.0);
        EXPECT_EQ(client.range[0], c.pixels);
    }
}

TEST_F(Surface, AZoomThatWouldNeedMoreThan65536PixelsOfRangeIsRefused)
{
    mapping.Horizontal().SetRange(60000.0);
    mapping.Horizontal().SetVisibleExtent(200.0);
    ASSERT_EQ(host.range[0], 60000);

    // Half a unit per pixel would make the range 120000 pixels.
    mapping.Horizontal().SetVisibleExtent(100.0);
    EXPECT_EQ(mapping.Horizontal().GetScale(), 1.0);
    EXPECT_EQ(mapping.Vertical().GetScale(), 1.0);
    EXPECT_EQ(mapping.Horizontal().GetVisibleExtent(), 200.0);
    EXPECT_EQ(host.range[0], 60000);

    // Zooming out stays possible.
    mapping.Horizontal().SetVisibleExtent(400.0);
    EXPECT_EQ(mapping.Horizontal().GetScale(), 2.0);
    EXPECT_EQ(host.range[0], 30000);
}

TEST_F(Surface, AZoomToExactly65536PixelsOfRangeIsTaken)
{
    mapping.Horizontal().SetVisibleExtent(200.0);
    mapping.Horizontal().SetRange(32768.0);
    ASSERT_EQ(host.range[0], 32768);

    // Half a unit per pixel makes the range 65536 pixels: the most a bar may have, not more.
    mapping.Horizontal().SetVisibleExtent(100.0);
    EXPECT_EQ(mapping.Horizontal().GetScale(), 0.5);
    EXPECT_EQ(host.range[0], 65536);
}

TEST_F(Surface, PointConversionsTreatOnlyAScaleBelow1e16AsZero)
{
    // A vanishing zoom: every point maps to the origin, both ways.
    mapping.Horizontal().SetVisibleExtent(2e-18);
    ASSERT_GT(mapping.Horizontal().GetScale(), 0.0);
    const GPoint<int> device = mapping.ToDevicePoint({1.0, 1.0});
    EXPECT_EQ(device.x, 0);
    EXPECT_EQ(device.y, 0);
    const GPoint<double> world = mapping.ToWorldPoint({50, 60});
    EXPECT_EQ(world.x, 0.0);
    EXPECT_EQ(world.y, 0.0);

    // A micrometre per pixel is far below the everyday tolerance of 1e-5 and still a scale.
    mapping.Horizontal().SetVisibleExtent(2e-4);
    ASSERT_DOUBLE_EQ(mapping.Vertical().GetScale(), 1e-6);
    const GPoint<int> fine = mapping.ToDevicePoint({1e-4, 0.0});
    EXPECT_NEAR(fine.x, 100, 1);
    EXPECT_EQ(fine.y, 200);
    const GPoint<double> fineBack = mapping.ToWorldPoint({100, 100});
    EXPECT_NEAR(fineBack.x, 1e-4, 1e-15);
    EXPECT_NEAR(fineBack.y, 1e-4, 1e-15);
}

TEST_F(Surface, PointConversionsNeitherReadNorChangeTheScalarTolerance)
{
    struct Case {
        const char* name;
        double extent;
    };
    const Case cases[] = {
        {"ordinary scale", 100.0},
        {"vanishing scale", 2e-18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapping.Horizontal().SetVisibleExtent(c.extent);
        ScalarTolerance::Set(ScalarTolerance::kInitial);
        const GPoint<int> device = mapping.ToDevicePoint({3.0, 4.0});
        const GPoint<double> world = mapping.ToWorldPoint({3, 4});
        // A tolerance of 1 would make half a unit per pixel a zero scale, one of 1e-30 would
        // make 1e-20 a real one.
        for (const double tolerance : {1.0, 1e-30}) {
            SCOPED_TRACE(tolerance);
            ScalarTolerance::Set(tolerance);
            const GPoint<int> deviceAgain = mapping.ToDevicePoint({3.0, 4.0});
            const GPoint<double> worldAgain = mapping.ToWorldPoint({3, 4});
            EXPECT_EQ(deviceAgain.x, device.x);
            EXPECT_EQ(deviceAgain.y, device.y);
            EXPECT_EQ(worldAgain.x, world.x);
            EXPECT_EQ(worldAgain.y, world.y);
            EXPECT_EQ(ScalarTolerance::Get(), tolerance);
        }
    }
}

TEST_F(Surface, AVerticalBarThatStartsToScrollShowsTheBottomOfTheContent)
{
    // World y grows upward, so the content's origin is at its bottom: that is what shows first.
    mapping.Vertical().SetRange(500.0);
    EXPECT_EQ(host.range[1], 500);
    EXPECT_EQ(host.position[1], 300);

    // Once it scrolls, a new range leaves the user's position alone.
    host.SetPixelPosition(true, 100);
    mapping.Vertical().SetRange(600.0);
    EXPECT_EQ(host.position[1], 100);

    // The horizontal bar starts at the left.
    mapping.Horizontal().SetRange(500.0);
    EXPECT_EQ(host.range[0], 500);
    EXPECT_EQ(host.position[0], 0);
}

TEST_F(HalfScaleSurface, PositionsAndLineStepsBecomePixelsOfTheCurrentScale)
{
    mapping.Horizontal().SetRange(200.0);
    mapping.Horizontal().SetPosition(20.0);
    EXPECT_EQ(host.position[0], 40);
    EXPECT_EQ(mapping.Horizontal().GetPosition(), 20.0);

    // The vertical bar counts from the bottom of the 400-pixel content.
    mapping.Vertical().SetPosition(20.0);
    EXPECT_EQ(host.position[1], 400 - 200 - 40);

    mapping.Vertical().SetIncrement(10);
    EXPECT_EQ(host.lineStep[1], 20);
    EXPECT_EQ(mapping.Vertical().GetIncrement(), 10);
}

TEST_F(HalfScaleSurface, AResizeKeepsTheScaleAndShowsMoreOrLessOfTheWorld)
{
    host.width = 300;
    host.height = 100;
    mapping.Resized();
    EXPECT_DOUBLE_EQ(mapping.Horizontal().GetScale(), 0.5);
    EXPECT_DOUBLE_EQ(mapping.Vertical().GetScale(), 0.5);
    EXPECT_DOUBLE_EQ(mapping.Horizontal().GetVisibleExtent(), 150.0);
    EXPECT_DOUBLE_EQ(mapping.Vertical().GetVisibleExtent(), 50.0);
    EXPECT_EQ(host.range[1], 400);
}

// A 10000 x 6000 world fitted with 10-pixel margins into the 200 x 200 client: 56 world units
// per pixel, as the plan fits a cap.
class FittedSurface : public Surface {
protected:
    void SetUp() override
    {
        Surface::SetUp();
        mapping.SetWorld(GRect<double>({-5000.0, -3000.0}, {10000.0, 6000.0}),
                         GMargin<int>{10, 10, 10, 10});
        ASSERT_DOUBLE_EQ(mapping.Horizontal().GetScale(), 10000.0 / 180.0);
    }
};

// Whatever the zoom and wherever the pointer, the world point under the pointer before a zoom
// is under it after: the scroll bars cover the fitted world and the view, and the content's
// origin takes up the fraction of a pixel.
TEST_F(FittedSurface, ZoomingAboutThePointerKeepsTheWorldPointUnderIt)
{
    struct Case {
        const char* name;
        GPoint<int> at;
        std::vector<double> factors; // zooms in a row, each about the same pixel
    };
    const Case cases[] = {
        {"in at the centre", {100, 100}, {2.0}},
        {"in at a corner", {0, 0}, {1.25}},
        {"in at the far corner", {199, 199}, {1.25, 1.25, 1.25}},
        {"in off the world's centre", {37, 151}, {3.0, 1.7}},
        {"out past the fitted world", {150, 40}, {0.5, 0.8}},
        {"in then back out", {60, 120}, {4.0, 0.25}},
        {"deep in", {123, 77}, {20.0, 3.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapping.Fit();
        for (const double factor : c.factors) {
            const GPoint<double> before = mapping.ClientToWorld(c.at);
            const double scale = mapping.Horizontal().GetScale();
            ASSERT_TRUE(mapping.ZoomAbout(c.at, factor));
            const GPoint<double> after = mapping.ClientToWorld(c.at);
            EXPECT_NEAR(after.x, before.x, 1e-6 * scale);
            EXPECT_NEAR(after.y, before.y, 1e-6 * scale);
            EXPECT_DOUBLE_EQ(mapping.Horizontal().GetScale(), scale / factor);
            EXPECT_DOUBLE_EQ(mapping.Vertical().GetScale(), scale / factor);
            // The scroll bars hold the view: positions within their ranges.
            for (const bool vertical : {false, true}) {
                const int client = vertical ? host.height : host.width;
                EXPECT_GE(host.PixelPosition(vertical), 0);
                EXPECT_LE(host.PixelPosition(vertical) + client, host.PixelRange(vertical));
            }
        }
        EXPECT_TRUE(mapping.IsZoomed());
    }
}

TEST_F(FittedSurface, ADragMovesTheWorldWithThePointerAndFitRestoresTheWholeWorld)
{
    const GPoint<int> device = mapping.ToDevicePoint({0.0, 0.0});
    ASSERT_TRUE(mapping.ZoomAbout({100, 100}, 3.0));
    const GPoint<double> grabbed = mapping.ClientToWorld({80, 90});
    ASSERT_TRUE(mapping.PanBy(25, -40));
    const GPoint<double> dropped = mapping.ClientToWorld({105, 50});
    const double scale = mapping.Horizontal().GetScale();
    EXPECT_NEAR(dropped.x, grabbed.x, 1e-6 * scale);
    EXPECT_NEAR(dropped.y, grabbed.y, 1e-6 * scale);

    // While zoomed, a drawing that fits its world again leaves the view alone.
    mapping.SetWorld(GRect<double>({-5000.0, -3000.0}, {10000.0, 6000.0}),
                     GMargin<int>{10, 10, 10, 10});
    EXPECT_DOUBLE_EQ(mapping.Horizontal().GetScale(), scale);

    mapping.Fit();
    EXPECT_FALSE(mapping.IsZoomed());
    EXPECT_DOUBLE_EQ(mapping.Horizontal().GetScale(), 10000.0 / 180.0);
    EXPECT_EQ(host.PixelPosition(false), 0);
    EXPECT_EQ(host.PixelPosition(true), 0);
    EXPECT_EQ(mapping.ToDevicePoint({0.0, 0.0}), device);
}

TEST_F(FittedSurface, AZoomBeyondTheLargestScrollRangeIsRefusedAndChangesNothing)
{
    const double scale = mapping.Horizontal().GetScale();
    // 10000 units at 65536 pixels is 0.15 units per pixel: 400 times in is too far.
    EXPECT_FALSE(mapping.ZoomAbout({100, 100}, 400.0));
    EXPECT_FALSE(mapping.ZoomAbout({100, 100}, 0.0));
    EXPECT_FALSE(mapping.IsZoomed());
    EXPECT_DOUBLE_EQ(mapping.Horizontal().GetScale(), scale);
}

} // namespace
