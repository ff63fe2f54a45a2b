#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/designunits.h"
#include "document/document.h"
#include "document/fieldhints.h"
#include "document/grids.h"
#include "units/units.h"

namespace {

enum class Rule { Positive, NonNegative };

// What one input field promises: its acceptance rule and where a committed number lands in
// the pile cap, read back in the cap's own units (m, MPa, kN/m^3, m^2, kN). Its hint says what
// it accepts (the wording is checked in FieldHints below).
struct FieldCase {
    const char* name;
    TField field;
    Rule rule;
    double (*stored)(const TPileFoundation& cap);
    double storedPerTyped; // mm -> m is 1e-3, mm^2 -> m^2 is 1e-6
};

units::Density KnPerM3()
{
    return units::kN() * units::Pow(units::m(), -3);
}

using P = const TPileFoundation&;
constexpr Rule kP = Rule::Positive;
constexpr Rule kN = Rule::NonNegative;

const FieldCase kFields[] = {
    {"pile cap width", TField::PileCapWidth, kP,
     [](P c) { return ValueIn(c.GetPileCapWidth(), units::m()); }, 1e-3},
    {"pile cap length", TField::PileCapLength, kP,
     [](P c) { return ValueIn(c.GetPileCapLength(), units::m()); }, 1e-3},
    {"pile cap depth", TField::PileCapDepth, kP,
     [](P c) { return ValueIn(c.GetPileCapDepth(), units::m()); }, 1e-3},
    {"concrete strength", TField::ConcreteStrength, kP,
     [](P c) { return ValueIn(c.GetConcreteStrength(), units::MPa()); }, 1.0},
    {"rebar yield strength", TField::RebarYieldStrength, kP,
     [](P c) { return ValueIn(c.GetRebarYieldStrength(), units::MPa()); }, 1.0},
    {"edge distance", TField::PileEdgeDistance, kP,
     [](P c) { return ValueIn(c.GetEdgeDistance(), units::m()); }, 1e-3},
    {"concrete density", TField::ConcreteDensity, kN,
     [](P c) { return ValueIn(c.GetConcreteDensity(), KnPerM3()); }, 1.0},
    // A zero column dimension leaves the equivalent column undefined.
    {"column width", TField::ColumnWidth, kP,
     [](P c) { return ValueIn(c.GetColumnWidth(), units::m()); }, 1e-3},
    {"column length", TField::ColumnLength, kP,
     [](P c) { return ValueIn(c.GetColumnLength(), units::m()); }, 1e-3},
    {"column area", TField::ColumnArea, kP,
     [](P c) { return ValueIn(c.GetColumnArea(), units::Pow(units::m(), 2)); }, 1e-6},
    {"top clearance", TField::TopReinfClr, kN,
     [](P c) { return ValueIn(c.GetTopReinfClr(), units::m()); }, 1e-3},
    {"bottom clearance", TField::BottomReinfClr, kN,
     [](P c) { return ValueIn(c.GetBottomReinfClr(), units::m()); }, 1e-3},
    {"soil density", TField::SoilDensity, kN,
     [](P c) { return ValueIn(c.GetSoilDensity(), KnPerM3()); }, 1.0},
    {"soil depth", TField::SoilDepth, kN, [](P c) { return ValueIn(c.GetSoilDepth(), units::m()); },
     1e-3},
    {"pile diameter", TField::PileDiameter, kN,
     [](P c) { return ValueIn(c.GetPileDiameter(), units::m()); }, 1e-3},
    {"service tension", TField::PileCapSerTen, kN,
     [](P c) { return ValueIn(c.GetCapacity().serviceTension, units::kN()); }, 1.0},
    {"service compression", TField::PileCapSerComp, kN,
     [](P c) { return ValueIn(c.GetCapacity().serviceCompression, units::kN()); }, 1.0},
    {"ultimate tension", TField::PileCapUltTen, kN,
     [](P c) { return ValueIn(c.GetCapacity().ultimateTension, units::kN()); }, 1.0},
    {"ultimate compression", TField::PileCapUltComp, kN,
     [](P c) { return ValueIn(c.GetCapacity().ultimateCompression, units::kN()); }, 1.0},
};

// Relative, since the stored numbers range from 1e-3 m^2 to 1e6 kN.
void ExpectStored(double actual, double expected)
{
    EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::abs(expected)));
}

// The model after start-up, with the defaults committed.
class FieldValidation : public ::testing::Test {
protected:
    FieldValidation() { model.LoadDefaults(); }

    // The window calls the shared capacity validation for the four capacity fields.
    void Validate(TField field, bool commit)
    {
        if (IsCapacity(field)) {
            model.ValidatePileCapacity(field, commit);
        } else {
            model.ValidateField(field, commit);
        }
    }
    const TPileFoundation& Cap() const { return model.GetPileFoundation(); }

    TMemoryForm form;
    TModel model{&form};
};

// A field added to the table must have its case here, or where it stores goes unchecked.
TEST(FieldCases, CoverEveryFieldOnce)
{
    std::vector<int> cases(kFieldCount);
    for (const FieldCase& f : kFields) {
        ++cases[static_cast<std::size_t>(f.field)];
    }
    for (const TFieldRule& rule : FieldRules()) {
        EXPECT_EQ(cases[static_cast<std::size_t>(rule.field)], 1) << rule.key;
    }
}

TEST(FieldHints, AreEmptyUntilTheDefaultsAreLoadedAndThenAccepted)
{
    TMemoryForm form;
    TModel model(&form);
    for (const FieldCase& f : kFields) {
        EXPECT_EQ(form.GetHint(f.field), "") << f.name;
    }
    model.LoadDefaults();
    for (const FieldCase& f : kFields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(form.GetHint(f.field), AcceptanceHint(f.field, model.GetInputUnits()));
        EXPECT_FALSE(form.IsUnusual(f.field)) << "the start-up design is an ordinary one";
        EXPECT_FALSE(form.IsInvalid(f.field));
        EXPECT_FALSE(form.IsModified(f.field));
    }
}

// Every field against every kind of text a user can type: while typing, the field is judged
// and coloured but nothing is stored; on commit an accepted number reaches the pile cap in
// the cap's own unit, and a rejected one leaves the committed value and the modified mark.
TEST_F(FieldValidation, JudgesEveryFieldByItsRuleAndStoresOnlyAcceptedCommits)
{
    struct Text {
        const char* text;
        bool isNumber;
        double number;
    };
    const Text texts[] = {
        {"0", true, 0.0},     {"-5", true, -5.0},    {"abc", false, 0.0},   {"", false, 0.0},
        {" 12 ", true, 12.0}, {"1e3", true, 1000.0}, {"2.5", true, 2.5},    {"inf", false, 0.0},
        {"nan", false, 0.0},  {"0x10", false, 0.0},  {"1e999", false, 0.0}, {"12 mm", false, 0.0},
    };
    for (const FieldCase& f : kFields) {
        for (const Text& t : texts) {
            SCOPED_TRACE(std::string(f.name) + " \"" + t.text + "\"");
            model.LoadDefaults();
            const double before = f.stored(Cap());
            const bool accepted =
                t.isNumber && (f.rule == Rule::Positive ? t.number > 0.0 : t.number >= 0.0);
            // An unusual value is still accepted; its hint says why it is marked.
            const std::optional<std::string> unusual =
                accepted ? PlausibilityHint(f.field, t.number, model.GetInputUnits())
                         : std::nullopt;
            const std::string hint =
                unusual ? *unusual : AcceptanceHint(f.field, model.GetInputUnits());

            form.SetText(f.field, t.text);
            Validate(f.field, false);
            EXPECT_EQ(form.IsInvalid(f.field), !accepted);
            EXPECT_EQ(form.IsUnusual(f.field), unusual.has_value());
            EXPECT_EQ(form.GetHint(f.field), hint);
            EXPECT_TRUE(form.IsModified(f.field));
            ExpectStored(f.stored(Cap()), before);

            Validate(f.field, true);
            EXPECT_EQ(form.IsInvalid(f.field), !accepted);
            EXPECT_EQ(model.HasInvalidInput(), !accepted);
            EXPECT_EQ(form.GetHint(f.field), hint);
            EXPECT_EQ(form.IsModified(f.field), !accepted);
            ExpectStored(f.stored(Cap()), accepted ? t.number * f.storedPerTyped : before);
            EXPECT_EQ(form.GetText(f.field), t.text) << "the field keeps what was typed";
        }
    }
}

TEST_F(FieldValidation, ARejectedWidthKeepsTheOldValueUntilCorrectedAndCommitted)
{
    const units::Length m = units::m();
    form.SetText(TField::PileCapWidth, "abc");
    model.ValidateField(TField::PileCapWidth, true);
    EXPECT_TRUE(form.IsInvalid(TField::PileCapWidth));
    EXPECT_EQ(form.GetHint(TField::PileCapWidth),
              "Pile cap width (transverse): a number above 0 mm");
    EXPECT_TRUE(form.IsModified(TField::PileCapWidth)) << "leaving it again judges it again";
    EXPECT_NEAR(ValueIn(Cap().GetPileCapWidth(), m), 10.0, 1e-12);

    form.SetText(TField::PileCapWidth, "12000");
    model.ValidateField(TField::PileCapWidth, false);
    EXPECT_FALSE(form.IsInvalid(TField::PileCapWidth));
    EXPECT_EQ(form.GetHint(TField::PileCapWidth),
              "Pile cap width (transverse): a number above 0 mm");
    EXPECT_NEAR(ValueIn(Cap().GetPileCapWidth(), m), 10.0, 1e-12);

    model.ValidateField(TField::PileCapWidth, true);
    EXPECT_FALSE(form.IsModified(TField::PileCapWidth));
    EXPECT_NEAR(ValueIn(Cap().GetPileCapWidth(), m), 12.0, 1e-12);
    EXPECT_NEAR(Cap().GetWidthIn(units::mm()), 12000.0, 1e-9);
}

TEST_F(FieldValidation, ACapacityCommitChangesOnlyItsOwnCapacity)
{
    struct Case {
        const char* name;
        TField field;
        double expectedKn[4]; // service tension, service compression, ult. tension, ult. comp.
    };
    const Case cases[] = {
        {"service tension", TField::PileCapSerTen, {1234.0, 1000.0, 1000.0, 2000.0}},
        {"service compression", TField::PileCapSerComp, {500.0, 1234.0, 1000.0, 2000.0}},
        {"ultimate tension", TField::PileCapUltTen, {500.0, 1000.0, 1234.0, 2000.0}},
        {"ultimate compression", TField::PileCapUltComp, {500.0, 1000.0, 1000.0, 1234.0}},
    };
    const units::Force kn = units::kN();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.LoadDefaults();
        form.SetText(c.field, "1234");
        model.ValidatePileCapacity(c.field, true);
        const TPileCapacity& capacity = Cap().GetCapacity();
        EXPECT_NEAR(ValueIn(capacity.serviceTension, kn), c.expectedKn[0], 1e-9);
        EXPECT_NEAR(ValueIn(capacity.serviceCompression, kn), c.expectedKn[1], 1e-9);
        EXPECT_NEAR(ValueIn(capacity.ultimateTension, kn), c.expectedKn[2], 1e-9);
        EXPECT_NEAR(ValueIn(capacity.ultimateCompression, kn), c.expectedKn[3], 1e-9);
    }
}

TEST(ParseNumber, ReadsTheWholeTextWithTheUsersDecimalSeparator)
{
    struct Case {
        const char* name;
        char separator;
        const char* text;
        bool isNumber;
        double value;
    };
    const Case cases[] = {
        {"point", '.', "1.5", true, 1.5},
        {"blanks around", '.', "  -2.25\t", true, -2.25},
        {"exponent", '.', "1e3", true, 1000.0},
        {"comma under point", '.', "1,5", false, 0.0},
        {"trailing unit", '.', "12 mm", false, 0.0},
        {"two numbers", '.', "1 2", false, 0.0},
        {"empty", '.', "", false, 0.0},
        {"blanks only", '.', "   ", false, 0.0},
        {"infinity", '.', "inf", false, 0.0},
        {"not a number", '.', "nan", false, 0.0},
        {"hexadecimal", '.', "0x10", false, 0.0},
        {"overflow", '.', "1e999", false, 0.0},
        {"comma", ',', "1,5", true, 1.5},
        {"comma with exponent", ',', " 2,5e3 ", true, 2500.0},
        {"point under comma", ',', "1.5", false, 0.0},
        {"whole number under comma", ',', "42", true, 42.0},
    };
    TMemoryForm form;
    TModel model(&form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.SetDecimalSeparator(c.separator);
        double value = 42.0; // a failure must overwrite it with 0
        EXPECT_EQ(model.ParseNumber(c.text, value), c.isNumber);
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(FieldValidation, CommitsFollowTheUsersDecimalSeparator)
{
    model.SetDecimalSeparator(',');
    form.SetText(TField::PileCapDepth, "2500,5");
    model.ValidateField(TField::PileCapDepth, true);
    EXPECT_FALSE(form.IsInvalid(TField::PileCapDepth));
    EXPECT_NEAR(ValueIn(Cap().GetPileCapDepth(), units::mm()), 2500.5, 1e-9);

    form.SetText(TField::PileCapDepth, "2400.5");
    model.ValidateField(TField::PileCapDepth, true);
    EXPECT_TRUE(form.IsInvalid(TField::PileCapDepth));
    EXPECT_NEAR(ValueIn(Cap().GetPileCapDepth(), units::mm()), 2500.5, 1e-9);
}

struct Pile {
    double xMm;
    double yMm;
};

bool operator<(const Pile& a, const Pile& b)
{
    return a.xMm != b.xMm ? a.xMm < b.xMm : a.yMm < b.yMm;
}

// The layout rows: each starts from the default four piles, so every case also shows that a
// new reading replaces the old layout. Rows are typed from grid row 1 down.
TEST_F(FieldValidation, ReadsThePileLayoutTableRowByRow)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        bool symmetric;
        char separator;
        std::size_t pileCount;
        std::vector<Pile> piles; // checked in full when given, in any order
    };
    const std::vector<std::string> blank = {"", "", ""};
    const Case cases[] = {
        {"one pile is not a row", {{"1", "5000", "0"}}, true, '.', 0, {}},
        {"three mirrored about X-X",
         {{"3", "2000", "1500"}},
         true,
         '.',
         6,
         {{-2000, -1500}, {-2000, 1500}, {0, -1500}, {0, 1500}, {2000, -1500}, {2000, 1500}}},
        {"on the axis a row is not doubled",
         {{"3", "2000", "0"}},
         true,
         '.',
         3,
         {{-2000, 0}, {0, 0}, {2000, 0}}},
        {"box cleared keeps a single row",
         {{"3", "2000", "1500"}},
         false,
         '.',
         3,
         {{-2000, 1500}, {0, 1500}, {2000, 1500}}},
        {"below the axis a row stays single",
         {{"2", "4000", "-1500"}},
         true,
         '.',
         2,
         {{-2000, -1500}, {2000, -1500}}},
        {"rows add up", {{"2", "7000", "3500"}, {"3", "2000", "0"}}, true, '.', 7, {}},
        {"empty cell skips only its row",
         {{"2", "", "1000"}, {"", "1000", "0"}, {"3", "2000", "0"}},
         true,
         '.',
         3,
         {{-2000, 0}, {0, 0}, {2000, 0}}},
        {"text that is not a number skips only its row",
         {{"two", "1000", "0"}, {"2", "abc", "0"}, {"2", "1000", "1.5 m"}, {"3", "2000", "0"}},
         true,
         '.',
         3,
         {}},
        {"a fractional count is not a count", {{"2.5", "1000", "0"}}, true, '.', 0, {}},
        {"more than 1000 piles is a typing slip",
         {{"1001", "10", "0"}, {"2", "7000", "0"}},
         true,
         '.',
         2,
         {{-3500, 0}, {3500, 0}}},
        {"1000 piles is a row", {{"1000", "10", "0"}}, true, '.', 1000, {}},
        {"a count beyond int range",
         {{"3000000000", "10", "0"}, {"99999999999999999999", "10", "0"}, {"2", "7000", "0"}},
         true,
         '.',
         2,
         {}},
        {"the last grid row counts",
         {blank, blank, blank, blank, blank, blank, blank, blank, {"2", "7000", "0"}},
         true,
         '.',
         2,
         {}},
        {"decimal comma",
         {{"2", "7000,5", "0"}, {"2", "1000.5", "500"}},
         true,
         ',',
         2,
         {{-3500.25, 0}, {3500.25, 0}}},
    };
    const int rowCount = form.GetRowCount(TGrid::PileLayout);
    ASSERT_EQ(rowCount, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.LoadDefaults();
        ASSERT_EQ(Cap().GetPiles().size(), 4u);
        model.SetDecimalSeparator(c.separator);
        ASSERT_LT(c.rows.size(), static_cast<std::size_t>(rowCount));
        for (int row = 1; row < rowCount; ++row) {
            const std::size_t index = static_cast<std::size_t>(row - 1);
            for (int column = 0; column < 3; ++column) {
                form.SetCell(TGrid::PileLayout, column, row,
                             index < c.rows.size() ? c.rows[index][static_cast<std::size_t>(column)]
                                                   : "");
            }
        }
        form.SetChecked(TCheckBox::SymmetricPileLayout, c.symmetric);

        model.ReadPileLayout(true);

        const std::vector<datatype::GPoint<double>>& piles = Cap().GetPiles();
        ASSERT_EQ(piles.size(), c.pileCount);
        if (c.piles.empty()) {
            continue;
        }
        std::vector<Pile> actual;
        for (std::size_t i = 0; i < piles.size(); ++i) {
            actual.push_back({piles[i].x * 1000.0, piles[i].y * 1000.0});
        }
        std::vector<Pile> expected = c.piles;
        std::sort(actual.begin(), actual.end());
        std::sort(expected.begin(), expected.end());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("pile " + std::to_string(i));
            EXPECT_NEAR(actual[i].xMm, expected[i].xMm, 1e-9);
            EXPECT_NEAR(actual[i].yMm, expected[i].yMm, 1e-9);
        }
    }
}

TEST_F(FieldValidation, TheSymmetryBoxIsReadAgainWithTheTable)
{
    form.SetChecked(TCheckBox::SymmetricPileLayout, false);
    model.ReadPileLayout(true);
    EXPECT_EQ(Cap().GetPiles().size(), 2u);

    form.SetChecked(TCheckBox::SymmetricPileLayout, true);
    model.ReadPileLayout(true);
    EXPECT_EQ(Cap().GetPiles().size(), 4u);
}

// The headless form opens as the window does: each grid with its rule's rows, columns and
// headings, and nothing typed below the headings.
TEST(MemoryForm, OpensEachGridAsItsRuleSays)
{
    const TMemoryForm form;
    for (const TGridRule& rule : GridRules()) {
        SCOPED_TRACE(rule.title);
        ASSERT_EQ(form.GetColumnCount(rule.grid), rule.columnCount);
        EXPECT_EQ(form.GetRowCount(rule.grid), rule.rowCount);
        for (int c = 0; c < rule.columnCount; ++c) {
            EXPECT_EQ(form.GetCell(rule.grid, c, 0), GridHeading(rule.grid, c, TInputUnits()));
            EXPECT_EQ(form.GetCell(rule.grid, c, rule.rowCount - 1), "");
        }
        EXPECT_EQ(form.GetCell(rule.grid, rule.columnCount, 0), "") << "no column beyond the rule";
    }
}

// The table is not an input field: nothing in it turns a field red.
TEST_F(FieldValidation, AnUnreadableLayoutRowMarksNothingInvalid)
{
    form.SetCell(TGrid::PileLayout, 0, 1, "abc");
    model.ReadPileLayout(true);
    EXPECT_FALSE(model.HasInvalidInput());
    EXPECT_TRUE(model.MayUpdateViews());
    EXPECT_EQ(Cap().GetPiles().size(), 0u);
}

} // namespace

namespace {

// The hints name what a field accepts, in the unit it is typed in, and why a usual-looking but
// rare value is marked amber; the marked value is still used and the views still compute.
TEST(FieldHints, NameTheAcceptedRangeAndWhyAValueIsUnusual)
{
    const TInputUnits si;
    EXPECT_EQ(AcceptanceHint(TField::ConcreteStrength, si),
              "Concrete strength: a number above 0 MPa");
    EXPECT_EQ(AcceptanceHint(TField::SoilDensity, si),
              "Soil density: a number of 0 or more kN/m^3");
    EXPECT_EQ(AcceptanceHint(TField::ColumnArea, si), "Column area: a number above 0 mm^2");
    EXPECT_EQ(AcceptanceHint(TField::TopReinfClr, si),
              "Rebar clearance top: a number of 0 or more mm, measured to the bar centres");
    EXPECT_EQ(AcceptanceHint(TField::PileCapUltComp, si),
              "Ultimate compression capacity: a number of 0 or more kN");
    // Refused for its size alone: the hint gives the range of magnitudes, in US units too.
    EXPECT_EQ(MagnitudeHint(TField::PileCapDepth, si),
              "Pile cap depth: a number from 10^-6 to 10^9 mm");
    EXPECT_EQ(MagnitudeHint(TField::SoilDepth, TInputUnits(TUnitSystem::US)),
              "Soil depth: a number from 0 to 10^9 in");

    struct Case {
        TField field;
        double typed;
        const char* hint; // empty: usual
    };
    const Case cases[] = {
        {TField::ConcreteStrength, 13.9,
         "Concrete strength: 13.9 MPa is unusual, usually 14 to 70 MPa"},
        {TField::ConcreteStrength, 14.0, ""},
        {TField::ConcreteStrength, 70.0, ""},
        {TField::ConcreteStrength, 80.0,
         "Concrete strength: 80 MPa is unusual, usually 14 to 70 MPa"},
        {TField::RebarYieldStrength, 250.0,
         "Rebar yield strength: 250 MPa is unusual, usually 275 to 550 MPa"},
        {TField::RebarYieldStrength, 420.0, ""},
        {TField::RebarYieldStrength, 600.0,
         "Rebar yield strength: 600 MPa is unusual, usually 275 to 550 MPa"},
        {TField::PileDiameter, 0.0, "Pile diameter: 0 mm is unusual, usually above 0 mm"},
        {TField::PileDiameter, 300.0, ""},
        {TField::PileCapDepth, 299.0, "Pile cap depth: 299 mm is unusual, usually at least 300 mm"},
        {TField::PileCapDepth, 300.0, ""},
        {TField::PileCapWidth, 1.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FieldName(c.field)) + " " + std::to_string(c.typed));
        EXPECT_EQ(PlausibilityHint(c.field, c.typed, si).value_or(""), c.hint);
    }
}

// An unusual value is committed, marked amber, and the report is written from it.
TEST(FieldHints, AnUnusualValueIsMarkedAndStillComputed)
{
    TMemoryForm form;
    TModel model(&form);
    model.LoadDefaults();
    form.SetText(TField::ConcreteStrength, "80");
    model.ValidateField(TField::ConcreteStrength, true);
    EXPECT_TRUE(form.IsUnusual(TField::ConcreteStrength));
    EXPECT_FALSE(form.IsInvalid(TField::ConcreteStrength));
    EXPECT_TRUE(model.MayUpdateViews());
    EXPECT_NEAR(units::ValueIn(model.GetPileFoundation().GetConcreteStrength(), units::MPa()), 80.0,
                1e-9);

    form.SetText(TField::ConcreteStrength, "30");
    model.ValidateField(TField::ConcreteStrength, true);
    EXPECT_FALSE(form.IsUnusual(TField::ConcreteStrength));
    EXPECT_EQ(form.GetHint(TField::ConcreteStrength), "Concrete strength: a number above 0 MPa");
}

} // namespace
