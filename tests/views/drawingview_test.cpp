#include "views/drawingview.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "canvas/canvas.h"
#include "document/memoryform.h"
#include "document/model.h"

namespace {

using canvas::GCanvasImp;
using canvas::TColor;
using canvas::THandle;

// One argument of a recorded call as text; coordinate and size types as numbers.
template <typename T> std::string Text(const T& value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(12);
    if constexpr (std::is_same_v<T, std::uint8_t>) {
        text << int(value);
    } else if constexpr (std::is_same_v<T, GCanvasImp::Point> ||
                         std::is_same_v<T, datatype::GPoint<int>>) {
        text << '(' << value.x << ", " << value.y << ')';
    } else if constexpr (std::is_same_v<T, GCanvasImp::Size> ||
                         std::is_same_v<T, datatype::GSize<int>>) {
        text << '(' << value.width << ", " << value.height << ')';
    } else if constexpr (std::is_same_v<T, units::Direction>) {
        text << "angle " << value.angle;
    } else if constexpr (std::is_same_v<T, datatype::GRect<double>>) {
        text << Text(value.GetOrigin()) << ' ' << Text(value.GetSize());
    } else if constexpr (std::is_same_v<T, datatype::GMargin<double>>) {
        text << "margins " << value.top << ' ' << value.bottom << ' ' << value.left << ' '
             << value.right;
    } else if constexpr (std::is_same_v<T, std::vector<GCanvasImp::Point>> ||
                         std::is_same_v<T, std::vector<GCanvasImp::Size>>) {
        text << value.size() << " points";
    } else {
        text << value;
    }
    return text.str();
}

// A back end that draws nothing and writes down every call with its arguments, one line each,
// in the order the view makes them. Between two calls it also notes any change of the form's
// progress bar, so the list shows where the view moves it. Handles count up from 1.
class RecordingCanvasImp final : public GCanvasImp {
public:
    explicit RecordingCanvasImp(const TMemoryForm* form) : form(form) { Forget(); }

    // World units per pixel the recorder answers ToWorldSize with; unequal, so a swap shows.
    static constexpr double kWorldPerPixelX = 3.0;
    static constexpr double kWorldPerPixelY = 7.0;

    // Starts a fresh list; handles count from 1 again.
    void Forget()
    {
        calls.clear();
        nextHandle = 1;
        lastProgress = form->GetProgress();
    }
    const std::vector<std::string>& Calls() const { return calls; }

    THandle CreatePen(int style, int width, TColor color) override
    {
        Record("CreatePen", style, width, color);
        return Made();
    }
    THandle CreateHatchBrush(int hatchStyle, TColor color) override
    {
        Record("CreateHatchBrush", hatchStyle, color);
        return Made();
    }
    THandle CreateSolidBrush(TColor color) override
    {
        Record("CreateSolidBrush", color);
        return Made();
    }
    THandle GetStockObject(int index) override
    {
        Record("GetStockObject", index);
        return Made();
    }
    THandle CreateFont(const std::string& face, double height, double width, int style,
                       const units::Direction& direction, std::uint8_t sizeType) override
    {
        Record("CreateFont", face, height, width, style, direction, sizeType);
        return Made();
    }
    THandle GetStockFont(int index) override
    {
        Record("GetStockFont", index);
        return Made();
    }
    THandle SelectObject(THandle object) override
    {
        Record("SelectObject", object);
        return 0;
    }
    bool DeleteObject(THandle object) override { return Record("DeleteObject", object); }
    int SetROP2(int mixMode) override
    {
        Record("SetROP2", mixMode);
        return 0;
    }
    bool GetTextExtent(const std::string& text, Size& extent) override
    {
        extent = {};
        return Record("GetTextExtent", text);
    }
    bool GetTextMetrics(canvas::TTextMetrics&) override { return Record("GetTextMetrics"); }
    TColor GetBkColor() override
    {
        Record("GetBkColor");
        return 0;
    }
    TColor SetBkColor(TColor color) override
    {
        Record("SetBkColor", color);
        return 0;
    }
    int SetBkMode(int mode) override
    {
        Record("SetBkMode", mode);
        return 0;
    }
    unsigned SetTextAlign(unsigned flags) override
    {
        Record("SetTextAlign", flags);
        return 0;
    }

    bool Line(const Point& a, const Point& b, std::uint8_t pointType) override
    {
        return Record("Line", a, b, pointType);
    }
    bool LineRel(const datatype::GPoint<int>& a, const datatype::GPoint<int>& b,
                 const Point& anchor, bool enable, std::uint8_t pointType) override
    {
        return Record("LineRel", a, b, anchor, enable, pointType);
    }
    bool Rectangle(const Size& size, const Point& corner, std::uint8_t sizeType,
                   std::uint8_t pointType) override
    {
        return Record("Rectangle", size, corner, sizeType, pointType);
    }
    bool Polyline(const std::vector<Point>& points, std::uint8_t pointType) override
    {
        return Record("Polyline", points, pointType);
    }
    bool PolylineRel(const std::vector<Size>& offsets, const Point& anchor, std::uint8_t sizeType,
                     std::uint8_t pointType) override
    {
        return Record("PolylineRel", offsets, anchor, sizeType, pointType);
    }
    bool Polygon(const std::vector<Point>& points) override { return Record("Polygon", points); }
    bool PolygonRel(const std::vector<Size>& offsets, const Point& anchor, std::uint8_t sizeType,
                    std::uint8_t pointType) override
    {
        return Record("PolygonRel", offsets, anchor, sizeType, pointType);
    }
    bool Circle(double radius, const Point& centre, std::uint8_t sizeType,
                std::uint8_t pointType) override
    {
        return Record("Circle", radius, centre, sizeType, pointType);
    }
    bool Arc(double radius, const Point& centre, double startAngle, double endAngle,
             std::uint8_t sizeType, std::uint8_t pointType) override
    {
        return Record("Arc", radius, centre, startAngle, endAngle, sizeType, pointType);
    }
    bool TextOut(const std::string& text, const Point& point, std::uint8_t pointType) override
    {
        return Record("TextOut", text, point, pointType);
    }
    bool Invalidate(const Size& size, const Point& point, bool erase, std::uint8_t sizeType,
                    std::uint8_t pointType) override
    {
        return Record("Invalidate", size, point, erase, sizeType, pointType);
    }
    bool InvalidateAll(bool erase) override { return Record("InvalidateAll", erase); }
    void Clear() override { Record("Clear"); }
    void SetWorld(const datatype::GRect<double>& world,
                  const datatype::GMargin<double>& margins) override
    {
        Record("SetWorld", world, margins);
    }

    datatype::GSize<int> ToDeviceSize(const Size& size) override
    {
        Record("ToDeviceSize", size);
        return {};
    }
    datatype::GPoint<int> ToDevicePoint(const Point& point) override
    {
        Record("ToDevicePoint", point);
        return {};
    }
    Point ToWorldPoint(const datatype::GPoint<int>& point) override
    {
        Record("ToWorldPoint", point);
        return {};
    }
    Size ToWorldSize(const datatype::GSize<int>& size) override
    {
        Record("ToWorldSize", size);
        return {size.width * kWorldPerPixelX, size.height * kWorldPerPixelY};
    }

private:
    const TMemoryForm* form;
    std::vector<std::string> calls;
    THandle nextHandle = 1;
    int lastProgress = 0;

    template <typename... Args> bool Record(const char* name, const Args&... args)
    {
        if (form->GetProgress() != lastProgress) {
            lastProgress = form->GetProgress();
            calls.push_back("progress " + Text(lastProgress));
        }
        std::string call = name;
        ((call += ' ', call += Text(args)), ...);
        calls.push_back(call);
        return true;
    }
    THandle Made() { return nextHandle++; }
};

// The default design on the in-memory form, drawn by a view on a recording canvas whose back end
// the canvas makes through its factory.
struct Plan {
    Plan()
        : window([this] {
              ++backEndsMade;
              auto imp = std::make_unique<RecordingCanvasImp>(&form);
              recorder = imp.get();
              return imp;
          })
    {
        model.AddView(&view);
        model.LoadDefaults();
    }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;

    // Enter pressed in the field.
    void Commit(TField field, const std::string& text)
    {
        form.SetText(field, text);
        model.ValidateField(field, true);
    }
    // A keystroke: the text is judged but not yet applied.
    void Type(TField field, const std::string& text)
    {
        form.SetText(field, text);
        model.ValidateField(field, false);
    }
    // The calls of one Draw, from an untouched progress bar.
    const std::vector<std::string>& DrawAfresh()
    {
        form.SetProgress(-1);
        recorder->Forget();
        view.Draw();
        return recorder->Calls();
    }
    std::vector<std::string> CallsStartingWith(const std::string& name) const
    {
        std::vector<std::string> found;
        for (const std::string& call : recorder->Calls()) {
            if (call.rfind(name + ' ', 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }

    TMemoryForm form;
    TModel model{&form};
    RecordingCanvasImp* recorder = nullptr;
    int backEndsMade = 0;
    canvas::GBuilderWindow window;
    TDrawingView view{&form, &window, &model};
};

TEST(PlanDrawing, DrawsTheDefaultCapItsAxesAndItsFourPilesInOrder)
{
    Plan plan;
    const std::vector<std::string> expected = {
        "progress 0",
        "Clear",
        // The cap enlarged by 25 % about its centre, 10 pixels in from every edge.
        "SetWorld (-6250, -6250) (12500, 12500) margins 10 10 10 10",
        "CreateSolidBrush 12632256",
        "SelectObject 1",
        "Rectangle (10000, 10000) (-5000, -5000) 1 1",
        "DeleteObject 1",
        "progress 67",
        "CreatePen 0 2 4210752",
        "SelectObject 2",
        "ToWorldSize (150, 150)",
        "Line (0, 0) (0, 1050) 1",
        "Line (0, 0) (450, 0) 1",
        "CreateFont arial 12 0 0 angle 0 3",
        "SelectObject 2",
        "SelectObject 3",
        "SetBkMode 1",
        "TextOut Y (0, 1050) 1",
        "TextOut X (450, 0) 1",
        "DeleteObject 2",
        "DeleteObject 3",
        "CreateSolidBrush 16711680",
        "SelectObject 4",
        "Circle 225 (-3500, 3500) 1 1",
        "Circle 225 (-3500, -3500) 1 1",
        "Circle 225 (3500, 3500) 1 1",
        "Circle 225 (3500, -3500) 1 1",
        "DeleteObject 4",
    };
    EXPECT_EQ(plan.DrawAfresh(), expected);
    EXPECT_EQ(plan.form.GetProgress(), 100);
}

TEST(PlanDrawing, TheModelsUpdateRedrawsThePlanThroughOneBackEndMadeOnFirstUse)
{
    Plan plan;
    EXPECT_EQ(plan.backEndsMade, 1);
    plan.recorder->Forget();
    plan.model.NotifyViews();
    EXPECT_EQ(plan.CallsStartingWith("Circle").size(), 4u);
    plan.DrawAfresh();
    EXPECT_EQ(plan.backEndsMade, 1);
}

TEST(PlanDrawing, OnlyClearsTheCanvasWhileTheModelForbidsComputing)
{
    struct Case {
        const char* name;
        std::function<void(Plan&)> act;
    };
    const Case cases[] = {
        {"a keystroke in the pile diameter", [](Plan& p) { p.Type(TField::PileDiameter, "500"); }},
        {"the pile diameter committed as text",
         [](Plan& p) { p.Commit(TField::PileDiameter, "abc"); }},
        {"another field committed invalid",
         [](Plan& p) { p.Commit(TField::ConcreteStrength, "abc"); }},
        {"the pile layout table being edited", [](Plan& p) { p.model.ReadPileLayout(false); }},
        {"automatic update switched off",
         [](Plan& p) {
             p.form.SetChecked(TCheckBox::AutoUpdate, false);
             p.model.AutoUpdateClicked();
         }},
        {"the Update button during a pending edit",
         [](Plan& p) {
             p.Type(TField::PileCapWidth, "12000");
             p.model.ForceUpdate();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plan plan;
        plan.form.SetProgress(-1);
        plan.recorder->Forget();
        c.act(plan);
        plan.model.NotifyViews();
        plan.view.Draw();
        const std::vector<std::string>& calls = plan.recorder->Calls();
        EXPECT_GE(calls.size(), 2u);
        EXPECT_TRUE(std::all_of(calls.begin(), calls.end(), [](const std::string& call) {
            return call == "Clear";
        })) << ::testing::PrintToString(calls);
        EXPECT_EQ(plan.form.GetProgress(), -1);
    }
}

TEST(PlanDrawing, DrawsAgainWithTheNewDiameterOnceTheFieldIsMended)
{
    Plan plan;
    plan.Commit(TField::PileDiameter, "abc");
    plan.recorder->Forget();
    plan.Commit(TField::PileDiameter, "600");
    const std::vector<std::string> expected = {
        "Circle 300 (-3500, 3500) 1 1",
        "Circle 300 (-3500, -3500) 1 1",
        "Circle 300 (3500, 3500) 1 1",
        "Circle 300 (3500, -3500) 1 1",
    };
    EXPECT_EQ(plan.CallsStartingWith("Circle"), expected);
    EXPECT_EQ(plan.form.GetProgress(), 100);
}

TEST(PlanDrawing, ACapLongerThanWideWidensTheWorldInXOnlyAndKeepsTheAxesOnScreen)
{
    Plan plan;
    plan.Commit(TField::PileCapLength, "16000");
    plan.DrawAfresh();
    EXPECT_EQ(
        plan.CallsStartingWith("SetWorld"),
        std::vector<std::string>{"SetWorld (-10000, -6250) (20000, 12500) margins 10 10 10 10"});
    EXPECT_EQ(plan.CallsStartingWith("Rectangle"),
              std::vector<std::string>{"Rectangle (16000, 10000) (-8000, -5000) 1 1"});
    // The axes stay 150 pixels long whatever the world window.
    const std::vector<std::string> axes = {"Line (0, 0) (0, 1050) 1", "Line (0, 0) (450, 0) 1"};
    EXPECT_EQ(plan.CallsStartingWith("Line"), axes);
}

// Piles the report warns about are drawn red, after the blue ones: on the default 10 m cap, two
// at x = +-6000 lie outside it and two at x = +-150 are 300 mm apart, closer than their 450 mm
// diameter; the default four at (+-3500, +-3500) are 1500 mm from the edges, beyond 675 mm.
TEST(PlanDrawing, DrawsThePilesTheReportWarnsAboutInRed)
{
    Plan plan;
    const std::vector<std::vector<std::string>> rows = {
        {"2", "7000", "3500"}, {"2", "12000", "0"}, {"2", "300", "0"}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
            plan.form.SetCell(TGrid::PileLayout, static_cast<int>(c), static_cast<int>(r) + 1,
                              rows[r][c]);
        }
    }
    plan.model.ReadPileLayout(true);
    plan.DrawAfresh();

    const std::vector<std::string>& calls = plan.recorder->Calls();
    const auto red = std::find(calls.begin(), calls.end(), "CreateSolidBrush 255");
    ASSERT_NE(red, calls.end());
    const auto blue = std::find(calls.begin(), calls.end(), "CreateSolidBrush 16711680");
    ASSERT_LT(blue, red);
    std::vector<std::string> redCircles;
    for (auto call = red; call != calls.end(); ++call) {
        if (call->rfind("Circle ", 0) == 0) {
            redCircles.push_back(*call);
        }
    }
    EXPECT_EQ(redCircles,
              (std::vector<std::string>{"Circle 225 (-6000, 0) 1 1", "Circle 225 (6000, 0) 1 1",
                                        "Circle 225 (-150, 0) 1 1", "Circle 225 (150, 0) 1 1"}));
    EXPECT_EQ(plan.CallsStartingWith("Circle").size(), 8u);
}

TEST(PlanDrawing, AnEmptyPileLayoutDrawsTheCapAndTheAxesOnly)
{
    Plan plan;
    for (int column = 0; column < plan.form.GetColumnCount(TGrid::PileLayout); ++column) {
        plan.form.SetCell(TGrid::PileLayout, column, 1, "");
    }
    plan.model.ReadPileLayout(true);
    ASSERT_TRUE(plan.model.GetPileFoundation().GetPiles().empty());
    plan.DrawAfresh();
    EXPECT_TRUE(plan.CallsStartingWith("Circle").empty());
    EXPECT_EQ(plan.CallsStartingWith("Rectangle").size(), 1u);
    EXPECT_EQ(plan.CallsStartingWith("Line").size(), 2u);
    EXPECT_EQ(plan.form.GetProgress(), 100);
}

// The calls after the cap and its axes: those of the piles.
std::vector<std::string> PileCalls(const std::vector<std::string>& calls)
{
    const auto axesDone = std::find(calls.begin(), calls.end(), "DeleteObject 3");
    return axesDone == calls.end() ? calls : std::vector<std::string>(axesDone + 1, calls.end());
}

// The default four piles taken into the coordinates table, in layout order: (-3500, 3500),
// (-3500, -3500), (3500, 3500), (3500, -3500). Pile 1 built 300 mm along x and 150 mm back along
// y; pile 3 surveyed where designed.
TEST(PlanDrawing, DrawsEachPileAsARingWhereDesignedAndFilledWhereBuiltWithAnArrowBetween)
{
    Plan plan;
    plan.model.SetPileSource(true);
    ASSERT_EQ(plan.form.GetCell(TGrid::PileCoordinates, 1, 3), "3500");
    plan.form.SetCell(TGrid::PileCoordinates, 3, 1, "300");
    plan.form.SetCell(TGrid::PileCoordinates, 4, 1, "-150");
    plan.form.SetCell(TGrid::PileCoordinates, 3, 3, "0");
    plan.model.ReadPileCoordinates(true);
    ASSERT_TRUE(plan.model.HasAsBuilt());

    const std::vector<std::string> expected = {
        "GetStockObject 5",
        "CreatePen 0 2 16711680",
        "CreateSolidBrush 16711680",
        // The rings: a blue pen and no brush.
        "SelectObject 5",
        "SelectObject 4",
        "Circle 225 (-3500, 3500) 1 1",
        "Circle 225 (-3500, -3500) 1 1",
        "Circle 225 (3500, 3500) 1 1",
        "Circle 225 (3500, -3500) 1 1",
        // The piles as built, filled blue.
        "SelectObject 6",
        "Circle 225 (-3200, 3350) 1 1",
        "Circle 225 (-3500, -3500) 1 1",
        "Circle 225 (3500, 3500) 1 1",
        "Circle 225 (3500, -3500) 1 1",
        "DeleteObject 5",
        "DeleteObject 6",
        // One arrow, black: 300 / 3 = 100 pixels across and 150 / 7 = 21 up, long enough for a
        // head at the pile as built. A pile built where designed has none.
        "CreatePen 0 1 0",
        "SelectObject 7",
        "GetStockObject 4",
        "SelectObject 8",
        "ToWorldSize (1, 1)",
        "Line (-3500, 3500) (-3200, 3350) 1",
        "PolygonRel 3 points (-3200, 3350) 2 1",
        "DeleteObject 7",
    };
    EXPECT_EQ(PileCalls(plan.DrawAfresh()), expected);
    EXPECT_EQ(plan.form.GetProgress(), 100);

    // An arrow shorter than two heads is a line alone: 30 mm is 10 pixels across.
    plan.form.SetCell(TGrid::PileCoordinates, 3, 1, "30");
    plan.form.SetCell(TGrid::PileCoordinates, 4, 1, "");
    plan.model.ReadPileCoordinates(true);
    plan.DrawAfresh();
    EXPECT_EQ(plan.CallsStartingWith("Line").back(), "Line (-3500, 3500) (-3470, 3500) 1");
    EXPECT_TRUE(plan.CallsStartingWith("PolygonRel").empty());
}

// Pile 3, designed at (3500, 3500), built 2000 mm along x stands at x = 5500, outside the
// 10000 mm cap: its filled circle is red, its ring stays blue. Pile 4, designed at
// (7000, -3500) outside the cap and built 4000 mm back inside, is the other way round.
TEST(PlanDrawing, AsBuiltPilesTakeTheirRedFromTheAsBuiltWarningsAndRingsFromTheDesigns)
{
    Plan plan;
    plan.model.SetPileSource(true);
    plan.form.SetCell(TGrid::PileCoordinates, 3, 3, "2000");
    plan.form.SetCell(TGrid::PileCoordinates, 1, 4, "7000");
    plan.form.SetCell(TGrid::PileCoordinates, 3, 4, "-4000");
    plan.model.ReadPileCoordinates(true);
    ASSERT_TRUE(plan.model.HasAsBuilt());
    plan.DrawAfresh();

    const std::vector<std::string>& calls = plan.recorder->Calls();
    const auto red = std::find(calls.begin(), calls.end(), "CreatePen 0 2 255");
    ASSERT_NE(red, calls.end());
    const auto arrows = std::find(calls.begin(), calls.end(), "CreatePen 0 1 0");
    ASSERT_LT(red, arrows);
    std::vector<std::string> redCircles;
    for (auto call = red; call != arrows; ++call) {
        if (call->rfind("Circle ", 0) == 0) {
            redCircles.push_back(*call);
        }
    }
    EXPECT_EQ(redCircles, (std::vector<std::string>{"Circle 225 (7000, -3500) 1 1",
                                                    "Circle 225 (5500, 3500) 1 1"}));
    EXPECT_EQ(plan.CallsStartingWith("Circle").size(), 8u);
}

TEST(PlanDrawing, ShowsThePointersWorldPositionInTheFirstTwoStatusPanels)
{
    struct Case {
        const char* name;
        double x;
        double y;
        const char* xText;
        const char* yText;
    };
    const Case cases[] = {
        {"the cap centre", 0.0, 0.0, "X:0", "Y:0"},
        {"six significant digits", 1234.567, -1234.567, "X:1234.57", "Y:-1234.57"},
        {"exponent beyond a million", 1234567.0, -1234567.0, "X:1.23457e+06", "Y:-1.23457e+06"},
        {"no trailing zeros", 2500.0, 0.5, "X:2500", "Y:0.5"},
        {"a tiny offset", 1e-7, 123456.0, "X:1e-07", "Y:123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plan plan;
        plan.view.ShowCursorPosition(c.x, c.y);
        EXPECT_EQ(plan.form.GetStatusText(0), c.xText);
        EXPECT_EQ(plan.form.GetStatusText(1), c.yText);
    }
}

} // namespace
