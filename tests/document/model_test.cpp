#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/document.h"
#include "units/units.h"

namespace {

// A view that only counts: an update the model permits is a full rebuild, any other update
// empties the view. A full rebuild also notes what it would have drawn, so a test can tell
// which design the views computed.
class CountingView final : public TView {
public:
    CountingView(const TModel& model, std::vector<std::string>* log = nullptr,
                 std::string name = {})
        : model(model), log(log), name(std::move(name))
    {
    }

    void Update() override
    {
        if (log != nullptr) {
            log->push_back(name);
        }
        if (!model.MayUpdateViews()) {
            ++blank;
            return;
        }
        ++full;
        const TPileFoundation& cap = model.GetPileFoundation();
        widthMm = ValueIn(cap.GetPileCapWidth(), units::mm());
        ultimateCompressionKn = ValueIn(cap.GetCapacity().ultimateCompression, units::kN());
        pileCount = cap.GetPiles().size();
        structure = model.GetProject().structure;
    }

    void Reset()
    {
        blank = 0;
        full = 0;
    }

    int blank = 0;
    int full = 0;
    // What the last full rebuild saw.
    double widthMm = 0.0;
    double ultimateCompressionKn = 0.0;
    std::size_t pileCount = 0;
    std::string structure;

private:
    const TModel& model;
    std::vector<std::string>* log;
    std::string name;
};

constexpr double kToleranceMm = 1e-9;
constexpr double kToleranceKn = 1e-9;

// A model on an in-memory form with one counting view, as the window has it before start-up.
class ModelStates : public ::testing::Test {
protected:
    ModelStates() { model.AddView(&view); }

    // A field event as the window raises it: the text changes (a keystroke) or is committed
    // (Enter, or leaving the field).
    void Type(TField field, const std::string& text)
    {
        form.SetText(field, text);
        model.ValidateField(field, false);
    }
    void Commit(TField field, const std::string& text)
    {
        form.SetText(field, text);
        model.ValidateField(field, true);
    }
    void ClickAutoUpdate(bool checked)
    {
        form.SetChecked(TCheckBox::AutoUpdate, checked);
        model.AutoUpdateClicked();
    }
    double WidthMm() const
    {
        return ValueIn(model.GetPileFoundation().GetPileCapWidth(), units::mm());
    }

    TMemoryForm form;
    TModel model{&form};
    CountingView view{model};
};

TEST_F(ModelStates, StartClosedUntilTheDefaultsAreLoaded)
{
    EXPECT_FALSE(model.GetPendingEdit());
    EXPECT_FALSE(model.GetUpdateEnabled());
    EXPECT_FALSE(model.MayUpdateViews());
    EXPECT_EQ(view.blank + view.full, 0);
    EXPECT_FALSE(model.GetPileFoundation().GetUsUnits());
}

// The window's layout carries design-time texts that the user never sees; start-up must
// replace them, and the only rebuild must come after the last capacity is committed.
TEST_F(ModelStates, LoadDefaultsEndsWithOneRebuildOfTheDefaultDesign)
{
    form.SetText(TField::PileCapWidth, "999");
    form.SetText(TField::PileCapUltComp, "1");
    form.SetCell(TGrid::PileLayout, 0, 1, "9");
    form.SetCell(TGrid::PileLayout, 0, 2, "5");
    form.SetCell(TGrid::PileLayout, 1, 2, "1000");
    form.SetCell(TGrid::PileLayout, 2, 2, "0");

    model.LoadDefaults();

    EXPECT_EQ(view.full, 1);
    EXPECT_GT(view.blank, 0) << "each validation on the way notifies, blank";
    EXPECT_FALSE(model.GetPendingEdit());
    EXPECT_TRUE(model.GetUpdateEnabled());
    EXPECT_FALSE(model.HasInvalidInput());

    EXPECT_NEAR(view.widthMm, 10000.0, kToleranceMm);
    EXPECT_NEAR(view.ultimateCompressionKn, 2000.0, kToleranceKn);
    EXPECT_EQ(view.pileCount, 4u);

    const TPileFoundation& cap = model.GetPileFoundation();
    EXPECT_NEAR(ValueIn(cap.GetPileCapLength(), units::mm()), 10000.0, kToleranceMm);
    EXPECT_NEAR(ValueIn(cap.GetPileCapDepth(), units::mm()), 2500.0, kToleranceMm);
    EXPECT_NEAR(ValueIn(cap.GetConcreteStrength(), units::MPa()), 25.0, 1e-9);
    EXPECT_NEAR(ValueIn(cap.GetRebarYieldStrength(), units::MPa()), 420.0, 1e-9);
    EXPECT_NEAR(ValueIn(cap.GetColumnWidth(), units::mm()), 1000.0, kToleranceMm);
    EXPECT_NEAR(ValueIn(cap.GetColumnLength(), units::mm()), 2000.0, kToleranceMm);
    EXPECT_NEAR(ValueIn(cap.GetColumnArea(), units::Pow(units::m(), 2)), 2.0, 1e-12);
    EXPECT_NEAR(ValueIn(cap.GetPileDiameter(), units::mm()), 450.0, kToleranceMm);
    EXPECT_NEAR(ValueIn(cap.GetEdgeDistance(), units::mm()), 675.0, kToleranceMm);
    EXPECT_NEAR(ValueIn(cap.GetCapacity().serviceTension, units::kN()), 500.0, kToleranceKn);
    // Four piles at (+-3500, +-3500) mm: the default row mirrored about X-X.
    for (std::size_t i = 0; i < cap.GetPiles().size(); ++i) {
        SCOPED_TRACE("pile " + std::to_string(i));
        EXPECT_NEAR(std::abs(cap.GetPiles()[i].x), 3.5, 1e-12);
        EXPECT_NEAR(std::abs(cap.GetPiles()[i].y), 3.5, 1e-12);
    }
}

TEST_F(ModelStates, LoadingWithAutoUpdateClearedLeavesUpdatingOff)
{
    form.SetChecked(TCheckBox::AutoUpdate, false);
    model.LoadDefaults();

    EXPECT_FALSE(model.GetUpdateEnabled());
    EXPECT_EQ(view.full, 0);
    model.ForceUpdate();
    EXPECT_EQ(view.full, 1);
}

TEST_F(ModelStates, TypingBlanksTheViewsAndCommittingRecomputes)
{
    model.LoadDefaults();
    view.Reset();

    Type(TField::PileCapWidth, "1");
    Type(TField::PileCapWidth, "12");
    Type(TField::PileCapWidth, "12000");
    EXPECT_TRUE(model.GetPendingEdit());
    EXPECT_EQ(view.blank, 3);
    EXPECT_EQ(view.full, 0);
    EXPECT_NEAR(WidthMm(), 10000.0, kToleranceMm) << "typing stores nothing";

    model.ValidateField(TField::PileCapWidth, true);
    EXPECT_FALSE(model.GetPendingEdit());
    EXPECT_EQ(view.full, 1);
    EXPECT_NEAR(view.widthMm, 12000.0, kToleranceMm);
}

TEST_F(ModelStates, AnEditInThePileLayoutTableIsPendingUntilCommitted)
{
    model.LoadDefaults();
    view.Reset();

    form.SetCell(TGrid::PileLayout, 0, 1, "3");
    model.ReadPileLayout(false);
    EXPECT_TRUE(model.GetPendingEdit());
    EXPECT_EQ(view.blank, 1);
    EXPECT_EQ(view.full, 0);

    model.ReadPileLayout(true);
    EXPECT_FALSE(model.GetPendingEdit());
    EXPECT_EQ(view.full, 1);
    EXPECT_EQ(view.pileCount, 6u);
}

TEST_F(ModelStates, ARedFieldKeepsTheViewsBlankUntilItIsMendedAndCommitted)
{
    model.LoadDefaults();
    view.Reset();

    Commit(TField::PileCapDepth, "0");
    ASSERT_TRUE(model.HasInvalidInput());

    // Nothing else the user does may bring the views back.
    Commit(TField::PileCapWidth, "12000");
    Commit(TField::SoilDepth, "300");
    model.ReadPileLayout(true);
    model.ForceUpdate();
    ClickAutoUpdate(false);
    ClickAutoUpdate(true);
    model.NotifyViews();
    EXPECT_EQ(view.full, 0);
    EXPECT_GE(view.blank, 6);

    // A valid text clears the red mark, but the edit is still pending.
    Type(TField::PileCapDepth, "2000");
    EXPECT_FALSE(model.HasInvalidInput());
    EXPECT_EQ(view.full, 0);

    model.ValidateField(TField::PileCapDepth, true);
    EXPECT_EQ(view.full, 1);
    EXPECT_NEAR(view.widthMm, 12000.0, kToleranceMm) << "the changes made meanwhile count";
}

TEST_F(ModelStates, WithAutoUpdateOffOnlyTheUpdateButtonComputesAndOnlyOnce)
{
    model.LoadDefaults();
    view.Reset();

    ClickAutoUpdate(false);
    EXPECT_FALSE(model.GetUpdateEnabled());
    EXPECT_EQ(view.blank + view.full, 0) << "switching off does not notify";

    Commit(TField::PileCapWidth, "11000");
    EXPECT_EQ(view.blank, 1);
    EXPECT_EQ(view.full, 0);

    model.ForceUpdate();
    EXPECT_EQ(view.full, 1);
    EXPECT_NEAR(view.widthMm, 11000.0, kToleranceMm);
    EXPECT_FALSE(model.GetUpdateEnabled()) << "the button does not switch updating on";

    Commit(TField::PileCapWidth, "12000");
    EXPECT_EQ(view.blank, 2);
    EXPECT_EQ(view.full, 1);
}

TEST_F(ModelStates, SwitchingAutoUpdateOnRecomputesAtOnce)
{
    model.LoadDefaults();
    ClickAutoUpdate(false);
    Commit(TField::PileCapWidth, "11000");
    view.Reset();

    ClickAutoUpdate(true);
    EXPECT_TRUE(model.GetUpdateEnabled());
    EXPECT_EQ(view.full, 1);
    EXPECT_EQ(view.blank, 0);
    EXPECT_NEAR(view.widthMm, 11000.0, kToleranceMm);
}

TEST_F(ModelStates, TheUpdateButtonRecomputesUnchangedInputWithAutoUpdateOn)
{
    model.LoadDefaults();
    view.Reset();

    model.ForceUpdate();
    EXPECT_EQ(view.full, 1);
    EXPECT_TRUE(model.GetUpdateEnabled());
}

TEST_F(ModelStates, TheUpdateButtonDuringAPendingEditLeavesTheViewsBlank)
{
    model.LoadDefaults();
    ClickAutoUpdate(false);
    Type(TField::PileCapWidth, "11000");
    view.Reset();

    model.ForceUpdate();
    EXPECT_EQ(view.full, 0);
    EXPECT_EQ(view.blank, 1);
    EXPECT_TRUE(model.GetPendingEdit()) << "the button commits nothing";
    EXPECT_NEAR(WidthMm(), 10000.0, kToleranceMm);
}

// The project data travels with the design and takes no part in the checks: the rebuild that
// ends a load already sees it, and setting it rebuilds the views like any edit.
TEST_F(ModelStates, ProjectDataIsLoadedCapturedAndSetLikeAnEdit)
{
    TDesign design = DefaultDesign();
    design.project = {"Route 9", "Pier 3", "A. Tan", "", "Skewed 15 degrees.\nSee sheet 4."};
    model.LoadDesign(design);
    EXPECT_EQ(view.full, 1);
    EXPECT_EQ(view.structure, "Pier 3");
    EXPECT_EQ(model.GetProject(), design.project);
    EXPECT_EQ(model.CaptureDesign().project, design.project);

    view.Reset();
    const TProject typed{"Route 9", "Pier 4", "A. Tan", "R. Osei", ""};
    model.SetProject(typed);
    EXPECT_EQ(view.full, 1);
    EXPECT_EQ(view.blank, 0);
    EXPECT_EQ(view.structure, "Pier 4");
    EXPECT_NEAR(view.widthMm, 10000.0, kToleranceMm);
    EXPECT_EQ(model.CaptureDesign().project, typed);

    // Typing in the project data neither commits nor ends the edit of a field.
    Type(TField::PileCapWidth, "12000");
    view.Reset();
    model.SetProject(design.project);
    EXPECT_EQ(view.blank, 1);
    EXPECT_EQ(view.full, 0);
    EXPECT_TRUE(model.GetPendingEdit());
    EXPECT_NEAR(WidthMm(), 10000.0, kToleranceMm);

    // A design without project data, the start-up one say, clears it.
    model.LoadDefaults();
    EXPECT_TRUE(model.GetProject().IsEmpty());
    EXPECT_TRUE(model.CaptureDesign().project.IsEmpty());
}

// The drawing is registered first and must be drawn before the report is written.
TEST(ModelViews, AreUpdatedInRegistrationOrder)
{
    TMemoryForm form;
    TModel model(&form);
    std::vector<std::string> log;
    CountingView drawing(model, &log, "drawing");
    CountingView report(model, &log, "report");
    model.AddView(&drawing);
    model.AddView(&report);

    model.LoadDefaults();
    ASSERT_FALSE(log.empty());
    ASSERT_EQ(log.size() % 2, 0u);
    for (std::size_t i = 0; i < log.size(); i += 2) {
        SCOPED_TRACE("notification " + std::to_string(i / 2));
        EXPECT_EQ(log[i], "drawing");
        EXPECT_EQ(log[i + 1], "report");
    }
    EXPECT_EQ(drawing.full, 1);
    EXPECT_EQ(report.full, 1);
}

// The unit names appear in the labels and report headings; the sizes turn typed numbers into
// quantities. The US sizes follow from 1 in = 25.4 mm, 1 ft = 12 in and the library's pound
// force of 4.448222 N.
TEST(ModelUnits, NameAndSizeEveryInputAndOutputUnitOfBothSystems)
{
    constexpr double kIn = 0.0254;
    constexpr double kFt = 12.0 * kIn;
    constexpr double kKip = 4448.222;
    struct Case {
        const char* name;
        const units::Physical& (*unit)(const TInputUnits&, const TOutputUnits&);
        const char* si;
        double siSize; // the size of one unit in SI (m, Pa, N, N/m^3)
        const char* us;
        double usSize;
    };
    using I = const TInputUnits&;
    using O = const TOutputUnits&;
    const Case cases[] = {
        {"input pile cap width", [](I i, O) -> const units::Physical& { return i.pileCapWidth; },
         "mm", 1e-3, "in", kIn},
        {"input pile cap length", [](I i, O) -> const units::Physical& { return i.pileCapLength; },
         "mm", 1e-3, "in", kIn},
        {"input pile cap depth", [](I i, O) -> const units::Physical& { return i.pileCapDepth; },
         "mm", 1e-3, "in", kIn},
        {"input edge distance", [](I i, O) -> const units::Physical& { return i.edgeDistance; },
         "mm", 1e-3, "in", kIn},
        {"input concrete strength",
         [](I i, O) -> const units::Physical& { return i.concreteStrength; }, "MPa", 1e6, "ksi",
         kKip / (kIn * kIn)},
        {"input rebar yield strength",
         [](I i, O) -> const units::Physical& { return i.rebarYieldStrength; }, "MPa", 1e6, "ksi",
         kKip / (kIn * kIn)},
        {"input density", [](I i, O) -> const units::Physical& { return i.density; }, "kN/m^3", 1e3,
         "pcf", kKip / 1000.0 / (kFt * kFt * kFt)},
        {"input column area", [](I i, O) -> const units::Physical& { return i.columnArea; },
         "(mm)^2", 1e-6, "(in)^2", kIn* kIn},
        {"input length", [](I i, O) -> const units::Physical& { return i.length; }, "mm", 1e-3,
         "in", kIn},
        {"input layout", [](I i, O) -> const units::Physical& { return i.layout; }, "mm", 1e-3,
         "ft", kFt},
        {"input force", [](I i, O) -> const units::Physical& { return i.force; }, "kN", 1e3, "kip",
         kKip},
        {"input moment", [](I i, O) -> const units::Physical& { return i.moment; }, "kN m", 1e3,
         "kip ft", kKip* kFt},
        {"output area", [](I, O o) -> const units::Physical& { return o.area; }, "(mm)^2", 1e-6,
         "(in)^2", kIn* kIn},
        {"output force", [](I, O o) -> const units::Physical& { return o.force; }, "kN", 1e3, "kip",
         kKip},
        {"output moment", [](I, O o) -> const units::Physical& { return o.moment; }, "kN m", 1e3,
         "kip ft", kKip* kFt},
        {"output length", [](I, O o) -> const units::Physical& { return o.length; }, "mm", 1e-3,
         "in", kIn},
        {"output layout", [](I, O o) -> const units::Physical& { return o.layout; }, "mm", 1e-3,
         "ft", kFt},
        {"output stress", [](I, O o) -> const units::Physical& { return o.stress; }, "MPa", 1e6,
         "ksi", kKip / (kIn * kIn)},
    };
    for (const TUnitSystem system : {TUnitSystem::SI, TUnitSystem::US}) {
        TMemoryForm form;
        TModel model(&form);
        model.SetUnitSystem(system);
        const bool us = system == TUnitSystem::US;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (us ? " (US)" : " (SI)"));
            const units::Physical& unit = c.unit(model.GetInputUnits(), model.GetOutputUnits());
            EXPECT_EQ(unit.GetName(), us ? c.us : c.si);
            EXPECT_NEAR(unit.GetValue() / (us ? c.usSize : c.siSize), 1.0, 1e-12);
        }
        // The stirrup spacing is a length to design for, not a unit to report in: the same
        // 300 mm in both systems.
        EXPECT_NEAR(ValueIn(model.GetOutputUnits().stirrupSpacing, units::mm()), 300.0, 1e-9);
    }
}

} // namespace
