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
#include "units/unitclasses.h"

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

bool Contains(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The default cap, 10000 mm square, on a 2000 x 1000 mm column of 2 m^2: the equivalent column
// (its area at its proportions) is the column itself, Le = 2000, We = 1000 mm. With d = 2500 -
// 150 = 2350 mm to the bottom steel the flexure faces are at x = +-1000 and y = +-500, the
// one-way shear sections at d beyond them at x = +-3350 and y = +-2850, and the punching
// perimeter at d / 2 is the rectangle |x| <= 2175, |y| <= 1675. Worked by hand.
TEST(PlanDrawing, DrawsTheCapItsCriticalSectionsTheColumnAndTheNumberedPiles)
{
    Plan plan;
    const std::vector<std::string>& calls = plan.DrawAfresh();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "progress 0");
    EXPECT_EQ(calls[1], "Clear");
    // The cap itself is fitted; the margins (pixels) hold the dimensions and the legend.
    EXPECT_EQ(calls[2], "SetWorld (-5000, -5000) (10000, 10000) margins 24 84 72 190");

    const std::vector<std::string> rectangles = {
        "Rectangle (10000, 10000) (-5000, -5000) 1 1", // the cap
        "Rectangle (4350, 3350) (-2175, -1675) 1 1",   // the punching perimeter
        "Rectangle (2000, 1000) (-1000, -500) 1 1",    // the column, no equivalent beside it
    };
    std::vector<std::string> world;
    for (const std::string& call : plan.CallsStartingWith("Rectangle")) {
        if (call.substr(call.size() - 4) == " 1 1") {
            world.push_back(call);
        }
    }
    EXPECT_EQ(world, rectangles);

    // Each section line spans the cap.
    for (const char* line :
         {"Line (-1000, -5000) (-1000, 5000) 1", "Line (1000, -5000) (1000, 5000) 1",
          "Line (-5000, -500) (5000, -500) 1", "Line (-5000, 500) (5000, 500) 1",
          "Line (-3350, -5000) (-3350, 5000) 1", "Line (3350, -5000) (3350, 5000) 1",
          "Line (-5000, -2850) (5000, -2850) 1", "Line (-5000, 2850) (5000, 2850) 1"}) {
        EXPECT_TRUE(Contains(calls, line)) << line;
    }
    // Flexure dash-dot green, shear dashed orange, punching dotted magenta, each once for the
    // plan and once for its line in the legend.
    for (const char* pen :
         {"CreatePen 3 1 35840", "CreatePen 1 1 30950", "CreatePen 2 2 13107400"}) {
        EXPECT_EQ(std::count(calls.begin(), calls.end(), pen), 2) << pen;
    }

    const std::vector<std::string> piles = {
        "Circle 225 (-3500, 3500) 1 1",
        "Circle 225 (-3500, -3500) 1 1",
        "Circle 225 (3500, 3500) 1 1",
        "Circle 225 (3500, -3500) 1 1",
    };
    EXPECT_EQ(plan.CallsStartingWith("Circle"), piles);
    std::vector<std::string> texts;
    for (const std::string& call : plan.CallsStartingWith("TextOut")) {
        texts.push_back(call.substr(8, call.find(" (") - 8));
    }
    for (const char* text : {"1", "2", "3", "4", "10000 mm", "7000 mm", "X", "Y", "0"}) {
        EXPECT_TRUE(std::find(texts.begin(), texts.end(), text) != texts.end()) << text;
    }
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "10000 mm"), 2) << "length and width";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "7000 mm"), 1)
        << "one spacing, along the top row";
    EXPECT_EQ(plan.form.GetProgress(), 100);
}

// A column area smaller than the column's outline: the equivalent column is drawn dashed inside.
// 1.5 m^2 at 2 : 1 gives Le = sqrt(1.5 x 2) = 1732.05 mm and We = 866.03 mm.
TEST(PlanDrawing, AnEquivalentColumnThatIsNotTheColumnIsDrawnDashed)
{
    Plan plan;
    plan.Commit(TField::ColumnArea, "1500000");
    const std::vector<std::string>& calls = plan.DrawAfresh();
    const auto dashed = std::find(calls.begin(), calls.end(), "CreatePen 1 1 0");
    ASSERT_NE(dashed, calls.end());
    const auto rectangle = std::find_if(dashed, calls.end(), [](const std::string& call) {
        return call.rfind("Rectangle ", 0) == 0;
    });
    ASSERT_NE(rectangle, calls.end());
    EXPECT_EQ(rectangle->substr(0, 30), "Rectangle (1732.05080757, 866.");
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

TEST(PlanDrawing, ACapLongerThanWideIsFittedWholeAndItsLengthDimensioned)
{
    Plan plan;
    plan.Commit(TField::PileCapLength, "16000");
    plan.DrawAfresh();
    EXPECT_EQ(
        plan.CallsStartingWith("SetWorld"),
        std::vector<std::string>{"SetWorld (-8000, -5000) (16000, 10000) margins 24 84 72 190"});
    EXPECT_EQ(plan.CallsStartingWith("Rectangle").front(),
              "Rectangle (16000, 10000) (-8000, -5000) 1 1");
    EXPECT_EQ(plan.CallsStartingWith("TextOut 16000 mm").size(), 1u);
    EXPECT_EQ(plan.CallsStartingWith("TextOut 10000 mm").size(), 1u);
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

    // Each pile is drawn with the brush made just before it.
    const std::vector<std::string>& calls = plan.recorder->Calls();
    std::vector<std::string> redCircles;
    std::string brush;
    for (const std::string& call : calls) {
        if (call.rfind("CreateSolidBrush ", 0) == 0) {
            brush = call;
        } else if (call.rfind("Circle ", 0) == 0 && brush == "CreateSolidBrush 255") {
            redCircles.push_back(call);
        }
    }
    EXPECT_EQ(redCircles,
              (std::vector<std::string>{"Circle 225 (-6000, 0) 1 1", "Circle 225 (6000, 0) 1 1",
                                        "Circle 225 (-150, 0) 1 1", "Circle 225 (150, 0) 1 1"}));
    EXPECT_EQ(plan.CallsStartingWith("Circle").size(), 8u);
}

TEST(PlanDrawing, AnEmptyPileLayoutDrawsTheCapAndItsSectionsOnly)
{
    Plan plan;
    for (int column = 0; column < plan.form.GetColumnCount(TGrid::PileLayout); ++column) {
        plan.form.SetCell(TGrid::PileLayout, column, 1, "");
    }
    plan.model.ReadPileLayout(true);
    ASSERT_TRUE(plan.model.GetPileFoundation().GetPiles().empty());
    plan.DrawAfresh();
    EXPECT_TRUE(plan.CallsStartingWith("Circle").empty());
    EXPECT_EQ(plan.CallsStartingWith("Rectangle").front(),
              "Rectangle (10000, 10000) (-5000, -5000) 1 1");
    EXPECT_TRUE(plan.CallsStartingWith("TextOut 1 ").empty()) << "no pile, no number";
    EXPECT_EQ(plan.form.GetProgress(), 100);
}

// The calls of the piles: after the cap, its sections and the column (progress 33), up to the
// piles' numbers, which start with their font.
std::vector<std::string> PileCalls(const std::vector<std::string>& calls)
{
    const auto from = std::find(calls.begin(), calls.end(), "progress 33");
    const auto to = std::find_if(from, calls.end(), [](const std::string& call) {
        return call.rfind("CreateFont", 0) == 0;
    });
    return from == calls.end() ? calls : std::vector<std::string>(from + 1, to);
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
        "SelectObject 10",
        "SelectObject 9",
        "Circle 225 (-3500, 3500) 1 1",
        "Circle 225 (-3500, -3500) 1 1",
        "Circle 225 (3500, 3500) 1 1",
        "Circle 225 (3500, -3500) 1 1",
        // The piles as built, filled blue.
        "SelectObject 11",
        "Circle 225 (-3200, 3350) 1 1",
        "Circle 225 (-3500, -3500) 1 1",
        "Circle 225 (3500, 3500) 1 1",
        "Circle 225 (3500, -3500) 1 1",
        "DeleteObject 10",
        "DeleteObject 11",
        // One arrow, black: 300 / 3 = 100 pixels across and 150 / 7 = 21 up, long enough for a
        // head at the pile as built. A pile built where designed has none.
        "CreatePen 0 1 0",
        "SelectObject 12",
        "GetStockObject 4",
        "SelectObject 13",
        "ToWorldSize (1, 1)",
        "Line (-3500, 3500) (-3200, 3350) 1",
        "PolygonRel 3 points (-3200, 3350) 2 1",
        "DeleteObject 12",
    };
    EXPECT_EQ(PileCalls(plan.DrawAfresh()), expected);
    EXPECT_EQ(plan.form.GetProgress(), 100);

    // An arrow shorter than two heads is a line alone: 30 mm is 10 pixels across.
    plan.form.SetCell(TGrid::PileCoordinates, 3, 1, "30");
    plan.form.SetCell(TGrid::PileCoordinates, 4, 1, "");
    plan.model.ReadPileCoordinates(true);
    const std::vector<std::string> piles = PileCalls(plan.DrawAfresh());
    EXPECT_TRUE(Contains(piles, "Line (-3500, 3500) (-3470, 3500) 1"));
    EXPECT_TRUE(std::none_of(piles.begin(), piles.end(), [](const std::string& call) {
        return call.rfind("PolygonRel", 0) == 0;
    }));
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
    const std::vector<std::string> calls = PileCalls(plan.DrawAfresh());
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

// Lengths in the unit a plan is drawn in, each unit at its own fixed number of decimals.
TEST(PlanDrawing, WritesLengthsInTheirUnitAtFixedDecimals)
{
    struct Case {
        const char* name;
        double metres;
        units::Length unit;
        const char* text;
    };
    const Case cases[] = {
        {"millimetres", 1.25, units::mm(), "1250 mm"},
        {"metres", 1.25, units::m(), "1.250 m"},
        {"inches", 0.0254 * 12.26, units::in(), "12.3 in"},
        // A US layout's spacing: 7 ft to the hundredth of a foot.
        {"feet", 0.3048 * 7.0, units::ft(), "7.00 ft"},
        {"negative metres", -0.3, units::m(), "-0.300 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanLengthText(c.metres, c.unit), c.text);
    }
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
        {"the cap centre", 0.0, 0.0, "x = 0 mm", "y = 0 mm"},
        {"whole millimetres, rounded", 1234.567, -1234.467, "x = 1235 mm", "y = -1234 mm"},
        {"far off", 1234567.0, -1234567.0, "x = 1234567 mm", "y = -1234567 mm"},
        {"a minus zero is plain zero", -0.4, 0.6, "x = 0 mm", "y = 1 mm"},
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
