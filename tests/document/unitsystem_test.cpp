#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatype/parse.h"
#include "document/designunits.h"
#include "document/document.h"
#include "units/units.h"

namespace {

// US customary sizes by definition: 1 in = 25.4 mm, 1 ft = 12 in; the library's pound force is
// 4.448222 N.
constexpr double kMmPerIn = 25.4;
constexpr double kMmPerFt = 304.8;
constexpr double kKnPerKip = 4.448222;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Example(const std::string& name)
{
    return std::string(ORVANE_EXAMPLES_DIR) + "/" + name;
}

// A design with its piles from the coordinates table and as-built offsets, so that every
// converted table is exercised.
TDesign CoordinatesDesign()
{
    TDesign design = DefaultDesign();
    design.pileCoordinates = true;
    design.piles = {{"-3500", "3500", "25", ""},
                    {"-3500", "-3500", "", "-40"},
                    {"3500", "3500", "0", "0"},
                    {"3500", "-3500", "12.5", "7.5"},
                    {"0", "0", "", ""}};
    design.loads[0] = {{"LC1", "5000", "1200", "-800"}, {"LC2", "-2500", "0", "3000"}};
    return design;
}

struct ExampleCase {
    const char* name;
    std::function<TDesign()> design;
};

std::vector<ExampleCase> Examples()
{
    return {
        {"start-up design", [] { return DefaultDesign(); }},
        {"default-loads.json", [] { return ReadDesignFile(Example("default-loads.json")); }},
        {"large.json", [] { return ReadDesignFile(Example("large.json")); }},
        {"us-four-pile.json", [] { return ReadDesignFile(Example("us-four-pile.json")); }},
        {"pile coordinates with offsets", CoordinatesDesign},
    };
}

// Every number text of a design in one list, in a fixed order: fields, layout, piles, loads.
std::vector<std::string> Numbers(const TDesign& design)
{
    std::vector<std::string> texts(design.inputs.begin(), design.inputs.end());
    for (const auto& rows : {design.pileLayout, design.piles}) {
        for (const auto& row : rows) {
            texts.insert(texts.end(), row.begin(), row.end());
        }
    }
    for (const auto& group : design.loads) {
        for (const auto& row : group) {
            texts.insert(texts.end(), row.begin() + 1, row.end());
        }
    }
    return texts;
}

// Two results agree to `relative` of the larger magnitude, or both are below `absolute`.
void ExpectClose(double actual, double expected, double relative, const std::string& what)
{
    const double tolerance =
        std::max(1e-9, relative * std::max(std::fabs(actual), std::fabs(expected)));
    EXPECT_NEAR(actual, expected, tolerance) << what;
}

// Every number of two sets of results, case by case: reactions, extremes and every check.
void ExpectSameResults(const TDesignResults& us, const TDesignResults& si, double relative)
{
    ASSERT_EQ(us.design->problem, si.design->problem);
    for (std::size_t g = 0; g < si.groups.size(); ++g) {
        ASSERT_EQ(us.groups[g].size(), si.groups[g].size());
        for (std::size_t c = 0; c < si.groups[g].size(); ++c) {
            const TCaseResult& a = us.groups[g][c];
            const TCaseResult& b = si.groups[g][c];
            ASSERT_EQ(a.result.has_value(), b.result.has_value());
            if (!b.result) {
                continue;
            }
            const std::string name = b.result->loadCase.name;
            ExpectClose(a.result->loadCase.axialKn, b.result->loadCase.axialKn, relative, name);
            ExpectClose(a.result->loadCase.mxxKnM, b.result->loadCase.mxxKnM, relative, name);
            ASSERT_EQ(a.result->reactionsKn.size(), b.result->reactionsKn.size());
            for (std::size_t i = 0; i < b.result->reactionsKn.size(); ++i) {
                ExpectClose(a.result->reactionsKn[i], b.result->reactionsKn[i], relative,
                            name + " reaction " + std::to_string(i + 1));
            }
            for (std::size_t k = 0; k < b.result->checks.size(); ++k) {
                const TCheckResult& x = a.result->checks[k];
                const TCheckResult& y = b.result->checks[k];
                const std::string check = name + " check " + std::to_string(k);
                EXPECT_EQ(x.status, y.status) << check;
                EXPECT_EQ(x.rule, y.rule) << check;
                ExpectClose(x.demand, y.demand, relative, check + " demand");
                ExpectClose(x.capacity, y.capacity, relative, check + " capacity");
                ExpectClose(x.steelM2, y.steelM2, relative, check + " steel");
                ExpectClose(x.ratio, y.ratio, relative, check + " ratio");
            }
        }
    }
}

class UnitSystem : public ::testing::Test {
protected:
    TMemoryForm form;
    TModel model{&form};
};

// The labels come from the unit objects of the system, and follow a switch.
TEST_F(UnitSystem, LabelsEveryFieldAndHeadingInTheChosenSystem)
{
    model.LoadDefaults();
    struct Label {
        TField field;
        const char* si;
        const char* us;
    };
    const Label labels[] = {
        {TField::ConcreteStrength, "MPa", "ksi"}, {TField::ConcreteDensity, "kN/m^3", "pcf"},
        {TField::ColumnArea, "mm^2", "in^2"},     {TField::PileCapWidth, "mm", "in"},
        {TField::PileEdgeDistance, "mm", "in"},   {TField::PileCapSerComp, "kN", "kip"},
        {TField::BottomReinfClr, "mm", "in"},
    };
    struct Heading {
        TGrid grid;
        int column;
        const char* si;
        const char* us;
    };
    const Heading headings[] = {
        {TGrid::PileLayout, 0, " No. Piles", " No. Piles"},
        {TGrid::PileLayout, 1, " X Spacing (mm)", " X Spacing (ft)"},
        {TGrid::PileLayout, 2, " Y Offset (mm)", " Y Offset (ft)"},
        {TGrid::FactoredLoads, 1, " Axial (kN)", " Axial (kip)"},
        {TGrid::PlasticLoads, 3, " Myy (kN m)", " Myy (kip ft)"},
        {TGrid::PileCoordinates, 3, " dx (mm)", " dx (ft)"},
    };
    for (const TUnitSystem system : {TUnitSystem::US, TUnitSystem::SI}) {
        model.SetUnitSystem(system);
        const bool us = system == TUnitSystem::US;
        for (const Label& label : labels) {
            EXPECT_EQ(form.GetUnitLabel(label.field), us ? label.us : label.si)
                << RuleOf(label.field).key;
        }
        for (const Heading& heading : headings) {
            EXPECT_EQ(form.GetCell(heading.grid, heading.column, 0), us ? heading.us : heading.si);
        }
    }
}

// Each kind of typed number is converted by its own unit; names and pile counts stay.
TEST_F(UnitSystem, ASwitchConvertsEveryTypedNumberByItsUnit)
{
    model.LoadDesign(CoordinatesDesign());
    model.SetUnitSystem(TUnitSystem::US);
    const TDesign us = model.CaptureDesign();
    EXPECT_EQ(us.units, TUnitSystem::US);
    struct Case {
        const char* what;
        std::string text;
        double expected;
    };
    const double kPa = kKnPerKip / (kMmPerIn * kMmPerIn) * 1000.0; // MPa per ksi
    const Case cases[] = {
        {"f'c 25 MPa in ksi", us.Input(TField::ConcreteStrength), 25.0 / kPa},
        {"unit weight 25 kN/m^3 in pcf", us.Input(TField::ConcreteDensity),
         25.0 / (kKnPerKip / 1000.0 / std::pow(kMmPerFt / 1000.0, 3))},
        {"cap width 10000 mm in in", us.Input(TField::PileCapWidth), 10000.0 / kMmPerIn},
        {"column area 2e6 mm^2 in in^2", us.Input(TField::ColumnArea), 2e6 / (kMmPerIn * kMmPerIn)},
        {"service compression 1000 kN in kip", us.Input(TField::PileCapSerComp),
         1000.0 / kKnPerKip},
        {"layout spacing 7000 mm in ft", us.pileLayout[0][1], 7000.0 / kMmPerFt},
        {"pile x -3500 mm in ft", us.piles[0][0], -3500.0 / kMmPerFt},
        {"as-built dy -40 mm in ft", us.piles[1][3], -40.0 / kMmPerFt},
        {"axial 5000 kN in kip", us.loads[0][0][1], 5000.0 / kKnPerKip},
        {"Mxx 1200 kN m in kip ft", us.loads[0][0][2], 1200.0 / (kKnPerKip * kMmPerFt / 1000.0)},
    };
    for (const Case& c : cases) {
        const std::optional<double> value = datatype::ParseDouble(c.text);
        ASSERT_TRUE(value) << c.what << ": " << c.text;
        EXPECT_NEAR(*value / c.expected, 1.0, 1e-14) << c.what;
    }
    EXPECT_EQ(us.pileLayout[0][0], "2") << "a count of piles is no length";
    EXPECT_EQ(us.loads[0][0][0], "LC1") << "a name is no number";
    EXPECT_EQ(us.piles[0][3], "") << "an empty offset stays empty";
    EXPECT_EQ(us.piles[2][2], "0");
}

// Text that is not a number is kept as typed, and stays refused in the other system.
TEST_F(UnitSystem, ATextThatIsNotANumberIsKeptAsTyped)
{
    model.LoadDefaults();
    form.SetText(TField::PileCapDepth, "deep");
    model.ValidateField(TField::PileCapDepth, true);
    model.SetUnitSystem(TUnitSystem::US);
    EXPECT_EQ(form.GetText(TField::PileCapDepth), "deep");
    EXPECT_TRUE(form.IsInvalid(TField::PileCapDepth));
}

// Over every example: to the other system and back gives every text back as typed. Without
// the window's memory of the typed texts (a design converted, saved and converted back),
// every number still comes back as the same double, well within 1e-9.
TEST_F(UnitSystem, ASwitchThereAndBackLeavesEveryValueAsItWas)
{
    for (const ExampleCase& example : Examples()) {
        SCOPED_TRACE(example.name);
        const TDesign typed = example.design();
        model.LoadDesign(typed);
        const TUnitSystem own = typed.units;
        const TUnitSystem other = own == TUnitSystem::SI ? TUnitSystem::US : TUnitSystem::SI;
        const std::vector<std::string> before = Numbers(model.CaptureDesign());
        model.SetUnitSystem(other);
        const std::vector<std::string> converted = Numbers(model.CaptureDesign());
        model.SetUnitSystem(own);
        EXPECT_EQ(Numbers(model.CaptureDesign()), before);
        EXPECT_NE(converted, before) << "the other system writes other numbers";

        const std::vector<std::string> after =
            Numbers(ConvertDesign(ConvertDesign(typed, other), own));
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            const std::optional<double> a = datatype::ParseDouble(before[i]);
            const std::optional<double> b = datatype::ParseDouble(after[i]);
            ASSERT_EQ(a.has_value(), b.has_value()) << before[i];
            if (a) {
                EXPECT_NEAR(*b, *a, 1e-9 * std::fabs(*a)) << before[i] << " came back " << after[i];
                EXPECT_EQ(*b, *a) << before[i] << " came back " << after[i];
            } else {
                EXPECT_EQ(after[i], before[i]);
            }
        }
    }
}

// Over every example: the design saved in the other system, read back and analysed, gives the
// results of the design as typed, within the rounding of 15 significant digits.
TEST(UnitSystems, TheSameDesignInSiAndUsGivesTheSameResults)
{
    for (const ExampleCase& example : Examples()) {
        SCOPED_TRACE(example.name);
        const TDesign typed = example.design();
        const TUnitSystem other =
            typed.units == TUnitSystem::SI ? TUnitSystem::US : TUnitSystem::SI;
        TMemoryForm ownForm;
        TModel own(&ownForm);
        own.LoadDesign(typed);
        TMemoryForm otherForm;
        TModel converted(&otherForm);
        converted.LoadDesign(ParseDesign(DesignText(ConvertDesign(typed, other)), "converted"));
        ASSERT_EQ(converted.GetUnitSystem(), other);
        ExpectSameResults(converted.GetResults(), own.GetResults(), 1e-9);
        ASSERT_EQ(converted.GetSummary().failing, own.GetSummary().failing);
    }
}

// The worked example of a four-pile group under an eccentric load (eng-tips.com thread
// 400254, "Eccentrically Loaded area supported on 4 piers"): 100 short tons (200 kip) at
// ex = 2 ft, ey = 1 ft on piles at the corners of a 6 ft x 4 ft rectangle, the pad's weight
// left out. Its answer by P/n +- My x / sum x^2 +- Mx y / sum y^2 is 54, 29, 21 and -4 tons.
// By hand, in kips: P/n = 50; My = 200 (2) = 400 kip ft, sum x^2 = 4 (3^2) = 36 ft^2, so
// +-400 (3) / 36 = +-33.333; Mx = 200 (1) = 200 kip ft, sum y^2 = 4 (2^2) = 16 ft^2, so
// +-200 (2) / 16 = +-25.
TEST(UnitSystems, AUsFourPileCapReproducesThePublishedReactions)
{
    TMemoryForm form;
    TModel model(&form);
    model.LoadDesign(ReadDesignFile(Example("us-four-pile.json")));
    ASSERT_EQ(model.GetUnitSystem(), TUnitSystem::US);
    const TDesignResults& results = model.GetResults();
    ASSERT_EQ(results.groups[0].size(), 1u);
    const TLoadCaseResult& r = *results.groups[0][0].result;
    ASSERT_TRUE(r.reactionsComputed);
    // Piles in layout order: (-3, 2), (-3, -2), (3, 2), (3, -2) ft.
    const double expectedKip[] = {50.0 - 100.0 / 3.0 + 25.0, 50.0 - 100.0 / 3.0 - 25.0,
                                  50.0 + 100.0 / 3.0 + 25.0, 50.0 + 100.0 / 3.0 - 25.0};
    const double publishedTons[] = {21.0, -4.0, 54.0, 29.0};
    const double kipPerKn = 1.0 / kKnPerKip;
    ASSERT_EQ(r.reactionsKn.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const double kip = r.reactionsKn[i] * kipPerKn;
        EXPECT_NEAR(kip, expectedKip[i], 1e-9) << "pile " << i + 1;
        EXPECT_NEAR(kip / 2.0, publishedTons[i], 0.5) << "pile " << i + 1 << " in short tons";
    }
    // And the report states them in kips, at the pile positions in feet.
    const TOutputUnits& out = model.GetOutputUnits();
    EXPECT_EQ(FormatForce(r.maxReactionKn, out), "108.3 kip");
    EXPECT_EQ(FormatForce(r.minReactionKn, out), "-8.3 kip");
    EXPECT_EQ(FormatLayoutLength((*r.piles)[2].xM, out), "3 ft");
}

// A design file names its system; an old SI file without the key saves to its own bytes.
TEST(UnitSystemFiles, AnOldSiFileIsUnchangedAndAUsFileKeepsItsSystem)
{
    const std::string old = ReadText(Example("default-loads.json"));
    ASSERT_EQ(old.find("\"units\""), std::string::npos);
    TMemoryForm form;
    TModel model(&form);
    model.LoadDesign(ParseDesign(old, "default-loads.json"));
    EXPECT_EQ(model.GetUnitSystem(), TUnitSystem::SI);
    EXPECT_EQ(DesignText(model.CaptureDesign()), old);

    const std::string us = ReadText(Example("us-four-pile.json"));
    model.LoadDesign(ParseDesign(us, "us-four-pile.json"));
    EXPECT_EQ(model.GetUnitSystem(), TUnitSystem::US);
    EXPECT_EQ(DesignText(model.CaptureDesign()), us);

    // Switched to SI, the design says so.
    model.SetUnitSystem(TUnitSystem::SI);
    const std::string si = DesignText(model.CaptureDesign());
    EXPECT_NE(si.find("  \"units\": \"SI\",\n"), std::string::npos);
    EXPECT_EQ(ParseDesign(si, "si").units, TUnitSystem::SI);
}

TEST(UnitSystemFiles, AnUnknownSystemIsRefusedAndMissingInputsTakeTheDefaultsOfTheSystem)
{
    for (const char* bad : {"\"metric\"", "\"us\"", "1"}) {
        const std::string text =
            std::string("{\"format\": \"orvane-design\", \"units\": ") + bad + "}";
        try {
            ParseDesign(text, "bad.orvane");
            ADD_FAILURE() << bad << " was accepted";
        } catch (const TDesignFileError& error) {
            EXPECT_NE(
                std::string(error.what()).find("bad.orvane: units: expected \"SI\" or \"US\""),
                std::string::npos)
                << error.what();
        }
    }
    const TDesign design = ParseDesign(
        R"({"format": "orvane-design", "units": "US", "inputs": {"pileCapDepth": "48"}})", "us");
    EXPECT_EQ(design.Input(TField::PileCapDepth), "48");
    const std::optional<double> width = datatype::ParseDouble(design.Input(TField::PileCapWidth));
    ASSERT_TRUE(width);
    EXPECT_NEAR(*width, 10000.0 / kMmPerIn, 1e-9) << "the default 10000 mm, in inches";
}

// The helpers the plan and the status bar write lengths and forces with.
TEST(UnitText, FormatsInTheSystemsUnits)
{
    const TOutputUnits si(TUnitSystem::SI);
    const TOutputUnits us(TUnitSystem::US);
    struct Case {
        std::string actual;
        const char* expected;
    };
    const Case cases[] = {
        {FormatLength(1.5, si), "1500 mm"},
        {FormatLength(1.5, us), "59.1 in"},
        {FormatLength(-0.00001, si), "0 mm"},
        {FormatLayoutLength(7.0, si), "7000 mm"},
        {FormatLayoutLength(7.0, us), "22.97 ft"},
        {FormatLayoutLength(0.9144, us), "3 ft"},
        {FormatForce(1000.0, si), "1000 kN"},
        {FormatForce(kKnPerKip * 100.0, us), "100 kip"},
        {FormatMoment(kKnPerKip * 0.3048 * 250.0, us), "250 kip ft"},
        {FormatMoment(12.25, si, 2), "12.25 kN m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

} // namespace
