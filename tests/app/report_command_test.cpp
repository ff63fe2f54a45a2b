#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
    EXPECT_EQ(lines[1], "Footing Data");
    EXPECT_EQ(lines[6], "Effective Depth +V=2350.0000 mm");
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
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "LC1           5000            0             0             2886          "
                        "2886          NG      "),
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

TEST_F(ReportCommand, ReadsTheDesignFromStandardInputWithADash)
{
    const std::string path = Example("default-loads.json");
    const Outcome fromFile = Run(Quoted(path));
    const Outcome fromStdin = Run("-", Slurp(path));

    EXPECT_EQ(fromStdin.exitCode, 0);
    EXPECT_EQ(fromStdin.err, "");
    EXPECT_FALSE(fromStdin.out.empty());
    EXPECT_EQ(fromStdin.out, fromFile.out);
}

TEST_F(ReportCommand, AnswersHelpAndVersionOnStandardOutput)
{
    const Outcome help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: orvane-report", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    const Outcome version = Run("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.err, "");
    const std::string prefix = "orvane-report ";
    ASSERT_EQ(version.out.rfind(prefix, 0), 0u) << version.out;
    const std::string number = version.out.substr(prefix.size());
    EXPECT_FALSE(number.empty() || number == "\n");
    EXPECT_EQ(number.find_first_not_of("0123456789.\n"), std::string::npos) << version.out;
    EXPECT_EQ(number.back(), '\n');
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
    EXPECT_EQ(r.err, "orvane-report: concreteStrength: \"-5\": Concrete Strength Not Valid\n"
                     "orvane-report: pileCapWidth: \"abc\": Width Not Valid\n"
                     "orvane-report: pileCapDepth: \"0\": Depth Not Valid\n");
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
