#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const std::string kSeparator(94, '-');

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The words of a line of fixed-width columns.
std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    return tokens;
}

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

std::string Example(const std::string& name)
{
    return std::string(ORVANE_EXAMPLES_DIR) + "/" + name;
}

// Runs orvane-report through the shell as a user would, with standard output and standard
// error captured in files of a fresh directory.
class ReportCommand : public ::testing::Test {
protected:
    ReportCommand()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("orvane-report-" + std::to_string(::getpid()) + "-" + test->name());
        fs::create_directories(dir);
        // The title block's date: fixed, so that two runs a minute apart print the same report.
        ::setenv("SOURCE_DATE_EPOCH", "0", 1);
    }
    ~ReportCommand() override
    {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    fs::path Write(const std::string& name, const std::string& text) const
    {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // `arguments` go to the shell as written; `redirectOut` replaces the capture of stdout.
    Outcome Run(const std::string& arguments, const std::string& input = {},
                const std::string& redirectOut = {}) const
    {
        const fs::path in = Write("stdin", input);
        const fs::path out = dir / "stdout";
        const fs::path err = dir / "stderr";
        const std::string command =
            Quoted(ORVANE_REPORT_EXE) + " " + arguments + " < " + Quoted(in) + " > " +
            (redirectOut.empty() ? Quoted(out) : redirectOut) + " 2> " + Quoted(err);
        const int status = std::system(command.c_str());
        Outcome outcome;
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = Slurp(out);
        outcome.err = Slurp(err);
        return outcome;
    }

    fs::path dir;
};

TEST_F(ReportCommand, PrintsTheDefaultDesignsReportWithoutAnArgument)
{
    const Outcome r = Run("");

    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = LinesOf(r.out);
    ASSERT_GE(lines.size(), 8u) << r.out;
    EXPECT_EQ(lines[0], kSeparator);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Footing Data"), lines.end()) << r.out;
    // d = 2500 - 150 mm to the bottom steel.
    const auto depth = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("Effective Depth +V=", 0) == 0;
    });
    ASSERT_NE(depth, lines.end()) << r.out;
    EXPECT_EQ(Tokens(depth->substr(depth->find('=') + 1)),
              (std::vector<std::string>{"2350", "mm"}));
    const std::size_t factored = r.out.find("\nFactored Loads\n");
    const std::size_t reduced = r.out.find("\nReduced EQ Loads\n");
    const std::size_t plastic = r.out.find("\nPlastic Loads\n");
    EXPECT_NE(factored, std::string::npos);
    EXPECT_LT(factored, reduced);
    EXPECT_LT(reduced, plastic);
    EXPECT_NE(plastic, std::string::npos);
}

// Each case of the example is listed once in each of the four tables of its group. LC1 is the
// default design under 5000 kN: four piles of (5000 + 6250 + 294) / 4 = 2886 kN, above the
// 1000 kN service compression capacity.
TEST_F(ReportCommand, PrintsTheReportOfADesignFile)
{
    const Outcome r = Run(Quoted(Example("default-loads.json")));

    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = LinesOf(r.out);
    const std::vector<std::string> lc1 = {"LC1", "5000", "0", "0", "2886", "2886"};
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [&lc1](const std::string& line) {
                               const std::vector<std::string> tokens = Tokens(line);
                               return tokens.size() > lc1.size() &&
                                      std::equal(lc1.begin(), lc1.end(), tokens.begin()) &&
                                      tokens.back() == "NG";
                           }),
              lines.end())
        << r.out;
    for (const std::string name :
         {"LC1", "LC2 wind +", "LC3 wind -", "LC4 uplift", "EQ long", "EQ trans", "Hinge"}) {
        const auto count = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(name + " ", 0) == 0;
        });
        // One line in each table of its group: reactions, flexure, shear, punching, pile punching.
        EXPECT_EQ(count, 5) << name;
    }
}

// The same report either way, but for the name of the design in the title block.
TEST_F(ReportCommand, ReadsTheDesignFromStandardInputWithADash)
{
    const std::string path = Example("default-loads.json");
    const Outcome fromFile = Run(Quoted(path));
    const Outcome fromStdin = Run("-", Slurp(path));

    EXPECT_EQ(fromStdin.exitCode, 0);
    EXPECT_EQ(fromStdin.err, "");
    std::vector<std::string> file = LinesOf(fromFile.out);
    std::vector<std::string> stdinLines = LinesOf(fromStdin.out);
    ASSERT_FALSE(stdinLines.empty());
    ASSERT_EQ(stdinLines.size(), file.size());
    const auto named = std::find_if(file.begin(), file.end(), [](const std::string& line) {
        return line.find("default-loads.json") != std::string::npos;
    });
    ASSERT_NE(named, file.end()) << fromFile.out;
    std::string& other = stdinLines[static_cast<std::size_t>(named - file.begin())];
    EXPECT_NE(other.find("<stdin>"), std::string::npos) << other;
    named->clear();
    other.clear();
    EXPECT_EQ(stdinLines, file);
}

TEST_F(ReportCommand, AnswersHelpAndVersionOnStandardOutput)
{
    const Outcome help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: orvane-report", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    // Both programs name the project's one version; the window's answers without a display.
    const Outcome version = Run("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out, std::string("orvane-report ") + ORVANE_VERSION + "\n");

    const fs::path out = dir / "window-version";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                Quoted(ORVANE_EXE) + " --version > " + Quoted(out);
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(Slurp(out), std::string("orvane ") + ORVANE_VERSION + "\n");
}

// A file the program cannot understand is named with the place of the fault; nothing is
// printed on standard output.
TEST_F(ReportCommand, RefusesAMalformedDesignNamingTheFileAndThePlace)
{
    const std::string trailingComma = "{\n  \"inputs\": {\n    \"pileCapWidth\": 10000,\n  }\n}\n";
    const fs::path broken = Write("broken.json", trailingComma);
    const fs::path misspelt = Write("misspelt.json", "{ \"inputs\": { \"pileCapWidht\": \"1\" } }");

    struct Case {
        const char* name;
        std::string arguments;
        std::string input;
        std::string expectedStart;
    };
    const Case cases[] = {
        {"syntax error in a file", Quoted(broken), "",
         "orvane-report: " + broken.string() + ":4:3: not valid JSON: "},
        {"syntax error on standard input", "-", trailingComma,
         "orvane-report: <stdin>:4:3: not valid JSON: "},
        {"unknown key", Quoted(misspelt), "",
         "orvane-report: " + misspelt.string() + ": inputs: unknown key \"pileCapWidht\"\n"},
        {"missing file", Quoted(dir / "absent.json"), "",
         "orvane-report: " + (dir / "absent.json").string() + ": cannot open: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = Run(c.arguments, c.input);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind(c.expectedStart, 0), 0u) << r.err;
        EXPECT_EQ(LinesOf(r.err).size(), 1u) << r.err;
    }
}

TEST_F(ReportCommand, ListsEachRejectedFieldAndPrintsNoReport)
{
    const fs::path design =
        Write("rejected.json", "{ \"inputs\": { \"pileCapDepth\": \"0\", \"pileCapWidth\": "
                               "\"abc\", \"concreteStrength\": \"-5\", \"soilDepth\": \"0\" } }");

    const Outcome r = Run(Quoted(design));

    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    // Zero is a valid soil depth; a cap depth must be positive.
    // Each names what the field accepts.
    EXPECT_EQ(r.err, "orvane-report: concreteStrength: \"-5\": Concrete strength: a number above "
                     "0 MPa\n"
                     "orvane-report: pileCapWidth: \"abc\": Pile cap width (transverse): a number "
                     "above 0 mm\n"
                     "orvane-report: pileCapDepth: \"0\": Pile cap depth: a number above 0 mm\n");
}

// Inputs no pile cap has, which would print inf and nan, and more load cases than a group
// holds, which would take minutes: refused with the reason, no report, exit code 2.
TEST_F(ReportCommand, RefusesInputsBeyondTheLimitsWithTheReason)
{
    std::string cases;
    for (int i = 1; i <= 1001; ++i) {
        cases +=
            std::string(i > 1 ? "," : "") + "[\"LC" + std::to_string(i) + "\",\"100\",\"0\",\"0\"]";
    }
    struct Case {
        const char* name;
        std::string design;
        const char* err;
    };
    const Case cases_[] = {
        {"an astronomical depth", R"({"inputs":{"pileCapDepth":"1e300"}})",
         "orvane-report: pileCapDepth: \"1e300\": Pile cap depth: a number from 10^-6 to 10^9 "
         "mm\n"},
        {"a denormal column", R"({"inputs":{"columnLength":"5e-324"}})",
         "orvane-report: columnLength: \"5e-324\": Column length: a number from 10^-6 to 10^9 "
         "mm\n"},
        {"a depth with a comma", R"({"inputs":{"pileCapDepth":"2500,75"}})",
         "orvane-report: pileCapDepth: \"2500,75\": Pile cap depth: a number above 0 mm\n"},
        {"1001 factored cases", R"({"loads":{"factored":[)" + cases + "]}}",
         ": loads.factored: 1001 rows; a group holds at most 1000 load cases\n"},
    };
    for (const Case& c : cases_) {
        SCOPED_TRACE(c.name);
        const fs::path path = Write("limits.json", c.design);
        const Outcome r = Run(Quoted(path));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        const std::string err = c.err;
        EXPECT_EQ(r.err, err.front() == ':' ? "orvane-report: " + path.string() + err : err);
    }
}

TEST_F(ReportCommand, RejectsAnUnknownOptionAndASecondDesign)
{
    const std::string example = Quoted(Example("default-loads.json"));
    struct Case {
        const char* name;
        std::string arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown option", "--frobnicate", "unknown option: --frobnicate"},
        {"unknown option after a design", example + " -x", "unknown option: -x"},
        {"second design", example + " " + example, "more than one design"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("orvane-report: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

// A report cut short is a failure, not a success with a message.
TEST_F(ReportCommand, FailsWhenTheReportCannotBeWritten)
{
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    const Outcome r = Run("", "", "/dev/full");

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("orvane-report: ", 0), 0u) << r.err;
}

} // namespace

namespace {

// A load case whose number cell is empty or does not read is printed as not computed in every
// table; the whole report still comes out, each such cell is named on standard error, and the
// exit code says that the report is not whole. A row of blanks only is no case at all.
TEST_F(ReportCommand, NamesEveryUnreadableLoadCellAndExitsWithTwo)
{
    const fs::path design =
        Write("cells.json", R"({ "loads": { "factored": [ ["LC1", "1000", "0", "0"],
                                                    ["  ", " ", "", ""],
                                                    ["LC7", "1000", "1,000", "x"],
                                                    ["LC8", "1000", "0", ""] ],
                                      "plastic": [ ["", "", "5", "0"] ] } })");
    const Outcome r = Run(Quoted(design));

    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "orvane-report: loads.factored row 3 (LC7): Mxx \"1,000\": not a number\n"
                     "orvane-report: loads.factored row 3 (LC7): Myy \"x\": not a number\n"
                     "orvane-report: loads.factored row 4 (LC8): Myy is empty\n"
                     "orvane-report: loads.plastic row 1 (Row 1): Axial is empty\n");
    const std::vector<std::string> lines = LinesOf(r.out);
    const auto count = [&lines](const std::string& line) {
        return std::count(lines.begin(), lines.end(), line);
    };
    // Five tables in each group: pile reactions, flexure, shear, punching and pile punching.
    EXPECT_EQ(count("LC7           not computed: Mxx \"1,000\" is not a number"), 5);
    EXPECT_EQ(count("LC8           not computed: Myy is empty"), 5);
    EXPECT_EQ(count("Row 1         not computed: Axial is empty"), 5);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("LC1 ", 0) == 0; }),
              5);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("Row 2", 0) == 0; }),
              0);
}

} // namespace

namespace {

using nlohmann::json;

const char* const kCheckKeys[] = {
    "pile-max",       "pile-min", "flexure-top-xx", "flexure-top-yy", "flexure-bot-xx",
    "flexure-bot-yy", "shear-x",  "shear-y",        "punching",       "pile-punching"};

const json& CaseNamed(const json& doc, const std::string& name)
{
    for (const json& group : doc.at("groups")) {
        for (const json& c : group.at("cases")) {
            if (c.at("name") == name) {
                return c;
            }
        }
    }
    throw std::runtime_error("no case " + name);
}

const json& CheckNamed(const json& c, const std::string& key)
{
    for (const json& check : c.at("checks")) {
        if (check.at("check") == key) {
            return check;
        }
    }
    throw std::runtime_error("no check " + key);
}

// The start-up design with one light case and capacities far above its reactions: every check
// passes (flexure at 1.2 Mcr, no shear steel needed).
const char* const kPassingDesign = R"({ "inputs": { "serviceCompression": "100000",
                                                    "serviceTension": "100000" },
                                        "loads": { "factored": [["light", "100", "0", "0"]] } })";

// The example's cases by hand. The weight of cap and soil is W = 10 x 10 x 2.5 x 25 + (100 - 2)
// x 0.15 x 20 = 6544 kN; the four piles at (+-3.5, +-3.5) m give sum x^2 = sum y^2 = 49 m^2.
// LC1 (P = 5000): (5000 + 6544) / 4 = 2886 kN on every pile.
// LC2 (P = 4200, Mxx = 3500, Myy = -1200): 10744 / 4 = 2686 kN +- 3500 x 3.5 / 49 = 250 kN
// +- 1200 x 3.5 / 49 = 85.714 kN.
// LC4 (P = -9000, Myy = 800): -2456 / 4 - 800 x 3.5 / 49 = -671.143 kN, against 500 kN of tension.
TEST_F(ReportCommand, PrintsEveryResultAsJsonWithHandCheckedValues)
{
    const Outcome r = Run("--json " + Quoted(Example("default-loads.json")));

    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    const json doc = json::parse(r.out);
    EXPECT_EQ(doc.at("schema"), 1);
    EXPECT_EQ(doc.at("units"), "SI");
    EXPECT_TRUE(doc.at("warnings").is_array());
    ASSERT_EQ(doc.at("groups").size(), 3u);
    const std::vector<std::pair<std::string, std::size_t>> groups = {
        {"Factored Loads", 4}, {"Reduced EQ Loads", 2}, {"Plastic Loads", 1}};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(doc["groups"][g].at("name"), groups[g].first);
        EXPECT_EQ(doc["groups"][g].at("cases").size(), groups[g].second);
    }

    const json& lc1 = CaseNamed(doc, "LC1");
    EXPECT_TRUE(lc1.at("computed").get<bool>());
    std::vector<std::pair<double, double>> places;
    for (const json& reaction : lc1.at("reactions")) {
        EXPECT_NEAR(reaction.at("R").get<double>(), 2886.0, 1e-9);
        places.emplace_back(reaction.at("x").get<double>(), reaction.at("y").get<double>());
    }
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<std::pair<double, double>>{
                          {-3500, -3500}, {-3500, 3500}, {3500, -3500}, {3500, 3500}}));

    ASSERT_EQ(lc1.at("checks").size(), std::size(kCheckKeys));
    for (std::size_t i = 0; i < std::size(kCheckKeys); ++i) {
        const json& check = lc1["checks"][i];
        SCOPED_TRACE(kCheckKeys[i]);
        EXPECT_EQ(check.at("check"), kCheckKeys[i]);
        for (const char* key :
             {"demand", "capacity", "ratio", "status", "rule", "steel", "article"}) {
            EXPECT_TRUE(check.contains(key)) << key;
        }
        EXPECT_NEAR(check.at("ratio").get<double>(),
                    check.at("demand").get<double>() / check.at("capacity").get<double>(), 1e-9);
        EXPECT_EQ(check.at("status"), check.at("ratio").get<double>() > 1.0 ? "NG" : "OK");
    }
    const json& pileMax = CheckNamed(lc1, "pile-max");
    EXPECT_NEAR(pileMax.at("demand").get<double>(), 2886.0, 1e-9);
    EXPECT_NEAR(pileMax.at("capacity").get<double>(), 1000.0, 1e-9);
    EXPECT_EQ(pileMax.at("rule"), "service capacity");
    EXPECT_TRUE(pileMax.at("steel").is_null());
    EXPECT_EQ(CheckNamed(lc1, "pile-min").at("demand"), 0);
    // Bottom steel at the column faces, 0.5 m and 1 m from the centre: two piles beyond each
    // face, less the weight 65.5 kN/m^2 x 10 m of the cap beyond it.
    EXPECT_NEAR(CheckNamed(lc1, "flexure-bot-xx").at("demand").get<double>(),
                2 * 2886.0 * 3.0 - 655.0 * 4.5 * 4.5 / 2, 1e-6);
    EXPECT_NEAR(CheckNamed(lc1, "flexure-bot-yy").at("demand").get<double>(),
                2 * 2886.0 * 2.5 - 655.0 * 4.0 * 4.0 / 2, 1e-6);
    EXPECT_GT(CheckNamed(lc1, "flexure-bot-xx").at("steel").get<double>(), 0.0);
    // Pile punching: the 450 mm pile as a square of the same area, bo = 4 (0.886 x 450 + 2350)
    // mm, phi Vc = 0.85 x 4 sqrt(f'c) bo d with f'c = 25 MPa in psi; piles tie, the first governs.
    const json& pilePunching = CheckNamed(lc1, "pile-punching");
    const double psi = 6894.757293168;
    const double boM = 4 * (0.45 * std::sqrt(3.14159265358979) / 2 + 2.35);
    EXPECT_NEAR(pilePunching.at("capacity").get<double>(),
                0.85 * 4 * std::sqrt(25e6 / psi) * psi * boM * 2.35 / 1000, 0.01);
    EXPECT_EQ(pilePunching.at("pile"), 1);
    EXPECT_NEAR(pilePunching.at("demand").get<double>(), 2886.0, 1e-9);

    std::vector<double> lc2;
    for (const json& reaction : CaseNamed(doc, "LC2 wind +").at("reactions")) {
        lc2.push_back(reaction.at("R").get<double>());
    }
    std::sort(lc2.begin(), lc2.end());
    const std::vector<double> expected = {
        2686 - 250 - 1200 * 3.5 / 49, 2686 - 250 + 1200 * 3.5 / 49, 2686 + 250 - 1200 * 3.5 / 49,
        2686 + 250 + 1200 * 3.5 / 49};
    ASSERT_EQ(lc2.size(), expected.size());
    for (std::size_t i = 0; i < lc2.size(); ++i) {
        EXPECT_NEAR(lc2[i], expected[i], 1e-9);
    }

    const json& uplift = CheckNamed(CaseNamed(doc, "LC4 uplift"), "pile-min");
    EXPECT_NEAR(uplift.at("demand").get<double>(), 614.0 + 800 * 3.5 / 49, 1e-9);
    EXPECT_NEAR(uplift.at("ratio").get<double>(), (614.0 + 800 * 3.5 / 49) / 500, 1e-12);
    EXPECT_EQ(uplift.at("status"), "NG");

    // The verdict counts the failing lines of the groups' governing checks.
    int failing = 0;
    for (const json& group : doc.at("groups")) {
        for (const json& line : group.at("governing")) {
            failing += line.at("status") == "NG" ? 1 : 0;
        }
    }
    EXPECT_GT(failing, 0);
    EXPECT_EQ(doc.at("verdict").at("failing"), failing);
    EXPECT_FALSE(doc.at("verdict").at("pass").get<bool>());
}

// Unreadable load cells are named on standard error with --json as without; the document still
// parses, with the row not computed.
TEST_F(ReportCommand, JsonKeepsTheRulesForUnreadableCells)
{
    const fs::path design =
        Write("cells.json", R"({ "loads": { "factored": [ ["LC1", "1000", "0", "0"],
                                                         ["LC8", "1000", "0", ""] ] } })");
    const Outcome r = Run("--json " + Quoted(design));

    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "orvane-report: loads.factored row 2 (LC8): Myy is empty\n");
    const json doc = json::parse(r.out);
    EXPECT_FALSE(CaseNamed(doc, "LC8").at("computed").get<bool>());
    EXPECT_EQ(CaseNamed(doc, "LC8").at("reason"), "Myy is empty");
}

// The example fails; its largest ratio is the plastic hinge's corner pile:
// (2500 + 6544) / 4 + 2 x 9000 x 3.5 / 49 = 3546.714 kN against 1000 kN.
TEST_F(ReportCommand, SummarisesABatchOneLinePerDesignAndGoesOnPastAnUnreadableOne)
{
    const fs::path passing = Write("passing.json", kPassingDesign);
    const fs::path broken = Write("broken.json", "{ \"inputs\": ");
    const std::string example = Example("default-loads.json");

    const Outcome r =
        Run("--summary " + Quoted(example) + " " + Quoted(broken) + " " + Quoted(passing));

    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = LinesOf(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0].rfind(example + ": ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" CHECKS FAIL; worst pile-max 3.547 in Hinge (Plastic Loads)"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[1].rfind(broken.string() + ": NOT READ; " + broken.string() + ":", 0), 0u)
        << lines[1];
    EXPECT_EQ(lines[2].rfind(passing.string() + ": ALL CHECKS PASS; worst ", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find(" in light (Factored Loads)"), std::string::npos) << lines[2];
}

// --fail-on-ng: 3 for a design that fails a check, 0 for one that passes; input refused or
// unreadable cells still give 2, and without the option a failing design gives 0.
TEST_F(ReportCommand, FailOnNgExitsWithThreeOnlyForAFailingDesign)
{
    const std::string failing = Quoted(Example("default-loads.json"));
    const std::string passing = Quoted(Write("passing.json", kPassingDesign));
    const std::string cells =
        Quoted(Write("cells.json", R"({ "loads": { "factored": [ ["LC1", "5000", "0", "0"],
                                                   ["LC8", "1000", "0", ""] ] } })"));
    const std::string refused = Quoted(Write("refused.json", R"({ "inputs": {
                                                 "pileCapWidth": "abc" } })"));
    struct Case {
        const char* name;
        std::string arguments;
        int exitCode;
    };
    const Case cases[] = {
        {"failing report", "--fail-on-ng " + failing, 3},
        {"failing JSON", "--json --fail-on-ng " + failing, 3},
        {"failing summary", "--summary --fail-on-ng " + passing + " " + failing, 3},
        {"passing report", "--fail-on-ng " + passing, 0},
        {"passing summary", "--fail-on-ng --summary " + passing, 0},
        {"failing without the option", failing, 0},
        {"failing summary without the option", "--summary " + failing, 0},
        {"unreadable cell in a failing design", "--fail-on-ng " + cells, 2},
        {"refused among failing designs", "--summary --fail-on-ng " + failing + " " + refused, 2},
        {"refused input", "--fail-on-ng " + refused, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.out.empty(), c.exitCode == 2 && std::string(c.name) == "refused input");
    }
}

TEST_F(ReportCommand, RefusesJsonWithSummaryAndJsonOfTwoDesigns)
{
    const std::string example = Quoted(Example("default-loads.json"));
    struct Case {
        const char* name;
        std::string arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"both formats", "--json --summary " + example, "--json and --summary"},
        {"two designs as JSON", "--json " + example + " " + example, "more than one design"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

} // namespace

namespace {

// --pdf writes the report as the window exports it, without a display; a path that cannot be
// written is named, with exit code 1, and no file is left behind.
TEST_F(ReportCommand, WritesThePdfReportWithoutADisplay)
{
    const fs::path pdf = dir / "cap.pdf";
    const Outcome written =
        Run("--pdf " + Quoted(pdf) + " " + Quoted(Example("default-loads.json")));
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(written.out, "");
    const std::string bytes = Slurp(pdf);
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);

    const fs::path nowhere = dir / "missing" / "cap.pdf";
    const Outcome refused =
        Run("--pdf " + Quoted(nowhere) + " " + Quoted(Example("default-loads.json")));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("orvane-report: " + nowhere.string() + ": cannot write: "),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(nowhere));

    EXPECT_EQ(Run("--pdf").exitCode, 2);
    EXPECT_EQ(Run("--json --pdf " + Quoted(pdf)).exitCode, 2);
}

// --plan writes the annotated plan alone, SVG or PNG by the name, without a display.
TEST_F(ReportCommand, WritesThePlanAsSvgOrPngWithoutADisplay)
{
    const std::string design = Quoted(Example("default-loads.json"));
    const fs::path svg = dir / "plan.svg";
    const Outcome vector = Run("--plan " + Quoted(svg) + " " + design);
    EXPECT_EQ(vector.exitCode, 0) << vector.err;
    EXPECT_EQ(vector.out, "");
    const std::string text = Slurp(svg);
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("</svg>"), std::string::npos);
    // The four piles and the ring of the one that governs pile punching, in the plan's
    // preselected case (the legend adds one more).
    std::size_t circles = 0;
    for (std::size_t at = text.find("<circle"); at != std::string::npos;
         at = text.find("<circle", at + 1)) {
        ++circles;
    }
    EXPECT_EQ(circles, 6u);

    const fs::path png = dir / "plan.png";
    const Outcome pixels = Run("--plan " + Quoted(png) + " " + design);
    EXPECT_EQ(pixels.exitCode, 0) << pixels.err;
    EXPECT_EQ(Slurp(png).rfind("\x89PNG\r\n\x1a\n", 0), 0u);

    const fs::path nowhere = dir / "missing" / "plan.svg";
    const Outcome refused = Run("--plan " + Quoted(nowhere) + " " + design);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("orvane-report: " + nowhere.string() + ": cannot write: "),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(nowhere));

    EXPECT_EQ(Run("--plan").exitCode, 2);
    EXPECT_EQ(Run("--json --plan " + Quoted(svg)).exitCode, 2);
    EXPECT_EQ(Run("--pdf " + Quoted(dir / "r.pdf") + " --plan " + Quoted(svg)).exitCode, 2);
}

} // namespace

namespace {

using nlohmann::json;

// The first page of the calculation answers first: title block, summary, verdict and the plan
// under it, with the design basis and the input echo after; project data in the title block
// still leave the plan room on that page.
TEST_F(ReportCommand, PdfFirstPageHoldsTheSummaryVerdictAndPlan)
{
    std::ifstream in(Example("default-loads.json"));
    json design = json::parse(in);
    design["project"] = {{"project", "Harbour Bridge"},
                         {"structure", "Pier 3"},
                         {"designer", "A. Engineer"},
                         {"checker", "B. Checker"}};
    const fs::path withProject = Write("project.json", design.dump(2));
    for (const fs::path& source : {fs::path(Example("default-loads.json")), withProject}) {
        SCOPED_TRACE(source.filename().string());
        const fs::path pdf = dir / "cap.pdf";
        ASSERT_EQ(Run("--pdf " + Quoted(pdf) + " " + Quoted(source)).exitCode, 0);
        const fs::path page1 = dir / "page1.txt";
        const fs::path images = dir / "images.txt";
        ASSERT_EQ(std::system(
                      ("pdftotext -f 1 -l 1 -layout " + Quoted(pdf) + " " + Quoted(page1)).c_str()),
                  0);
        ASSERT_EQ(std::system(("pdfimages -list " + Quoted(pdf) + " > " + Quoted(images)).c_str()),
                  0);
        const std::string first = Slurp(page1);
        for (const char* expected : {"Pile Cap Design Calculation", "Summary", "Plastic Loads",
                                     "Verdict: 4 CHECKS FAIL"}) {
            EXPECT_NE(first.find(expected), std::string::npos) << expected << "\n" << first;
        }
        EXPECT_EQ(first.find("Design Basis"), std::string::npos) << first;
        // pdfimages: two heading lines, then one line per image whose first word is its page.
        const std::vector<std::string> rows = LinesOf(Slurp(images));
        ASSERT_EQ(rows.size(), 3u) << Slurp(images);
        EXPECT_EQ(Tokens(rows[2]).front(), "1") << rows[2];
    }
}

std::string Golden(const std::string& name)
{
    return std::string(ORVANE_GOLDEN_DIR) + "/" + name;
}

// The golden report holds "<version>" where the title line names the version ("Orvane 0.1.0 -
// Pile Cap Design Calculation"), so that a new version leaves the golden as it is.
std::string WithVersionPlaceholder(std::string text)
{
    const std::string title = "\nOrvane ";
    const std::size_t start = text.find(title);
    if (start == std::string::npos) {
        return text;
    }
    const std::size_t from = start + title.size();
    const std::size_t to = text.find(" - ", from);
    if (to == std::string::npos || to > text.find('\n', from)) {
        return text;
    }
    return text.replace(from, to - from, "<version>");
}

// The first line where two texts differ, for a failure message.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    const std::vector<std::string> e = LinesOf(expected);
    const std::vector<std::string> a = LinesOf(actual);
    for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
        if (i >= e.size() || i >= a.size() || e[i] != a[i]) {
            return "first difference at line " + std::to_string(i + 1) +
                   "\n  golden: " + (i < e.size() ? "\"" + e[i] + "\"" : "(end of file)") +
                   "\n  output: " + (i < a.size() ? "\"" + a[i] + "\"" : "(end of output)");
        }
    }
    return "the lines agree; the texts differ in the final newline";
}

// The golden files are the report and the --json document of examples/default-loads.json. After
// a deliberate change to the report, write them again with
//   SOURCE_DATE_EPOCH=1765584000 build/bin/orvane-report [--json] examples/default-loads.json
// (putting "<version>" back in the title line) and check the summary against these numbers.
//
// Every summary line by hand. Cap and soil: W = 10 x 10 x 2.5 x 25 + (100 - 2) x 0.15 x 20 =
// 6544 kN, w = 2.5 x 25 + 0.15 x 20 = 65.5 kN/m^2 on plan. The equivalent column is the column
// itself (2 m along x, 1 m along y): faces at x = +-1, y = +-0.5 m; d = 2.35 m to the bottom
// steel, 2.425 m to the top. R = (P + 6544) / 4 +- Mxx 3.5 / 49 +- Myy 3.5 / 49.
// sqrt(f'c) = sqrt(3625.94 psi) = 60.216 psi = 415.17 kPa.
// - Flexure capacity, every face: the 1.2 Mcr steel governs. fr = 7.5 x 60.216 psi = 3.1138
//   MPa, Mcr = 3.1138 x 10 x 2.5^2 / 6 = 32435 kN m; As fy (d - a/2) = 1.2 Mcr / 0.9 gives As =
//   44655 mm^2 at d = 2.35 m, 43223 mm^2 at 2.425 m, above the 2646 mm^2 of 1/8 in^2/ft and far
//   below 0.75 rho_b b d (rho_b = 0.02529: 445823 mm^2); so 0.9 As fy (d - a/2) = 1.2 Mcr =
//   38923 kN m.
// - Flexure demand, each axis under +-|M| of its own: bottom = two piles x R x lever - w x 10 x
//   a^2 / 2, X-X lever 3.5 - 0.5 = 3.0 m and a = 4.5 m (6631.875 kN m), Y-Y lever 2.5 m and
//   a = 4.0 m (5240 kN m); top = uplift x lever plus that hogging weight.
// - Shear X at y = 0.5 + 2.35 = 2.85 m: piles 0.65 m beyond (more than dp / 2) count whole, less
//   (5 - 2.85) x 10 x 65.5 = 1408.25 kN; Shear Y at x = 3.35 m: piles 0.15 m beyond count
//   0.15 / 0.45 + 0.5 = 5/6, less 1.65 x 655 = 1080.75 kN. Capacity 0.85 x 10 x 415.17 kPa x 10 x
//   2.35 = 82931 kN (upward shear governs every line).
// - Punching: rectangle +-2.175 x +-1.675 m, bo = 15.4 m, the four piles 2.26 m outside it:
//   Vu = |P + 6544 - 65.5 (100 - 4.35 x 3.35)| = |P + 6544 - 5595.501|; capacity 0.85 x 6 x
//   415.17 x 15.4 x 2.35 = 76628 kN.
// - Pile punching: the pile's square 0.45 sqrt(pi) / 2 = 0.3988 m, critical square 2.7488 m,
//   wholly inside the cap, bo = 10.995 m; capacity 0.85 x 4 x 415.17 x 10.995 x 2.35 = 36474 kN.
// On a tie the first case listed governs.
//
// Factored Loads: LC1 R = 2886; LC2 and LC3 2686 +- 250 +- 85.714; LC4 -614 +- 57.143.
//   Pile max       LC2 wind +  2686 + 250 + 85.714 = 3021.7 -> 3022 / 1000 = 3.02 FAIL
//   Pile min       LC4 uplift  614 + 57.143 = 671.1 -> 671 / 500 = 1.34 FAIL
//   Top X-X        LC4 uplift  2 x 614 x 3 + 6631.875 = 10315.9 -> 10316, 0.27 PASS
//   Top Y-Y        LC4 uplift  2 x 671.143 x 2.5 + 5240 = 8595.7 -> 8596, 0.22 PASS
//   Bot X-X        LC2 wind +  2 x 2936 x 3 - 6631.875 = 10984.1 (LC1 10684.1), 0.28 PASS
//   Bot Y-Y        LC1         2 x 2886 x 2.5 - 5240 = 9190 (LC2 8618.6), 0.24 PASS
//   Shear X        LC2 wind +  2 x 2936 - 1408.25 = 4463.75 -> 4464 (LC1 4363.75), 0.05 PASS
//   Shear Y        LC1         2 x 2886 x 5/6 - 1080.75 = 3729.25 -> 3729, 0.04497 -> 0.04 PASS
//   Punching       LC4 uplift  |-2456 - 5595.501| = 8051.5 -> 8052 (LC1 5948.5), 0.11 PASS
//   Pile punching  LC2 wind +  pile 1 (-3.5, 3.5): 3021.7 -> 3022, 0.083 -> 0.08 PASS
// Reduced EQ Loads: EQ long and EQ trans R = 2386 +- 428.571 (2814.571, 1957.429).
//   Pile max       EQ long     2815 / 1000 = 2.81 FAIL
//   Pile min       EQ long     no pile pulls: 0 / 500 = 0.00 PASS
//   Top X-X        EQ long     no uplift: 6631.875 -> 6632, 0.17 PASS
//   Top Y-Y        EQ long     5240, 0.13 PASS
//   Bot X-X        EQ long     2 x 2814.571 x 3 - 6631.875 = 10255.6 -> 10256, 0.26 PASS
//   Bot Y-Y        EQ trans    2 x 2814.571 x 2.5 - 5240 = 8832.9 -> 8833, 0.23 PASS
//   Shear X        EQ long     2 x 2814.571 - 1408.25 = 4220.9 -> 4221, 0.05 PASS
//   Shear Y        EQ trans    2 x 2814.571 x 5/6 - 1080.75 = 3610.2 -> 3610, 0.04 PASS
//   Punching       EQ long     9544 - 5595.501 = 3948.5 -> 3948, 0.05 PASS
//   Pile punching  EQ long     pile 1: 2815, 0.08 PASS
// Plastic Loads: Hinge R = 2261 +- 642.857 +- 642.857.
//   Pile max       Hinge       2261 + 1285.714 = 3546.7 -> 3547 / 1000 = 3.55 FAIL
//   Pile min       Hinge       2261 - 1285.714 = 975.3 > 0: 0 / 500 = 0.00 PASS
//   Top X-X        Hinge       no uplift: 6632, 0.17 PASS
//   Top Y-Y        Hinge       5240, 0.13 PASS
//   Bot X-X        Hinge       2 x 2903.857 x 3 - 6631.875 = 10791.3 -> 10791, 0.28 PASS
//   Bot Y-Y        Hinge       2 x 2903.857 x 2.5 - 5240 = 9279.3 -> 9279, 0.24 PASS
//   Shear X        Hinge       2 x 2903.857 - 1408.25 = 4399.5 -> 4399, 0.05 PASS
//   Shear Y        Hinge       2 x 2903.857 x 5/6 - 1080.75 = 3759.0 -> 3759, 0.04533 -> 0.05 PASS
//   Punching       Hinge       9044 - 5595.501 = 3448.5 -> 3448, 0.045003 -> 0.05 PASS
//   Pile punching  Hinge       pile 3 (3.5, 3.5): 3546.7 -> 3547, 0.097 -> 0.10 PASS
// Verdict: 4 CHECKS FAIL (the three pile max lines and the factored pile min).
TEST_F(ReportCommand, PrintsTheGoldenReportsOfTheDefaultExample)
{
    // 2025-12-13 00:00 UTC, the date of the golden report.
    ::setenv("SOURCE_DATE_EPOCH", "1765584000", 1);
    const std::string design = Quoted(Example("default-loads.json"));
    struct Case {
        const char* golden;
        std::string arguments;
    };
    const Case cases[] = {
        {"default-loads.txt", design},
        {"default-loads.json", "--json " + design},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string expected = Slurp(Golden(c.golden));
        ASSERT_FALSE(expected.empty()) << "cannot read " << Golden(c.golden);
        const Outcome r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        const std::string actual = WithVersionPlaceholder(r.out);
        EXPECT_TRUE(actual == expected) << FirstDifference(expected, actual);
    }
}

// examples/large.json, the pile lines by hand. Rows of 10 piles at x = +-0.75, +-2.25, ...,
// +-6.75 m and y = +-0.75, +-2.25, ..., +-12.75 m: 180 piles, Ixx = 20 (0.75^2 + ... + 12.75^2)
// = 20 x 545.0625 = 10901.25 m^2, Iyy = 36 (0.75^2 + ... + 6.75^2) = 36 x 92.8125 = 3341.25 m^2.
// Cap and soil: 28 x 16 x 3 x 24 + (448 - 7.5) x 1.0 x 19 = 32256 + 8369.5 = 40625.5 kN. A corner
// pile takes the extreme R = (P + 40625.5) / 180 +- |Mxx| 12.75 / Ixx +- |Myy| 6.75 / Iyy:
// - F6 (122500, -50000, -25000): 906.253 + 58.480 + 50.505 = 1015.24 kN, 0.41 of 2500 kN; the
//   next are F10 and F16 at 1009.68 kN.
// - EQ6 (92500, -120000, -60000): 739.586 + 140.351 + 121.212 = 1001.15 kN, 0.40; next 995.59.
// - P6 (102500, -180000, -90000): 795.142 + 210.526 + 181.818 = 1187.49 kN, 0.47; next 1181.93.
// The least reaction of any case is F1's 783.38, EQ1's 464.13 and P1's 388.91 kN: no pile pulls,
// so pile min is 0 of 800 kN in every case and the first case of each group governs.
TEST_F(ReportCommand, PrintsTheLargeExamplesPileLinesOfARigidCap)
{
    const auto corner = [](double pKn, double mxxKnM, double myyKnM) {
        return (pKn + 40625.5) / 180 + std::fabs(mxxKnM) * 12.75 / 10901.25 +
               std::fabs(myyKnM) * 6.75 / 3341.25;
    };
    struct Line {
        const char* group;
        const char* key;
        std::vector<std::string> tokens;
        double demandKn;
    };
    const std::vector<std::string> service = {"PASS", "service", "capacity"};
    const auto line = [&service](std::vector<std::string> tokens) {
        tokens.insert(tokens.end(), service.begin(), service.end());
        return tokens;
    };
    const Line lines[] = {
        {"Factored Loads", "pile-max",
         line({"Pile", "max", "F6", "1015", "kN", "2500", "kN", "0.41"}),
         corner(122500, -50000, -25000)},
        {"Factored Loads", "pile-min", line({"Pile", "min", "F1", "0", "kN", "800", "kN", "0.00"}),
         0.0},
        {"Reduced EQ Loads", "pile-max",
         line({"Pile", "max", "EQ6", "1001", "kN", "2500", "kN", "0.40"}),
         corner(92500, -120000, -60000)},
        {"Reduced EQ Loads", "pile-min",
         line({"Pile", "min", "EQ1", "0", "kN", "800", "kN", "0.00"}), 0.0},
        {"Plastic Loads", "pile-max",
         line({"Pile", "max", "P6", "1187", "kN", "2500", "kN", "0.47"}),
         corner(102500, -180000, -90000)},
        {"Plastic Loads", "pile-min", line({"Pile", "min", "P1", "0", "kN", "800", "kN", "0.00"}),
         0.0},
    };

    const std::string design = Quoted(Example("large.json"));
    const Outcome text = Run(design);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The summary's lines by group: from "Summary" to the verdict, each group under its name.
    std::vector<std::pair<std::string, std::vector<std::string>>> summary;
    const std::vector<std::string> report = LinesOf(text.out);
    auto at = std::find(report.begin(), report.end(), "Summary");
    ASSERT_NE(at, report.end()) << text.out;
    for (++at; at != report.end() && at->rfind("Verdict:", 0) != 0; ++at) {
        if (at->rfind("  ", 0) == 0 && !summary.empty()) {
            summary.back().second.push_back(*at);
        } else if (at->rfind("Check ", 0) != 0) {
            summary.emplace_back(*at, std::vector<std::string>{});
        }
    }
    const Outcome doc = Run("--json " + design);
    ASSERT_EQ(doc.exitCode, 0) << doc.err;
    const json parsed = json::parse(doc.out);

    for (const Line& expected : lines) {
        SCOPED_TRACE(std::string(expected.group) + " " + expected.key);
        const auto group = std::find_if(summary.begin(), summary.end(), [&expected](const auto& g) {
            return g.first == expected.group;
        });
        ASSERT_NE(group, summary.end()) << text.out;
        const auto found = std::find_if(
            group->second.begin(), group->second.end(), [&expected](const std::string& l) {
                const std::vector<std::string> tokens = Tokens(l);
                return tokens.size() > 2 && tokens[0] == expected.tokens[0] &&
                       tokens[1] == expected.tokens[1];
            });
        ASSERT_NE(found, group->second.end()) << text.out;
        EXPECT_EQ(Tokens(*found), expected.tokens) << *found;

        // The same line in the JSON document, to the last digit of the closed form.
        const auto g = std::find_if(
            parsed.at("groups").begin(), parsed.at("groups").end(),
            [&expected](const json& candidate) { return candidate.at("name") == expected.group; });
        ASSERT_NE(g, parsed.at("groups").end());
        const auto governing = std::find_if(
            g->at("governing").begin(), g->at("governing").end(),
            [&expected](const json& candidate) { return candidate.at("check") == expected.key; });
        ASSERT_NE(governing, g->at("governing").end());
        EXPECT_EQ(governing->at("case"), expected.tokens[2]);
        EXPECT_NEAR(governing->at("demand").get<double>(), expected.demandKn, 1e-9);
    }
}

} // namespace

namespace {

// The same design in the other system: --units converts it, and the JSON says which system
// its numbers are in. LC1 puts 2886 kN on each pile at (+-3500, +-3500) mm.
TEST_F(ReportCommand, UnitsOverridesTheSystemOfTheFile)
{
    const Outcome us = Run("--json --units us " + Quoted(Example("default-loads.json")));
    ASSERT_EQ(us.exitCode, 0) << us.err;
    const json doc = json::parse(us.out);
    EXPECT_EQ(doc.at("units"), "US");
    EXPECT_EQ(doc.at("unitNames").at("force"), "kip");
    EXPECT_EQ(doc.at("unitNames").at("moment"), "kip ft");
    for (const json& reaction : CaseNamed(doc, "LC1").at("reactions")) {
        EXPECT_NEAR(reaction.at("R").get<double>(), 2886.0 / 4.448222, 1e-9);
        EXPECT_NEAR(std::fabs(reaction.at("x").get<double>()), 3500.0 / 25.4, 1e-9);
    }

    // A US file reports in US units, and in SI when asked.
    const Outcome own = Run(Quoted(Example("us-four-pile.json")));
    ASSERT_EQ(own.exitCode, 0) << own.err;
    EXPECT_NE(own.out.find("Concrete strength f'c       4 ksi"), std::string::npos);
    EXPECT_NE(own.out.find("Pile Reactions (kip)"), std::string::npos);
    const Outcome si = Run("--units SI " + Quoted(Example("us-four-pile.json")));
    ASSERT_EQ(si.exitCode, 0) << si.err;
    EXPECT_NE(si.out.find("Concrete strength f'c       27.6 MPa"), std::string::npos);
    EXPECT_NE(si.out.find("Pile Reactions (kN)"), std::string::npos);
    // Only the project notes, as typed, still speak of kips.
    for (const char* us : {"(kip)", "kip ft", " ksi", "(in)", "(ft)"}) {
        EXPECT_EQ(si.out.find(us), std::string::npos) << us;
    }

    for (const char* bad : {"--units metric", "--units"}) {
        const Outcome refused = Run(std::string(bad) + " " + Quoted(Example("default-loads.json")));
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_NE(refused.err.find("--units needs si or us"), std::string::npos) << bad;
    }
}

} // namespace
