#include <memory>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "canvas/realscroll.h"
#include "views/drawingview.h"
#include "window/mainform.h"
#include "window/plancasechooser.h"
#include "window/scrollcanvas.h"
#include "windowtestsupport.h"

namespace {

// The main window's plan, with the example whose plastic case "Hinge" governs the pile check.
class PlanInTheWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override
    {
        window = std::make_unique<TMainForm>(std::make_unique<TScriptedDialogs>());
        window->resize(1200, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(window->OpenDesign(ORVANE_EXAMPLES_DIR "/default-loads.json"));
        ShowPageOf(window->Surface());
        QCoreApplication::processEvents();
    }

    realscroll::TScrollMapping& Mapping() { return window->Surface()->Mapping(); }

    // A wheel turned by `notches` over a viewport pixel.
    void Wheel(const QPoint& at, int notches)
    {
        QWidget* viewport = window->Surface()->viewport();
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TMainForm> window;
};

TEST_F(PlanInTheWindow, TheWheelZoomsAboutThePointerAndFitShowsTheWholeCapAgain)
{
    const double fitted = Mapping().Horizontal().GetScale();
    const int paintersBefore = window->Surface()->PaintersOpened();
    const QPoint at(300, 200);
    const datatype::GPoint<double> under = Mapping().ClientToWorld({at.x(), at.y()});

    Wheel(at, 2);
    EXPECT_NEAR(Mapping().Horizontal().GetScale(), fitted / (1.25 * 1.25), 1e-9 * fitted);
    const datatype::GPoint<double> after = Mapping().ClientToWorld({at.x(), at.y()});
    EXPECT_NEAR(after.x, under.x, 1e-6 * fitted);
    EXPECT_NEAR(after.y, under.y, 1e-6 * fitted);
    EXPECT_GT(window->Surface()->PaintersOpened(), paintersBefore) << "drawn again";

    // An edit redraws the plan at the zoom the user chose.
    window->Model().NotifyViews();
    EXPECT_NEAR(Mapping().Horizontal().GetScale(), fitted / (1.25 * 1.25), 1e-9 * fitted);

    window->Action("FitPlan")->trigger();
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(Mapping().Horizontal().GetScale(), fitted);
    EXPECT_FALSE(Mapping().IsZoomed());
    EXPECT_EQ(window->Action("FitPlan")->shortcut(), QKeySequence("Ctrl+0"));
}

TEST_F(PlanInTheWindow, ADragWithTheLeftButtonMovesThePlanWithThePointer)
{
    QWidget* viewport = window->Surface()->viewport();
    const QPoint from(250, 250);
    const QPoint to(330, 190);
    const datatype::GPoint<double> grabbed = Mapping().ClientToWorld({from.x(), from.y()});
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();
    const datatype::GPoint<double> dropped = Mapping().ClientToWorld({to.x(), to.y()});
    const double scale = Mapping().Horizontal().GetScale();
    EXPECT_NEAR(dropped.x, grabbed.x, 1e-6 * scale);
    EXPECT_NEAR(dropped.y, grabbed.y, 1e-6 * scale);
    EXPECT_TRUE(Mapping().IsZoomed());
}

TEST_F(PlanInTheWindow, ThePointerIsShownInWorldMillimetres)
{
    const datatype::GPoint<int> device = Mapping().ToDevicePoint({-3500.0, 3500.0});
    QTest::mouseMove(window->Surface()->viewport(),
                     QPoint(device.x, device.y) - window->Surface()->ScrollOffset());
    QCoreApplication::processEvents();
    // Within a pixel of the pile centre, in whole millimetres.
    const QString x = window->StatusText(0);
    const QString y = window->StatusText(1);
    ASSERT_TRUE(x.startsWith("x = -3") && x.endsWith(" mm")) << x.toStdString();
    ASSERT_TRUE(y.startsWith("y = 3") && y.endsWith(" mm")) << y.toStdString();
    EXPECT_NEAR(x.mid(4, x.size() - 7).toInt(), -3500, Mapping().Horizontal().GetScale());
    EXPECT_NEAR(y.mid(4, y.size() - 7).toInt(), 3500, Mapping().Vertical().GetScale());
}

TEST_F(PlanInTheWindow, TheChooserOpensOnTheGoverningCaseAndHandsAPickToThePlan)
{
    TPlanCaseChooser* chooser = window->PlanCaseChooser();
    ASSERT_TRUE(chooser->isEnabled());
    EXPECT_EQ(chooser->GroupList()->currentText(), "Plastic");
    EXPECT_EQ(chooser->CaseList()->currentText(), "Hinge");

    chooser->GroupList()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    ASSERT_GT(chooser->CaseList()->count(), 0);
    EXPECT_EQ(chooser->CaseList()->currentIndex(), 0);

    // The pick stays through an edit that keeps the case.
    window->Model().NotifyViews();
    EXPECT_EQ(chooser->GroupList()->currentIndex(), 0);
    EXPECT_EQ(chooser->CaseList()->currentIndex(), 0);
}

// File > Export Plan: SVG for a .svg name, otherwise PNG at the width the dialogs give (here
// the suggested 1600 pixels, at 4 : 3); a blank plan is not exported.
TEST_F(PlanInTheWindow, ExportsThePlanAsSvgOrPng)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(window->ExportPlan(dir.filePath("plan.svg")));
    QFile svg(dir.filePath("plan.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<circle"));

    ASSERT_TRUE(window->ExportPlan(dir.filePath("plan.png")));
    EXPECT_EQ(QImage(dir.filePath("plan.png")).size(), QSize(1600, 1200));

    window->Edit(TField::PileDiameter)->setText("abc");
    QTest::keyClick(window->Edit(TField::PileDiameter), Qt::Key_Return);
    EXPECT_FALSE(window->ExportPlan(dir.filePath("blank.png")));
    EXPECT_FALSE(QFile::exists(dir.filePath("blank.png")));
}

} // namespace
