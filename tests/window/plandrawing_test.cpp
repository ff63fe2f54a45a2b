#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "canvas/canvas.h"
#include "document/memoryform.h"
#include "document/model.h"
#include "views/drawingview.h"
#include "window/builderwindowimp.h"
#include "window/planpicture.h"
#include "window/scrollcanvas.h"
#include "windowtestsupport.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kCapGrey(192, 192, 192);
const QColor kAxisGrey(64, 64, 64);
const QColor kPileBlue(0, 0, 255);
const QColor kPileRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kPunchingMagenta(200, 0, 200);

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

    // The viewport pixel of a world point (millimetres).
    QPoint PixelOf(double x, double y)
    {
        const datatype::GPoint<int> device = window.ToDevicePoint({x, y});
        return QPoint(device.x, device.y) - surface.ScrollOffset();
    }

    // How many of the pixels within `reach` of the given one have the colour.
    int CountNear(const QPoint& centre, int reach, const QColor& colour)
    {
        const QImage& image = surface.BackingImage();
        int count = 0;
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const QPoint p = centre + QPoint(dx, dy);
                count += image.rect().contains(p) && image.pixelColor(p) == colour ? 1 : 0;
            }
        }
        return count;
    }

    // The pixels along a horizontal run of the world from x0 to x1 at y that lie within one
    // pixel of the colour, and the number of pixels of the run.
    std::pair<int, int> RunOf(double x0, double x1, double y, const QColor& colour)
    {
        const QPoint from = PixelOf(x0, y);
        const QPoint to = PixelOf(x1, y);
        int hits = 0;
        for (int x = from.x(); x <= to.x(); ++x) {
            hits += CountNear({x, from.y()}, 1, colour) > 0 ? 1 : 0;
        }
        return {hits, to.x() - from.x() + 1};
    }

    void ExpectTheDefaultPlan()
    {
        ExpectColour({{-3500, 3500}, {-3500, -3500}, {3500, 3500}, {3500, -3500}}, kPileBlue,
                     "pile centre");
        // Clear of every section line (x = +-1000, +-2175, +-3350; y = +-500, +-1675, +-2850)
        // and of the pile spacing above the top row.
        ExpectColour({{-2500, -2500},
                      {2000, -4000},
                      {-4000, 1000},
                      {1500, 2500},
                      {-1500, 4100},
                      {4500, -1500}},
                     kCapGrey, "cap");
        // Clear of the dimensions on the left and below, and of the legend on the right.
        ExpectColour({{-5800, 0}, {0, -5800}, {5800, 5800}, {-6000, -6000}, {6100, -4600}}, kWhite,
                     "outside the cap");
        // The X and Y arrows stand 52 pixels out from the cap's lower left corner.
        const QPoint origin = PixelOf(-5000, -5000) + QPoint(-52, 52);
        for (const int along : {8, 16, 24}) {
            EXPECT_GT(CountNear(origin + QPoint(along, 0), 1, kAxisGrey), 0) << "X arrow";
            EXPECT_GT(CountNear(origin + QPoint(0, -along), 1, kAxisGrey), 0) << "Y arrow";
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

TEST_F(PlanOnScreen, ShowsTheGreyCapItsAxisArrowsAndBluePilesOnWhite)
{
    ExpectTheDefaultPlan();
    if (HasFailure()) {
        surface.BackingImage().save("/tmp/plandrawing_default.png");
    }
}

TEST_F(PlanOnScreen, FitsTheCapBetweenItsDimensionsAndItsLegend)
{
    // The 10000 mm cap gets the client area less 72 pixels on the left (dimensions) and 190 on
    // the right (legend): 420 - 262 = 158 pixels across, fewer than the 420 - 24 - 84 down.
    const datatype::GSize<double> pixel = window.ToWorldSize({1, 1});
    EXPECT_NEAR(pixel.width, 10000.0 / (surface.ClientWidth() - 262), 1e-9);
    EXPECT_NEAR(pixel.height, pixel.width, 1e-12);
    EXPECT_NEAR(PixelOf(-5000, 0).x(), 72, 1);
    EXPECT_NEAR(PixelOf(0, 0).y(), surface.ClientHeight() / 2 + (24 - 84) / 2, 1);
}

// Where the engineer looks first: the column, the punching perimeter and the piles' numbers.
// The default column is 2000 x 1000 mm with an area of 2 m^2, so the equivalent column is the
// column itself; d = 2500 - 150 = 2350 mm to the bottom steel, and the punching perimeter at
// d / 2 runs at x = +-(1000 + 1175) = +-2175 mm and y = +-(500 + 1175) = +-1675 mm.
TEST_F(PlanOnScreen, DrawsTheColumnThePunchingPerimeterAndNumberedPiles)
{
    surface.resize(900, 700);
    ASSERT_TRUE(Settle());

    for (const QPointF& edge :
         {QPointF(-1000, 0), QPointF(1000, 0), QPointF(0, 500), QPointF(0, -500)}) {
        EXPECT_GT(CountNear(PixelOf(edge.x(), edge.y()), 1, kBlack), 0)
            << "column outline at (" << edge.x() << ", " << edge.y() << ")";
    }
    const QColor columnGrey(128, 128, 128);
    EXPECT_EQ(ColourAt(-500, 250).name(), columnGrey.name());

    // A dotted line: a dot of 2 pixels every 6 pixels along it.
    for (const double y : {-1675.0, 1675.0}) {
        const auto [hits, run] = RunOf(-1900, 1900, y, kPunchingMagenta);
        EXPECT_GT(hits, run / 4) << "punching edge at y = " << y;
        const auto [inside, insideRun] = RunOf(-1900, 1900, y * 0.85, kPunchingMagenta);
        EXPECT_EQ(inside, 0) << "nothing magenta inside the perimeter";
    }
    for (const double x : {-2175.0, 2175.0}) {
        EXPECT_GT(CountNear(PixelOf(x, 0), 2, kPunchingMagenta), 0) << "punching edge at x = " << x;
        EXPECT_EQ(CountNear(PixelOf(x * 1.15, 0), 2, kPunchingMagenta), 0);
    }

    // Each number stands at the upper left of its pile, in dark pixels of its own shape.
    const auto numberBox = [this](double x, double y) {
        const QPoint centre = PixelOf(x, y);
        const int radius = window.ToDeviceSize({450.0, 0.0}).width / 2;
        const int corner = static_cast<int>(std::lround(radius * 0.71));
        return surface.BackingImage().copy(
            QRect(centre - QPoint(corner + 14, corner + 14), QSize(14, 14)));
    };
    const auto darkPixels = [](const QImage& box) {
        int dark = 0;
        for (int y = 0; y < box.height(); ++y) {
            for (int x = 0; x < box.width(); ++x) {
                dark += qGray(box.pixel(x, y)) < 96 ? 1 : 0;
            }
        }
        return dark;
    };
    const QImage one = numberBox(-3500, 3500);
    const QImage two = numberBox(-3500, -3500);
    EXPECT_GT(darkPixels(one), 4) << "pile 1 has a number";
    EXPECT_GT(darkPixels(two), 4) << "pile 2 has a number";
    EXPECT_NE(one, two) << "the numbers differ";
    if (HasFailure()) {
        surface.BackingImage().save("/tmp/plandrawing_sections.png");
    }
}

// A round column of diameter 1600 mm is drawn as a circle: grey on its axes near the rim, cap
// grey at the corner of its bounding square (800 x sqrt(2) = 1131 mm from the centre), and its
// equivalent square of side 1600 x sqrt(pi) / 2 = 1418 mm dashed, with corners at +-709 mm.
TEST_F(PlanOnScreen, ARoundColumnIsACircleWithItsEquivalentSquareDashed)
{
    form.SetText(TField::ColumnWidth, "1600");
    model.ValidateField(TField::ColumnWidth, true);
    model.SetColumnShape(TColumnShape::Round);
    surface.resize(900, 700);
    ASSERT_TRUE(Settle());

    const QColor columnGrey(128, 128, 128);
    for (const QPointF& p :
         {QPointF(760, 0), QPointF(-760, 0), QPointF(0, 760), QPointF(0, -760)}) {
        EXPECT_EQ(ColourAt(p.x(), p.y()).name(), columnGrey.name())
            << "inside the circle at (" << p.x() << ", " << p.y() << ")";
    }
    EXPECT_EQ(ColourAt(780, 780).name(), kCapGrey.name()) << "the square's corner is not column";
    EXPECT_GT(CountNear(PixelOf(709, 709), 2, kBlack), 0) << "the equivalent square's corner";
    EXPECT_GT(CountNear(PixelOf(800, 0), 1, kBlack), 0) << "the circle's rim";
    if (HasFailure()) {
        surface.BackingImage().save("/tmp/plandrawing_round.png");
    }
}

// The default cap weighs 10 x 10 x 2.5 m x 25 kN/m^3 = 6250 kN: on four piles alone that is
// 1562.5 kN each, over the service capacity of 1000 kN, so a case of no column load shows
// every pile red. An uplift of 5000 kN leaves at most (6250 + soil - 5000) / 4, under 400 kN
// with the soil's 300 kN: no pile is red, and none is the plain blue of a plan without loads.
TEST_F(PlanOnScreen, APileOverItsCapacityIsRedAndOneWithinItIsOnTheScale)
{
    form.SetCell(TGrid::FactoredLoads, 0, 1, "dead");
    form.SetCell(TGrid::FactoredLoads, 1, 1, "0");
    form.SetCell(TGrid::FactoredLoads, 2, 1, "0");
    form.SetCell(TGrid::FactoredLoads, 3, 1, "0");
    form.SetCell(TGrid::FactoredLoads, 0, 2, "lifted");
    form.SetCell(TGrid::FactoredLoads, 1, 2, "-5000");
    form.SetCell(TGrid::FactoredLoads, 2, 2, "0");
    form.SetCell(TGrid::FactoredLoads, 3, 2, "0");
    model.ReadLoadGroup(TGrid::FactoredLoads);
    QCoreApplication::processEvents();
    ASSERT_EQ(view.GetCase(), (TPlanCase{0, 0})) << "the governing case is preselected";
    ExpectColour({{-3500, 3500}, {3500, -3500}}, kPileRed, "pile over capacity");

    view.ChooseCase({0, 1});
    QCoreApplication::processEvents();
    for (const QPointF& pile : {QPointF(-3500, 3500), QPointF(3500, -3500)}) {
        const QColor colour = ColourAt(pile.x(), pile.y());
        EXPECT_NE(colour.name(), kPileRed.name());
        EXPECT_NE(colour.name(), kPileBlue.name());
    }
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

// While a field is typed and the views hold the last results, the plan of those results is on
// the surface already: keystrokes draw nothing more, and the commit draws the new plan once.
TEST_F(PlanOnScreen, KeystrokesHeldOverTheLastResultsDrawNothingAndTheCommitDrawsOnce)
{
    model.SetHoldLastResults(true);
    model.NotifyViews();
    QCoreApplication::processEvents();
    const int painters = surface.PaintersOpened();
    for (const char* typed : {"3", "30", "300", "3000"}) {
        form.SetText(TField::PileCapDepth, typed);
        model.ValidateField(TField::PileCapDepth, false);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(surface.PaintersOpened(), painters) << "the held plan was drawn again";
    ExpectTheDefaultPlan();

    model.ValidateField(TField::PileCapDepth, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(surface.PaintersOpened(), painters + 1);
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
    EXPECT_NEAR(pixel.width, 10000.0 / (surface.ClientWidth() - 262), 1e-9);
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

// The exported SVG is vector drawing a reader can parse: one circle per pile at the pile's
// radius, centred where the plan puts it. On 1600 x 1200 pixels less the margins (72 + 190
// across, 24 + 84 down) the 10000 mm cap gets 1092 pixels, its height governing: 0.1092 pixels
// per mm, a 225 mm radius is 25 pixels and the piles stand 382 pixels either side of the cap's
// centre at (72 + (1338 - 1092) / 2 + 546, 24 + 546) = (741, 570).
TEST_F(PlanOnScreen, TheSvgExportParsesWithOneCirclePerPile)
{
    // A case with reactions: the governing pile is ringed and the legend shows a ring too.
    form.SetCell(TGrid::FactoredLoads, 0, 1, "dead");
    for (int column = 1; column <= 3; ++column) {
        form.SetCell(TGrid::FactoredLoads, column, 1, "0");
    }
    model.ReadLoadGroup(TGrid::FactoredLoads);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("plan.svg");
    ASSERT_EQ(WritePlanFile(model, view.GetCase(), QSize(1600, 1200), path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&file);
    std::vector<QPointF> piles;
    int circles = 0;
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"circle") {
            ++circles;
            const QXmlStreamAttributes a = svg.attributes();
            if (a.value("r").toDouble() == 25.0) {
                piles.emplace_back(a.value("cx").toDouble(), a.value("cy").toDouble());
            }
        }
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    ASSERT_EQ(piles.size(), 4u);
    EXPECT_EQ(circles, 6) << "the four piles, the ring of the governing pile and its legend";
    const std::vector<QPointF> expected = {{741 - 382.2, 570 - 382.2},
                                           {741 - 382.2, 570 + 382.2},
                                           {741 + 382.2, 570 - 382.2},
                                           {741 + 382.2, 570 + 382.2}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(piles[i].x(), expected[i].x(), 1.0) << "pile " << i + 1;
        EXPECT_NEAR(piles[i].y(), expected[i].y(), 1.0) << "pile " << i + 1;
    }

    // The PNG is the same plan on pixels, at the size asked for: the margins stay, so the cap
    // gets 600 - 108 = 492 pixels, centred at (72 + (538 - 492) / 2 + 246, 24 + 246), and pile
    // 1, 1637.5 kN on 1000, is red 3500 x 0.0492 = 172 pixels up and left of it.
    const QString png = dir.filePath("plan.png");
    ASSERT_EQ(WritePlanFile(model, view.GetCase(), QSize(800, 600), png), QString());
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(800, 600));
    EXPECT_EQ(image.pixelColor(341 - 172, 270 - 172).name(), kPileRed.name());

    EXPECT_NE(WritePlanFile(model, view.GetCase(), QSize(800, 600), dir.filePath("no/plan.svg")),
              QString());
}

} // namespace
