#include <algorithm>
#include <memory>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

#include "canvas/canvas.h"
#include "document/memoryform.h"
#include "document/model.h"
#include "views/drawingview.h"
#include "window/builderwindowimp.h"
#include "window/scrollcanvas.h"
#include "windowtestsupport.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kCapGrey(192, 192, 192);
const QColor kAxisGrey(64, 64, 64);
const QColor kPileBlue(0, 0, 255);

// The drawing page of the main window: the default design drawn by the plan view through a
// canvas bound to a 420 x 420 scrolling surface, which asks for the plan again when it is
// resized or scrolled.
class PlanOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override
    {
        surface.resize(420, 420);
        surface.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
        QObject::connect(&surface, &realscroll::TScrollCanvas::Reframed, [this] {
            ++reframes;
            view.Draw();
        });
        model.AddView(&view);
        model.LoadDefaults();
        QCoreApplication::processEvents();
        reframes = 0;
    }

    // Runs the event loop until the surface stops asking for the plan: a scroll bar that comes
    // or goes resizes the viewport once more. Returns whether it settled.
    bool Settle()
    {
        for (int round = 0; round < 10; ++round) {
            const int before = reframes;
            QCoreApplication::processEvents();
            if (reframes == before) {
                return true;
            }
        }
        return false;
    }

    // The colour the user sees at a world point (millimetres).
    QColor ColourAt(double x, double y)
    {
        const datatype::GPoint<int> device = window.ToDevicePoint({x, y});
        const QPoint pixel = QPoint(device.x, device.y) - surface.ScrollOffset();
        const QImage& image = surface.BackingImage();
        if (!image.rect().contains(pixel)) {
            ADD_FAILURE() << "(" << x << ", " << y << ") is off the image at pixel (" << pixel.x()
                          << ", " << pixel.y() << ")";
            return {};
        }
        return image.pixelColor(pixel);
    }

    void ExpectColour(const std::vector<QPointF>& points, const QColor& colour, const char* what)
    {
        for (const QPointF& p : points) {
            EXPECT_EQ(ColourAt(p.x(), p.y()).name(), colour.name())
                << what << " at (" << p.x() << ", " << p.y() << ")";
        }
    }

    void ExpectTheDefaultPlan()
    {
        ExpectColour({{-3500, 3500}, {-3500, -3500}, {3500, 3500}, {3500, -3500}}, kPileBlue,
                     "pile centre");
        ExpectColour({{-2500, -2500},
                      {2000, -4000},
                      {-4000, 1000},
                      {1500, 2500},
                      {-1500, 4500},
                      {4500, -1500}},
                     kCapGrey, "cap");
        ExpectColour({{-5800, 0}, {0, -5800}, {5800, 5800}, {-6000, -6000}, {6100, -2000}}, kWhite,
                     "outside the cap");
        // A few points along each axis, clear of the origin and the letters.
        const datatype::GSize<double> axis = window.ToWorldSize({150, 150});
        for (const double f : {0.2, 0.4, 0.6, 0.8}) {
            ExpectColour({{0.0, f * axis.height}}, kAxisGrey, "Y axis");
            ExpectColour({{f * axis.width, 0.0}}, kAxisGrey, "X axis");
        }
    }

    // Moves the pointer, with no button down, to the viewport pixel of the world point and checks
    // that the surface reports the world coordinates of that pixel, within a pixel of the point.
    void ExpectPointerReports(double x, double y)
    {
        std::vector<QPointF> reported;
        const QMetaObject::Connection connection =
            QObject::connect(&surface, &realscroll::TScrollCanvas::DMouseMove,
                             [&](Qt::KeyboardModifiers, double wx, double wy) {
                                 reported.push_back({wx, wy});
                             });
        const datatype::GPoint<int> device = window.ToDevicePoint({x, y});
        const QPoint local = QPoint(device.x, device.y) - surface.ScrollOffset();
        QTest::mouseMove(surface.viewport(), local);
        QCoreApplication::processEvents();
        QObject::disconnect(connection);

        ASSERT_EQ(reported.size(), 1u);
        const datatype::GPoint<double> expected = window.ToWorldPoint(device);
        EXPECT_DOUBLE_EQ(reported[0].x(), expected.x);
        EXPECT_DOUBLE_EQ(reported[0].y(), expected.y);
        const datatype::GSize<double> pixel = window.ToWorldSize({1, 1});
        EXPECT_NEAR(reported[0].x(), x, pixel.width);
        EXPECT_NEAR(reported[0].y(), y, pixel.height);
    }

    TMemoryForm form;
    TModel model{&form};
    realscroll::TScrollCanvas surface;
    canvas::GBuilderWindow window{
        [this] { return std::make_unique<canvas::GBuilderWindowImp>(&surface); }};
    TDrawingView view{&form, &window, &model};
    // How often the surface asked for the plan again.
    int reframes = 0;
};

TEST_F(PlanOnScreen, ShowsTheGreyCapItsDarkAxesAndBluePilesOnWhite)
{
    ExpectTheDefaultPlan();
    if (HasFailure()) {
        surface.BackingImage().save("/tmp/plandrawing_default.png");
    }
}

TEST_F(PlanOnScreen, FitsTheCapEnlargedByAQuarterIntoTheSurface)
{
    // The world window of the default cap is 12500 mm square, 10 pixels in from the edges of the
    // shorter side of the client area.
    const int client = std::min(surface.ClientWidth(), surface.ClientHeight());
    const datatype::GSize<double> pixel = window.ToWorldSize({1, 1});
    EXPECT_NEAR(pixel.width, 12500.0 / (client - 20), 1e-9);
    EXPECT_NEAR(pixel.height, pixel.width, 1e-12);
    // The cap's centre is in the middle of the client area.
    const datatype::GPoint<int> centre = window.ToDevicePoint({0.0, 0.0});
    EXPECT_NEAR(centre.x, surface.ClientWidth() / 2, 1);
    EXPECT_NEAR(centre.y, surface.ClientHeight() / 2, 1);
}

TEST_F(PlanOnScreen, AnInvalidPileDiameterLeavesTheSurfaceWhite)
{
    form.SetText(TField::PileDiameter, "abc");
    model.ValidateField(TField::PileDiameter, true);
    ExpectColour({{-3500, 3500}, {3500, -3500}, {-2500, -2500}, {0, 1000}, {1000, 0}}, kWhite,
                 "blank plan");
}

TEST_F(PlanOnScreen, APaintShowsTheImageAndDrawsNothing)
{
    const int painters = surface.PaintersOpened();
    surface.viewport()->repaint();
    QCoreApplication::processEvents();
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(surface.PaintersOpened(), painters);
    EXPECT_EQ(reframes, 0);
    ExpectTheDefaultPlan();
}

TEST_F(PlanOnScreen, ANotificationDrawsThePlanWithOnePainter)
{
    const int painters = surface.PaintersOpened();
    model.NotifyViews();
    QCoreApplication::processEvents();
    EXPECT_EQ(surface.PaintersOpened(), painters + 1);
    EXPECT_EQ(reframes, 0) << "the plan was drawn again for nothing";
    ExpectTheDefaultPlan();
}

// Records the region of every paint event of a widget.
class TPaintedRegion final : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(PlanOnScreen, EveryShapeDrawnIsRepaintedOnTheScreen)
{
    TPaintedRegion region;
    surface.viewport()->installEventFilter(&region);
    // Two far corners first, then the middle, which lies between them but in neither.
    const std::vector<canvas::GCanvas::Point> centres = {{-5000, 5000}, {5000, -5000}, {0, 0}};
    for (const canvas::GCanvas::Point& centre : centres) {
        window.Circle(300.0, centre);
    }
    QCoreApplication::processEvents();
    surface.viewport()->removeEventFilter(&region);
    for (const canvas::GCanvas::Point& centre : centres) {
        const datatype::GPoint<int> device = window.ToDevicePoint(centre);
        const QPoint pixel = QPoint(device.x, device.y) - surface.ScrollOffset();
        EXPECT_TRUE(region.painted.contains(pixel))
            << "the circle at (" << centre.x << ", " << centre.y << ") was not repainted";
    }
}

TEST_F(PlanOnScreen, AResizedSurfaceDrawsThePlanAgainToFitOnce)
{
    surface.resize(300, 520);
    surface.resize(320, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(reframes, 1) << "one redraw for a burst of resizes";
    const datatype::GSize<double> pixel = window.ToWorldSize({1, 1});
    EXPECT_NEAR(pixel.width, 12500.0 / (surface.ClientWidth() - 20), 1e-9);
    ExpectTheDefaultPlan();
}

TEST_F(PlanOnScreen, AResizeWhileTheModelForbidsComputingLeavesTheSurfaceWhite)
{
    QObject::disconnect(&surface, &realscroll::TScrollCanvas::Reframed, nullptr, nullptr);
    QObject::connect(&surface, &realscroll::TScrollCanvas::Reframed, [this] {
        ++reframes;
        if (model.MayUpdateViews()) {
            view.Draw();
        }
    });
    form.SetText(TField::PileDiameter, "abc");
    model.ValidateField(TField::PileDiameter, true);
    surface.resize(380, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(reframes, 1);
    ExpectColour({{-3500, 3500}, {3500, -3500}, {-2500, -2500}}, kWhite, "blank plan");
}

TEST_F(PlanOnScreen, PointListsBeyondTheBackEndsLimitsAreRefused)
{
    struct Case {
        const char* name;
        std::size_t count;
        bool listTaken;       // Polyline, Polygon and PolylineRel take up to 1000
        bool polygonRelTaken; // PolygonRel takes fewer than 100
    };
    const Case cases[] = {
        {"a handful", 5, true, true},        {"99 offsets", 99, true, true},
        {"100 offsets", 100, true, false},   {"1000 points", 1000, true, false},
        {"1001 points", 1001, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<canvas::GCanvas::Point> points;
        std::vector<canvas::GCanvas::Size> offsets;
        for (std::size_t i = 0; i < c.count; ++i) {
            const double t = double(i);
            points.emplace_back(-4000.0 + t, 100.0 * (i % 2));
            offsets.emplace_back(t / 10.0, double(i % 7));
        }
        EXPECT_EQ(window.Polyline(points), c.listTaken);
        EXPECT_EQ(window.Polygon(points), c.listTaken);
        EXPECT_EQ(window.PolylineRel(offsets, {0.0, 0.0}), c.listTaken);
        EXPECT_EQ(window.PolygonRel(offsets, {0.0, 0.0}), c.polygonRelTaken);
    }
}

TEST_F(PlanOnScreen, MovingThePointerReportsItsWorldPosition)
{
    struct Case {
        const char* name;
        double x;
        double y;
    };
    const Case cases[] = {
        {"the cap centre", 0.0, 0.0},
        {"a pile centre", 3500.0, -3500.0},
        {"outside the cap", -6000.0, 5800.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPointerReports(c.x, c.y);
    }
}

TEST_F(PlanOnScreen, AScrolledSurfaceDrawsAndReportsThePointerAtTheSameWorldPoints)
{
    // Content twice as tall as the client: a vertical bar appears and shows the bottom first,
    // where the world's origin is.
    surface.VertSB().SetRange(2.0 * surface.VertSB().GetVisibleExtent());
    ASSERT_TRUE(Settle());
    EXPECT_GE(reframes, 1);
    ASSERT_GT(surface.ScrollOffset().y(), 0);
    ExpectTheDefaultPlan();
    ExpectPointerReports(-3500.0, -3500.0);

    // Half-way up (a world position counted from the bottom) the upper piles are still on the
    // screen, in their new place, and a repaint keeps them there.
    const int bottom = surface.ScrollOffset().y();
    reframes = 0;
    surface.VertSB().SetPosition(bottom / 2 * surface.VertSB().GetScale());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(reframes, 1);
    surface.viewport()->repaint();
    ASSERT_EQ(surface.ScrollOffset().y(), bottom - bottom / 2);
    ExpectColour({{-3500, 3500}, {3500, 3500}}, kPileBlue, "pile centre");
    ExpectColour({{-2000, 2000}}, kCapGrey, "cap");
    ExpectPointerReports(3500.0, 3500.0);
    if (HasFailure()) {
        surface.BackingImage().save("/tmp/plandrawing_scrolled.png");
    }
}

} // namespace
