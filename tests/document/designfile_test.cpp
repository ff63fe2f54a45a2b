#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/document.h"
#include "units/units.h"

namespace {

namespace fs = std::filesystem;

void ExpectSameDesign(const TDesign& actual, const TDesign& expected)
{
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        EXPECT_EQ(actual.inputs[i], expected.inputs[i]) << "input " << i;
    }
    EXPECT_EQ(actual.symmetricAboutXX, expected.symmetricAboutXX);
    EXPECT_EQ(actual.pileLayout, expected.pileLayout);
    EXPECT_EQ(actual.pileCoordinates, expected.pileCoordinates);
    EXPECT_EQ(actual.piles, expected.piles);
    EXPECT_EQ(actual.loads[0], expected.loads[0]) << "factored";
    EXPECT_EQ(actual.loads[1], expected.loads[1]) << "reduced EQ";
    EXPECT_EQ(actual.loads[2], expected.loads[2]) << "plastic";
    EXPECT_EQ(actual.project.project, expected.project.project);
    EXPECT_EQ(actual.project.structure, expected.project.structure);
    EXPECT_EQ(actual.project.designer, expected.project.designer);
    EXPECT_EQ(actual.project.checker, expected.project.checker);
    EXPECT_EQ(actual.project.notes, expected.project.notes);
}

// The default design as a file: every key, in the order people read a pile cap, texts as
// strings. Other tools and old files depend on these names and this layout.
const char* const kDefaultFile = R"({
  "format": "orvane-design",
  "version": 1,
  "inputs": {
    "concreteStrength": "25",
    "rebarYieldStrength": "420",
    "concreteDensity": "25",
    "columnWidth": "1000",
    "columnLength": "2000",
    "columnArea": "2000000",
    "pileCapWidth": "10000",
    "pileCapLength": "10000",
    "pileCapDepth": "2500",
    "topReinfClr": "75",
    "bottomReinfClr": "150",
    "soilDensity": "20",
    "soilDepth": "150",
    "pileDiameter": "450.0",
    "edgeDistance": "675.0",
    "serviceTension": "500.0",
    "serviceCompression": "1000.0",
    "ultimateTension": "1000.0",
    "ultimateCompression": "2000.0"
  },
  "symmetricAboutXX": true,
  "pileLayout": [
    ["2", "7000", "3500"]
  ],
  "loads": {
    "factored": [],
    "reducedEQ": [],
    "plastic": []
  }
}
)";

// A design as a person or another program might write it: numbers as JSON numbers, short
// rows, more load cases than the grid shows at start, an empty row between two load cases,
// and load case names that need escaping or are not ASCII.
std::string RichFile()
{
    std::string factored;
    for (int i = 1; i <= 30; ++i) {
        factored += std::string(i > 1 ? ",\n" : "") + "      [\"LC" + std::to_string(i) + "\", " +
                    std::to_string(1000 * i) + ", \"" + std::to_string(i) + "0\", -" +
                    std::to_string(i) + ".5]";
    }
    return R"({
  "format": "orvane-design",
  "version": 1,
  "inputs": {
    "pileCapWidth": 12000,
    "pileCapLength": "11000",
    "soilDepth": 0.1,
    "concreteStrength": 30.0,
    "columnArea": 2.5e6,
    "ultimateCompression": "2500.0"
  },
  "symmetricAboutXX": false,
  "pileLayout": [["2", 7000, "3500"], ["1", "5000"], [3, 2000, -1500]],
  "loads": {
    "factored": [
)" + factored +
           R"(
    ],
    "reducedEQ": [["Séisme ±x", 4000.5, -120, 80], ["EQ \"2\"\t\\b"]],
    "plastic": [["P1", "1e3", "0", "0"], [], ["P3", "7000"]]
  }
})";
}

TDesign RichDesign()
{
    TDesign design = DefaultDesign();
    design.Input(TField::PileCapWidth) = "12000";
    design.Input(TField::PileCapLength) = "11000";
    design.Input(TField::SoilDepth) = "0.1";
    design.Input(TField::ConcreteStrength) = "30";
    design.Input(TField::ColumnArea) = "2500000";
    design.Input(TField::PileCapUltComp) = "2500.0";
    design.symmetricAboutXX = false;
    design.pileLayout = {{"2", "7000", "3500"}, {"1", "5000", ""}, {"3", "2000", "-1500"}};
    for (int i = 1; i <= 30; ++i) {
        design.loads[0].push_back({"LC" + std::to_string(i), std::to_string(1000 * i),
                                   std::to_string(i) + "0", "-" + std::to_string(i) + ".5"});
    }
    design.loads[1] = {{"Séisme ±x", "4000.5", "-120", "80"}, {"EQ \"2\"\t\\b", "", "", ""}};
    design.loads[2] = {{"P1", "1e3", "0", "0"}, {"", "", "", ""}, {"P3", "7000", "", ""}};
    return design;
}

// The model after start-up, as the window holds it when the user opens or saves a file.
class DesignFiles : public ::testing::Test {
protected:
    DesignFiles() { model.LoadDefaults(); }

    TMemoryForm form;
    TModel model{&form};
};

TEST_F(DesignFiles, TheDefaultDesignSavesAsTheKnownText)
{
    ExpectSameDesign(model.CaptureDesign(), DefaultDesign());
    EXPECT_EQ(DesignText(model.CaptureDesign()), kDefaultFile);
    ExpectSameDesign(ParseDesign(kDefaultFile, "default.orvane"), DefaultDesign());
}

TEST_F(DesignFiles, ARichFileIsReadCellForCellIntoTheForm)
{
    const TDesign design = ParseDesign(RichFile(), "rich.orvane");
    ExpectSameDesign(design, RichDesign());

    model.LoadDesign(design);
    EXPECT_FALSE(model.HasInvalidInput());
    EXPECT_FALSE(form.IsChecked(TCheckBox::SymmetricPileLayout));
    EXPECT_EQ(form.GetRowCount(TGrid::FactoredLoads), 31) << "the grid grows to hold all rows";
    EXPECT_EQ(form.GetCell(TGrid::FactoredLoads, 0, 30), "LC30");
    EXPECT_EQ(form.GetCell(TGrid::ReducedEQLoads, 0, 1), "Séisme ±x");
    ExpectSameDesign(model.CaptureDesign(), RichDesign());

    const TPileFoundation& cap = model.GetPileFoundation();
    EXPECT_NEAR(ValueIn(cap.GetPileCapWidth(), units::mm()), 12000.0, 1e-9);
    EXPECT_NEAR(ValueIn(cap.GetSoilDepth(), units::mm()), 0.1, 1e-12);
    EXPECT_NEAR(ValueIn(cap.GetConcreteStrength(), units::MPa()), 30.0, 1e-12);
    EXPECT_NEAR(ValueIn(cap.GetColumnArea(), units::Pow(units::m(), 2)), 2.5, 1e-12);
    // Two piles at y = 3500 mm (not mirrored) and three at y = -1500 mm; one pile is no row.
    EXPECT_EQ(cap.GetPiles().size(), 5u);
}

TEST_F(DesignFiles, SavingAnOpenedFileGivesTheSameBytes)
{
    model.LoadDesign(ParseDesign(RichFile(), "rich.orvane"));
    const std::string saved = DesignText(model.CaptureDesign());

    model.LoadDefaults();
    model.LoadDesign(ParseDesign(saved, "saved.orvane"));
    EXPECT_EQ(DesignText(model.CaptureDesign()), saved);
    ExpectSameDesign(ParseDesign(saved, "saved.orvane"), RichDesign());
}

// Loading replaces every table whole: rows the earlier design added are emptied.
TEST_F(DesignFiles, OpeningASmallDesignAfterALargeOneLeavesNothingBehind)
{
    model.LoadDesign(RichDesign());
    model.LoadDesign(DefaultDesign());
    ExpectSameDesign(model.CaptureDesign(), DefaultDesign());
    EXPECT_EQ(model.GetPileFoundation().GetPiles().size(), 4u);
}

// The project data sits after the version, every key written once any text is given, so that a
// reader finds who the design is for at the top of the file.
TEST_F(DesignFiles, ProjectDataIsWrittenAtTheTopAndReadBackAsTyped)
{
    TDesign design = DefaultDesign();
    design.project.project = "Route 9 \"Bypass\"";
    design.project.structure = "3.5"; // a name, though it reads as a number
    design.project.designer = "Zoë Ng";
    design.project.notes = "Line one\n\n\tindented line\n";
    std::string expected = kDefaultFile;
    const std::string version = "  \"version\": 1,\n";
    expected.insert(expected.find(version) + version.size(), R"(  "project": {
    "project": "Route 9 \"Bypass\"",
    "structure": "3.5",
    "designer": "Zoë Ng",
    "checker": "",
    "notes": "Line one\n\n\tindented line\n"
  },
)");
    EXPECT_EQ(DesignText(design), expected);

    model.LoadDesign(ParseDesign(expected, "project.orvane"));
    ExpectSameDesign(model.CaptureDesign(), design);
    EXPECT_EQ(DesignText(model.CaptureDesign()), expected) << "saving again gives the same bytes";

    // Only numbers follow the user's decimal separator; a project text stays as typed.
    EXPECT_EQ(ParseDesign(expected, "project.orvane", ',').project.structure, "3.5");
    EXPECT_EQ(DesignText(ParseDesign(expected, "project.orvane", ','), ','), expected);

    // Back to a design without project data: the object goes with it.
    model.LoadDesign(DefaultDesign());
    EXPECT_EQ(DesignText(model.CaptureDesign()), kDefaultFile);
}

// The coordinates table follows the layout rows; a file that carries it is version 2, so that
// a program that knows no coordinates refuses it rather than opening other piles.
TEST_F(DesignFiles, PileCoordinatesAreWrittenAsVersionTwoAndReadBackAsTyped)
{
    TDesign design = DefaultDesign();
    design.pileCoordinates = true;
    design.piles = {{"-3500", "3500", "", ""}, {"3500", "-3500", "12.5", "-4"}};
    std::string expected = kDefaultFile;
    const std::string version = "  \"version\": 1,\n";
    expected.replace(expected.find(version), version.size(), "  \"version\": 2,\n");
    const std::string layout = "  \"pileLayout\": [\n    [\"2\", \"7000\", \"3500\"]\n  ],\n";
    expected.insert(expected.find(layout) + layout.size(), R"(  "pileSource": "coordinates",
  "piles": [
    ["-3500", "3500", "", ""],
    ["3500", "-3500", "12.5", "-4"]
  ],
)");
    EXPECT_EQ(DesignText(design), expected);
    ExpectSameDesign(ParseDesign(expected, "coordinates.orvane"), design);

    model.LoadDesign(ParseDesign(expected, "coordinates.orvane"));
    EXPECT_EQ(DesignText(model.CaptureDesign()), expected) << "saving again gives the same bytes";
    EXPECT_EQ(model.GetPileFoundation().GetPiles().size(), 2u);

    // Offsets and coordinates follow the user's decimal separator like every number.
    EXPECT_EQ(ParseDesign(expected, "coordinates.orvane", ',').piles[1][2], "12,5");
    EXPECT_EQ(DesignText(ParseDesign(expected, "coordinates.orvane", ','), ','), expected);

    // An old file opened afterwards is the old design, saved as it was.
    model.LoadDesign(ParseDesign(kDefaultFile, "default.orvane"));
    EXPECT_EQ(DesignText(model.CaptureDesign()), kDefaultFile);
}

// Version 2 as soon as either of its keys has something to say, and only then.
TEST(DesignFileVersion, IsTwoOnlyForADesignWithCoordinatesAsSourceOrInItsTable)
{
    struct Case {
        const char* name;
        bool coordinates;
        TDesign::Rows piles;
        const char* written; // the pile keys as written, or nullptr for none
    };
    const Case cases[] = {
        {"rows and no table", false, {}, nullptr},
        {"coordinates, table empty",
         true,
         {},
         "  \"pileSource\": \"coordinates\",\n  \"piles\": [],\n"},
        {"rows, table kept",
         false,
         {{"0", "0", "", ""}},
         "  \"pileSource\": \"rows\",\n  \"piles\": [\n    [\"0\", \"0\", \"\", \"\"]\n  ],\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDesign design = DefaultDesign();
        design.pileCoordinates = c.coordinates;
        design.piles = c.piles;
        const std::string text = DesignText(design);
        EXPECT_NE(text.find(c.written ? "\"version\": 2," : "\"version\": 1,"), std::string::npos);
        EXPECT_EQ(text.find("pileSource") != std::string::npos, c.written != nullptr);
        if (c.written != nullptr) {
            EXPECT_NE(text.find(c.written), std::string::npos) << text;
        }
        ExpectSameDesign(ParseDesign(text, "version.orvane"), design);
    }
}

// A text pasted from elsewhere may hold bytes that are not UTF-8; the saved file must still
// open, with the unreadable bytes replaced.
TEST_F(DesignFiles, TextThatIsNotUtf8IsSavedAsAFileThatOpens)
{
    TDesign design = DefaultDesign();
    design.loads[0] = {{"LC\xff", "100", "0", "0"}};
    const TDesign reopened = ParseDesign(DesignText(design), "pasted.orvane");
    EXPECT_EQ(reopened.loads[0][0][0], "LC\xEF\xBF\xBD"); // U+FFFD REPLACEMENT CHARACTER
}

// Every field is written under its own key and read back into the same field: with a text of
// its own in each, a key written twice, left out or read into another field shows.
TEST(DesignFileKeys, CarryEachFieldIntoItself)
{
    TDesign design = DefaultDesign();
    for (const TFieldRule& rule : FieldRules()) {
        design.Input(rule.field) = std::to_string(100 + static_cast<int>(rule.field));
    }
    const std::string text = DesignText(design);
    for (const TFieldRule& rule : FieldRules()) {
        const std::string entry = "\"" + std::string(rule.key) + "\": ";
        const std::size_t at = text.find(entry);
        ASSERT_NE(at, std::string::npos) << rule.key;
        EXPECT_EQ(text.find(entry, at + 1), std::string::npos) << rule.key << " written twice";
    }
    ExpectSameDesign(ParseDesign(text, "every-field.orvane"), design);
}

TEST(DesignFileKeys, ThatAreMissingTakeTheDefaults)
{
    struct Case {
        const char* name;
        const char* text;
        void (*change)(TDesign& expected); // what differs from the default design
    };
    const Case cases[] = {
        {"empty object", "{}", [](TDesign&) {}},
        {"format and version alone", R"({"format": "orvane-design", "version": 1})",
         [](TDesign&) {}},
        {"one input", R"({"inputs": {"pileCapDepth": "3000"}})",
         [](TDesign& d) { d.Input(TField::PileCapDepth) = "3000"; }},
        {"symmetry box alone", R"({"symmetricAboutXX": false})",
         [](TDesign& d) { d.symmetricAboutXX = false; }},
        {"layout without rows", R"({"pileLayout": []})", [](TDesign& d) { d.pileLayout = {}; }},
        {"one load group", R"({"loads": {"plastic": [["P1", "1", "2", "3"]]}})",
         [](TDesign& d) {
             d.loads[2] = {{"P1", "1", "2", "3"}};
         }},
        {"empty project object", R"({"project": {}})", [](TDesign&) {}},
        {"one project text", R"({"project": {"checker": "R. Osei"}})",
         [](TDesign& d) { d.project.checker = "R. Osei"; }},
        {"pile source alone", R"({"version": 2, "pileSource": "coordinates"})",
         [](TDesign& d) { d.pileCoordinates = true; }},
        {"the rows named as the source", R"({"pileSource": "rows"})", [](TDesign&) {}},
        {"piles as numbers, offsets left out",
         R"({"version": 2, "piles": [[-3500, 3500.5], [0, "0", 10], []]})",
         [](TDesign& d) {
             d.piles = {{"-3500", "3500.5", "", ""}, {"0", "0", "10", ""}, {"", "", "", ""}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDesign expected = DefaultDesign();
        c.change(expected);
        ExpectSameDesign(ParseDesign(c.text, "sparse.orvane"), expected);
    }
}

// A missing input means the program's default, not whatever the form held before.
TEST_F(DesignFiles, AMissingInputOverwritesTheEarlierDesignWithItsDefault)
{
    model.LoadDesign(RichDesign());
    model.LoadDesign(ParseDesign(R"({"inputs": {"pileCapDepth": "3000"}})", "sparse.orvane"));
    EXPECT_EQ(form.GetText(TField::PileCapWidth), "10000");
    EXPECT_NEAR(ValueIn(model.GetPileFoundation().GetPileCapWidth(), units::mm()), 10000.0, 1e-9);
    EXPECT_NEAR(ValueIn(model.GetPileFoundation().GetPileCapDepth(), units::mm()), 3000.0, 1e-9);
    EXPECT_EQ(form.GetCell(TGrid::FactoredLoads, 0, 1), "");
}

// A scratch directory of the test's own, removed afterwards.
class DesignFilesOnDisk : public DesignFiles {
protected:
    DesignFilesOnDisk()
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("orvane-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~DesignFilesOnDisk() override
    {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    static std::string Contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteRaw(const fs::path& path, const std::string& text) const
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    // What the window does on File > Open: the form changes only when the whole file is good.
    std::string Open(const fs::path& path)
    {
        try {
            model.LoadDesign(ReadDesignFile(path.string()));
        } catch (const TDesignFileError& error) {
            return error.what();
        }
        return {};
    }

    fs::path dir;
};

TEST_F(DesignFilesOnDisk, WriteThenReadGivesBackTheDesign)
{
    const fs::path path = dir / "rich.orvane";
    WriteDesignFile(path.string(), RichDesign());
    EXPECT_EQ(Contents(path), DesignText(RichDesign()));
    ExpectSameDesign(ReadDesignFile(path.string()), RichDesign());
    EXPECT_EQ(Entries(), std::vector<std::string>{"rich.orvane"}) << "no temporary file left";

    WriteDesignFile(path.string(), DefaultDesign());
    EXPECT_EQ(Contents(path), kDefaultFile) << "saving again replaces the file";
    EXPECT_EQ(Entries(), std::vector<std::string>{"rich.orvane"});
}

TEST_F(DesignFilesOnDisk, ABadFileIsRefusedWithItsPlaceAndLeavesTheFormAsItWas)
{
    struct Case {
        const char* name;
        std::string text;
        std::string message;      // after the file's path
        const char* parserDetail; // for JSON syntax: part of the parser's own words
    };
    const Case cases[] = {
        // Syntax: line and column of the character the parser stopped at.
        {"trailing comma", "{\n  \"inputs\": {\n    \"pileCapWidth\": \"10000\",\n  }\n}",
         ":4:3: not valid JSON: ", "unexpected '}'"},
        {"empty file", "", ":1:1: not valid JSON: ", "unexpected end of input"},
        {"cut off", "{\n  \"inputs\": {\n", ":3:1: not valid JSON: ", "unexpected end of input"},
        {"missing colon", "{\"version\" 1}", ":1:12: not valid JSON: ", "expected ':'"},
        {"two designs in one file", "{}\n{}", ":2:1: not valid JSON: ", "expected end of input"},
        {"bytes that are not UTF-8", "{\"loads\": {\"factored\": [[\"LC\xff\"]]}}",
         ":1:29: not valid JSON: ", "UTF-8"},
        // Meaning: the key path and what was found there.
        {"a list instead of a design", "[]", ": expected a design object, found array", nullptr},
        {"unknown key", R"({"pileCapWidth": "10000"})", ": unknown key \"pileCapWidth\"", nullptr},
        {"misspelt input", R"({"inputs": {"pileCapWidht": "10000"}})",
         ": inputs: unknown key \"pileCapWidht\"", nullptr},
        {"another format", R"({"format": "orvane-report"})", ": format: expected \"orvane-design\"",
         nullptr},
        {"newer version", R"({"version": 3})", ": version: expected 1 or 2, found 3", nullptr},
        {"version as text", R"({"version": "1"})", ": version: expected 1 or 2, found \"1\"",
         nullptr},
        {"inputs as a list", R"({"inputs": ["10000"]})",
         ": inputs: expected an object, found array", nullptr},
        {"input as true", R"({"inputs": {"pileCapWidth": true}})",
         ": inputs.pileCapWidth: expected a string or a number, found boolean", nullptr},
        {"symmetry as text", R"({"symmetricAboutXX": "yes"})",
         ": symmetricAboutXX: expected true or false, found string", nullptr},
        {"layout as an object", R"({"pileLayout": {"rows": 1}})",
         ": pileLayout: expected an array of rows, found object", nullptr},
        {"layout row as text", R"({"pileLayout": ["2"]})",
         ": pileLayout[0]: expected a row of cells, found string", nullptr},
        {"layout row too wide", R"({"pileLayout": [["2", "7000", "3500"], [2, 1, 0, 0]]})",
         ": pileLayout[1]: 4 cells, but the table has 3 columns", nullptr},
        {"loads as a list", R"({"loads": []})", ": loads: expected an object, found array",
         nullptr},
        {"unknown load group", R"({"loads": {"seismic": []}})", ": loads: unknown key \"seismic\"",
         nullptr},
        {"load row too wide", R"({"loads": {"factored": [["LC1", "1", "2", "3", "4"]]}})",
         ": loads.factored[0]: 5 cells, but the table has 4 columns", nullptr},
        {"empty cell as null", R"({"loads": {"reducedEQ": [["EQ1", "1", null, "0"]]}})",
         ": loads.reducedEQ[0][2]: expected a string or a number, found null", nullptr},
        {"cell as an object", R"({"loads": {"plastic": [[{"kN": 5}]]}})",
         ": loads.plastic[0][0]: expected a string or a number, found object", nullptr},
        {"pile source as true", R"({"pileSource": true})",
         ": pileSource: expected \"rows\" or \"coordinates\", found true", nullptr},
        {"unknown pile source", R"({"version": 2, "pileSource": "grid"})",
         ": pileSource: expected \"rows\" or \"coordinates\", found \"grid\"", nullptr},
        {"piles as an object", R"({"piles": {"x": 0}})",
         ": piles: expected an array of rows, found object", nullptr},
        {"pile cell as true", R"({"piles": [[0, 0], [1, 0], [2, 0], [3, true]]})",
         ": piles[3][1]: expected a string or a number, found boolean", nullptr},
        {"pile row with its number", R"({"piles": [["1", "0", "0", "", ""]]})",
         ": piles[0]: 5 cells, but the table has 4 columns", nullptr},
        {"project as text", R"({"project": "Route 9"})",
         ": project: expected an object, found string", nullptr},
        {"misspelt project key", R"({"project": {"designer": "A", "checkr": "B"}})",
         ": project: unknown key \"checkr\"", nullptr},
        {"project text as a number", R"({"project": {"structure": 3}})",
         ": project.structure: expected a string, found number", nullptr},
        {"notes as lines", R"({"project": {"notes": ["one", "two"]}})",
         ": project.notes: expected a string, found array", nullptr},
        {"project text as null", R"({"project": {"designer": null}})",
         ": project.designer: expected a string, found null", nullptr},
    };

    // A state far from the defaults, so that a partial load would show.
    TDesign rich = RichDesign();
    rich.project = {"Route 9", "Pier 3", "A. Tan", "R. Osei", "Skewed 15 degrees"};
    model.LoadDesign(rich);
    const TDesign before = model.CaptureDesign();
    const double widthMm = ValueIn(model.GetPileFoundation().GetPileCapWidth(), units::mm());
    const std::size_t pileCount = model.GetPileFoundation().GetPiles().size();

    const fs::path path = dir / "bad.orvane";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRaw(path, c.text);
        const std::string message = Open(path);
        const std::string expected = path.string() + c.message;
        if (c.parserDetail == nullptr) {
            EXPECT_EQ(message, expected);
        } else {
            EXPECT_EQ(message.substr(0, expected.size()), expected) << message;
            EXPECT_NE(message.find(c.parserDetail), std::string::npos) << message;
        }
        ExpectSameDesign(model.CaptureDesign(), before);
        EXPECT_NEAR(ValueIn(model.GetPileFoundation().GetPileCapWidth(), units::mm()), widthMm,
                    1e-9);
        EXPECT_EQ(model.GetPileFoundation().GetPiles().size(), pileCount);
    }
}

// JSON has no limit on numbers, a double has: a number too large for a double is a bad file,
// reported like any other, not an unknown failure.
TEST(DesignFileNumbers, BeyondTheRangeOfADoubleAreRefusedAsABadFile)
{
    const std::string text = R"({"inputs": {"pileCapWidth": 1e400}})";
    try {
        ParseDesign(text, "huge.orvane");
        ADD_FAILURE() << "a number beyond the range of a double was accepted";
    } catch (const TDesignFileError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("huge.orvane:", 0), 0u) << message;
        EXPECT_NE(message.find("1e400"), std::string::npos) << message;
    } catch (const std::exception& error) {
        ADD_FAILURE() << "refused without a design file error: " << error.what();
    }
}

TEST_F(DesignFilesOnDisk, AFileThatCannotBeReadIsNamedWithTheReason)
{
    struct Case {
        const char* name;
        fs::path path;
        int reason; // the errno whose words the message must carry
    };
    const Case cases[] = {
        {"missing file", dir / "none.orvane", ENOENT},
        {"missing directory", dir / "none" / "design.orvane", ENOENT},
        {"a directory", dir, EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = Open(c.path);
        const std::string prefix = c.path.string() + ": cannot ";
        EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
        EXPECT_NE(message.find(std::strerror(c.reason)), std::string::npos) << message;
    }
}

TEST_F(DesignFilesOnDisk, AWriteIntoAMissingDirectoryNamesTheFileAndCreatesNothing)
{
    const fs::path path = dir / "none" / "design.orvane";
    try {
        WriteDesignFile(path.string(), DefaultDesign());
        ADD_FAILURE() << "the write succeeded";
    } catch (const TDesignFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  path.string() + ": cannot write: " + std::strerror(ENOENT));
    }
    EXPECT_TRUE(Entries().empty());
}

// A disk that fills up half way through a save, simulated by a file size limit below the size
// of the file: the design saved before must stay whole and no partial file may be left.
TEST_F(DesignFilesOnDisk, AFailedSaveLeavesTheOldFileWhole)
{
    const fs::path path = dir / "design.orvane";
    WriteDesignFile(path.string(), DefaultDesign());
    const std::string old = Contents(path);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 64; // bytes; a design file is over a kilobyte
    auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        WriteDesignFile(path.string(), RichDesign());
    } catch (const TDesignFileError& error) {
        message = error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(message.rfind(path.string() + ": cannot write", 0), 0u) << message;
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"design.orvane"});
}

} // namespace

namespace {

// A window whose user writes decimals with a comma.
class CommaLocale : public ::testing::Test {
protected:
    CommaLocale()
    {
        model.SetDecimalSeparator(',');
        model.LoadDefaults();
    }

    TMemoryForm form;
    TModel model{&form};
};

} // namespace

TEST_F(CommaLocale, OpensTheStartUpDesignWithEveryFieldAccepted)
{
    EXPECT_FALSE(model.HasInvalidInput());
    EXPECT_TRUE(model.MayUpdateViews());
    EXPECT_EQ(form.GetText(TField::PileDiameter), "450,0");
    EXPECT_NEAR(units::ValueIn(model.GetPileFoundation().GetPileDiameter(), units::mm()), 450.0,
                1e-9);
}

TEST_F(CommaLocale, FilesKeepAPointSoTheyReadTheSameEverywhere)
{
    form.SetText(TField::SoilDepth, "150,5");
    model.ValidateField(TField::SoilDepth, true);
    form.SetCell(TGrid::FactoredLoads, 0, 1, "LC 1,5");
    form.SetCell(TGrid::FactoredLoads, 1, 1, "5000,25");
    form.SetCell(TGrid::FactoredLoads, 2, 1, "abc,d");
    form.SetCell(TGrid::FactoredLoads, 3, 1, "0");

    const std::string text = DesignText(model.CaptureDesign(), ',');
    EXPECT_NE(text.find("\"soilDepth\": \"150.5\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"pileDiameter\": \"450.0\""), std::string::npos) << text;
    // A name and a mistyped number stay as typed.
    EXPECT_NE(text.find("[\"LC 1,5\", \"5000.25\", \"abc,d\", \"0\"]"), std::string::npos) << text;

    // Read with a point, the file gives the same design the command line reports.
    const TDesign withPoint = ParseDesign(text, "comma.orvane", '.');
    EXPECT_EQ(withPoint.Input(TField::SoilDepth), "150.5");
    // Read back with a comma, it gives the texts the user typed.
    const TDesign withComma = ParseDesign(text, "comma.orvane", ',');
    EXPECT_EQ(withComma.Input(TField::SoilDepth), "150,5");
    EXPECT_EQ(withComma.loads[0][0][1], "5000,25");
    EXPECT_EQ(DesignText(withComma, ','), text);
}

TEST(DesignFileSize, AStreamBeyondSixteenMebibytesIsRefusedWithoutReadingItAll)
{
    std::istringstream huge(std::string(17 * 1024 * 1024, ' '));
    try {
        ReadDesign(huge, "<stdin>");
        FAIL() << "a 17 MiB stream was accepted";
    } catch (const TDesignFileError& error) {
        EXPECT_STREQ(error.what(), "<stdin>: too large for a design file (more than 16 MiB)");
    }
}

namespace {

class SaveFiles : public ::testing::Test {
protected:
    SaveFiles()
    {
        dir = fs::temp_directory_path() /
              ("orvane-save-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SaveFiles() override
    {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }
    static std::string Contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

// The one save path keeps what the user set on the file and leaves nothing behind.
TEST_F(SaveFiles, KeepsPermissionsAndWritesThroughALink)
{
    const fs::path path = dir / "design.orvane";
    ASSERT_EQ(SaveFileWhole(path.string(), "old"), "");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(SaveFileWhole(path.string(), "new"), "");
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A link stays a link; its target gets the new text.
    const fs::path link = dir / "link.orvane";
    fs::create_symlink("design.orvane", link);
    ASSERT_EQ(SaveFileWhole(link.string(), "through the link"), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(path), "through the link");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"design.orvane", "link.orvane"}));
}

TEST_F(SaveFiles, RefusesAReadOnlyFileAndLeavesItWhole)
{
    const fs::path path = dir / "design.orvane";
    ASSERT_EQ(SaveFileWhole(path.string(), "old"), "");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(SaveFileWhole(path.string(), "new"), "the file is read-only");
    EXPECT_EQ(Contents(path), "old");
    try {
        WriteDesignFile(path.string(), DefaultDesign());
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const TDesignFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  path.string() + ": cannot write: the file is read-only");
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"design.orvane"});
}

// The temporary name does not grow from the file's own, so the longest names save.
TEST_F(SaveFiles, SavesNamesUpToTheLongestTheSystemAllows)
{
    for (const std::size_t length : {244u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path path = dir / (std::string(length - 7, 'n') + ".orvane");
        ASSERT_EQ(path.filename().string().size(), length);
        EXPECT_EQ(SaveFileWhole(path.string(), "text"), "");
        EXPECT_EQ(Contents(path), "text");
        fs::remove(path);
    }
    EXPECT_TRUE(Entries().empty());
}

TEST(SaveFailures, AFullDiskIsSaidPlainly)
{
    EXPECT_EQ(WriteFailureReason(ENOSPC), "the disk is full");
    EXPECT_EQ(WriteFailureReason(EDQUOT), "the disk quota is exceeded");
    EXPECT_EQ(WriteFailureReason(ENOENT), std::strerror(ENOENT));
}

} // namespace
