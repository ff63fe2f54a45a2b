// orvane-report: the design report without a window, for batch checks, scripts and review.
// The design goes through the same model and report view as in the window, on an in-memory
// form, so the text is exactly what the window shows; --json and --summary format the same
// results.

#include <array>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/designunits.h"
#include "document/document.h"
#include "pdfexport.h"
#include "views/jsonreport.h"
#include "views/outputview.h"

namespace {

constexpr int kOk = 0;
constexpr int kFailure = 1;
constexpr int kBadInput = 2;
constexpr int kChecksFail = 3;

const char* const kUsage =
    "usage: orvane-report [--json | --pdf OUT.pdf | --plan OUT.svg|OUT.png] [--units si|us]\n"
    "                     [--fail-on-ng] [DESIGN]\n"
    "       orvane-report --summary [--units si|us] [--fail-on-ng] DESIGN...\n"
    "\n"
    "Prints the design report of a pile cap.\n"
    "\n"
    "  DESIGN        a design file (JSON); '-' reads it from standard input;\n"
    "                without one, the report of the start-up default design\n"
    "  --json        print the results as one JSON document instead of the report\n"
    "  --pdf OUT.pdf write the report with the plan as a PDF, as the window exports it,\n"
    "                instead of printing it (no display is needed)\n"
    "  --plan OUT    write the annotated plan, with the reactions of the case that\n"
    "                governs the pile check, as SVG (OUT.svg) or PNG (any other name)\n"
    "  --summary     print one line per design: the file, the verdict and the\n"
    "                largest ratio with its check, load case and load group\n"
    "  --units si|us report in SI (mm, kN, kN m, MPa) or US customary units (in, ft,\n"
    "                kip, kip ft, ksi); without it, in the units of the design file\n"
    "  --fail-on-ng  exit with 3 when a design fails a check\n"
    "  --help        print this help\n"
    "  --version     print the version\n"
    "\n"
    "Exit codes: 0 the report was printed; 2 a design file or one of its inputs was\n"
    "refused, or a load case could not be computed because a number cell is empty or\n"
    "not a number (the reasons go to standard error; with --summary, a design that\n"
    "cannot be read has its line with the reason and the others are still printed);\n"
    "3 with --fail-on-ng, a design fails a check and nothing was refused; 1 any other\n"
    "failure.\n";

// What the command makes of the designs.
enum class TFormat {
    Text,    // the report, as the window shows it
    Json,    // JsonReport: every result, for scripts
    Summary, // one line per design
    Pdf,     // the report with the plan, as the window exports it
    Plan,    // the plan alone, as the window exports it
};

struct TOptions {
    TFormat format = TFormat::Text;
    bool failOnNg = false;
    std::string pdfPath;
    std::string planPath;
    std::vector<std::string> designs; // as given; empty: the start-up design
    std::optional<TUnitSystem> units; // --units; empty: each design's own system
};

TDesign DesignOf(const std::string& argument)
{
    if (argument == "-") {
        return ::ReadDesign(std::cin, "<stdin>");
    }
    return ReadDesignFile(argument);
}

// How a design is named in messages and summary lines.
std::string NameOf(const std::string& argument)
{
    return argument == "-" ? "<stdin>" : argument;
}

// How the report's title block names it: the file's own name, without its folder.
std::string FileNameOf(const std::string& argument)
{
    return argument == "-" ? "<stdin>" : std::filesystem::path(argument).filename().string();
}

// One design loaded into a model through an in-memory form, as the window loads a file. The
// text report is written only when asked for, as it is the one output the others do not need.
class TLoadedDesign {
public:
    // `fileName` is the title block's: the design file's name, "<stdin>", or empty for the
    // start-up design.
    TLoadedDesign(const TDesign& design, bool writeReport, const std::string& fileName)
        : model(&form)
    {
        if (writeReport) {
            report = std::make_unique<TOutputView>(&form, &model);
            if (!fileName.empty()) {
                report->SetContext({fileName, ""});
            }
            model.AddView(report.get());
        }
        model.LoadDesign(design);
    }

    // Every field the model refused, with what it accepts:
    // `pileCapWidth: "abc": Pile cap width (transverse): a number above 0 mm`.
    std::vector<std::string> Refusals() const
    {
        std::vector<std::string> refusals;
        for (const TFieldRule& rule : FieldRules()) {
            if (form.IsInvalid(rule.field)) {
                refusals.push_back(std::string(rule.key) + ": \"" + form.GetText(rule.field) +
                                   "\": " + form.GetHint(rule.field));
            }
        }
        // More load cases than a group holds: `loads.factored: 1200 load cases; ...`.
        const std::array<TLoadGroup, 3> groups = {model.GetLoadGroup(kLoadGrids[0]),
                                                  model.GetLoadGroup(kLoadGrids[1]),
                                                  model.GetLoadGroup(kLoadGrids[2])};
        if (const auto problem = LoadCaseLimitProblem(groups)) {
            refusals.push_back(*problem);
        }
        return refusals;
    }

    // Every number cell of a load case that cannot be read:
    // `loads.factored row 3 (LC7): Mxx "1,000": not a number`.
    std::vector<std::string> UnreadableCells() const
    {
        std::vector<std::string> cells;
        for (TGrid grid : kLoadGrids) {
            for (const TLoadRow& row : model.GetLoadGroup(grid)) {
                for (const TCellProblem& problem : row.problems) {
                    cells.push_back(LoadGroupKey(grid) + " row " + std::to_string(row.row) + " (" +
                                    row.loadCase.name + "): " + problem.DescribeAfterRow());
                }
            }
        }
        return cells;
    }

    int RowsNotComputed() const
    {
        int count = 0;
        for (TGrid grid : kLoadGrids) {
            for (const TLoadRow& row : model.GetLoadGroup(grid)) {
                count += row.Computable() ? 0 : 1;
            }
        }
        return count;
    }

    // A design that cannot be analysed at all (no valid pile row, say) has no check that
    // fails, and does not pass either.
    bool Passes() { return model.GetSummary().Pass() && Problem().empty(); }
    const std::string& Problem() { return model.GetResults().design->problem; }

    TMemoryForm form;
    TModel model;

private:
    std::unique_ptr<TOutputView> report;
};

std::string Fixed(double value, int decimals)
{
    char digits[400];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    return std::string(digits, error == std::errc() ? end : digits);
}

// "14 CHECKS FAIL; worst pile-max 2.886 in LC1 (Factored Loads)": the verdict and the summary
// line with the largest ratio over every group; a line whose case the pile group cannot carry
// counts as the worst.
std::string SummaryLine(TLoadedDesign& loaded)
{
    if (!loaded.Problem().empty()) {
        return "NOT DESIGNED; " + loaded.Problem();
    }
    const TSummary& summary = loaded.model.GetSummary();
    const TSummaryLine* worst = nullptr;
    const TGroupSummary* worstGroup = nullptr;
    for (const TGroupSummary& group : summary.groups) {
        for (const TSummaryLine& line : group.lines) {
            if (line.any && (worst == nullptr || line.ratio > worst->ratio ||
                             (worst->computed && !line.computed))) {
                worst = &line;
                worstGroup = &group;
            }
        }
    }
    std::string text = summary.Verdict();
    if (worst == nullptr) {
        text += "; no load cases";
    } else if (!worst->computed) {
        text += std::string("; worst ") + SummaryKey(worst->check) + " not computed in " +
                worst->caseName + " (" + worstGroup->name + "): " + worst->reason;
    } else {
        text += std::string("; worst ") + SummaryKey(worst->check) + " " + Fixed(worst->ratio, 3) +
                " in " + worst->caseName + " (" + worstGroup->name + ")";
    }
    if (const int rows = loaded.RowsNotComputed(); rows > 0) {
        text += "; " + std::to_string(rows) + (rows == 1 ? " load case" : " load cases") +
                " not computed";
    }
    return text;
}

// Reads the arguments; returns false with the message printed when they cannot be used.
bool ParseArguments(int argc, char** argv, TOptions& options, bool& answered)
{
    const auto refuse = [](const std::string& message) {
        std::cerr << "orvane-report: " << message << "\n"
                  << "usage: orvane-report [--json] [--units si|us] [--fail-on-ng] [DESIGN] "
                     "(see --help)\n";
        return false;
    };
    bool json = false;
    bool summary = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            answered = true;
            return true;
        }
        if (arg == "--version") {
            std::cout << "orvane-report " << ORVANE_VERSION << "\n";
            answered = true;
            return true;
        }
        if (arg == "--json") {
            json = true;
        } else if (arg == "--pdf") {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                return refuse("--pdf needs the path of the PDF to write");
            }
            options.pdfPath = argv[++i];
        } else if (arg == "--units") {
            const std::optional<TUnitSystem> system =
                i + 1 < argc ? ParseUnitSystem(argv[i + 1]) : std::nullopt;
            if (!system) {
                return refuse("--units needs si or us");
            }
            options.units = system;
            ++i;
        } else if (arg == "--plan") {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                return refuse("--plan needs the path of the SVG or PNG to write");
            }
            options.planPath = argv[++i];
        } else if (arg == "--summary") {
            summary = true;
        } else if (arg == "--fail-on-ng") {
            options.failOnNg = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return refuse("unknown option: " + arg);
        } else {
            options.designs.push_back(arg);
        }
    }
    if (json && summary) {
        return refuse("--json and --summary cannot be combined");
    }
    if (!options.pdfPath.empty() && (json || summary)) {
        return refuse("--pdf cannot be combined with --json or --summary");
    }
    if (!options.planPath.empty() && (json || summary || !options.pdfPath.empty())) {
        return refuse("--plan cannot be combined with --json, --summary or --pdf");
    }
    if (!summary && options.designs.size() > 1) {
        return refuse("more than one design: " + options.designs[1]);
    }
    options.format = json                        ? TFormat::Json
                     : summary                   ? TFormat::Summary
                     : !options.pdfPath.empty()  ? TFormat::Pdf
                     : !options.planPath.empty() ? TFormat::Plan
                                                 : TFormat::Text;
    return true;
}

// The design in the system --units asks for, converted so that it is the same pile cap.
TDesign InUnitsAsked(TDesign design, const TOptions& options)
{
    return options.units ? ConvertDesign(std::move(design), *options.units) : design;
}

bool Flushed()
{
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "orvane-report: cannot write the report to standard output\n";
        return false;
    }
    return true;
}

// The report or the JSON of one design.
int Print(const TOptions& options)
{
    const TDesign design = InUnitsAsked(
        options.designs.empty() ? DefaultDesign() : DesignOf(options.designs.front()), options);
    TLoadedDesign loaded(design, options.format == TFormat::Text || options.format == TFormat::Pdf,
                         options.designs.empty() ? "" : FileNameOf(options.designs.front()));

    const std::vector<std::string> refusals = loaded.Refusals();
    for (const std::string& refusal : refusals) {
        std::cerr << "orvane-report: " << refusal << "\n";
    }
    if (!refusals.empty()) {
        return kBadInput;
    }

    if (options.format == TFormat::Json) {
        std::cout << JsonReport(loaded.model);
    } else if (options.format == TFormat::Pdf) {
        const std::string name =
            options.designs.empty() ? "Untitled" : FileNameOf(options.designs.front());
        const std::string failure =
            WritePdfReport(loaded.form, loaded.model, name, options.pdfPath);
        if (!failure.empty()) {
            std::cerr << "orvane-report: " << options.pdfPath << ": cannot write: " << failure
                      << "\n";
            return kFailure;
        }
    } else if (options.format == TFormat::Plan) {
        const std::string failure = WritePlan(loaded.model, options.planPath);
        if (!failure.empty()) {
            std::cerr << "orvane-report: " << options.planPath << ": cannot write: " << failure
                      << "\n";
            return kFailure;
        }
    } else {
        for (const TMemoryForm::ReportLine& line : loaded.form.GetReport()) {
            std::cout << line.text << '\n';
        }
    }
    if (!Flushed()) {
        return kFailure;
    }

    // A load case with a number cell that cannot be read is in the report as not computed;
    // each such cell is named here, so that a script cannot take the report for a whole one.
    const std::vector<std::string> cells = loaded.UnreadableCells();
    for (const std::string& cell : cells) {
        std::cerr << "orvane-report: " << cell << "\n";
    }
    if (!cells.empty()) {
        return kBadInput;
    }
    return options.failOnNg && !loaded.Passes() ? kChecksFail : kOk;
}

// One line per design. A design that cannot be read or is refused gets its line with the
// reason and does not stop the others.
int Summarise(const TOptions& options)
{
    const std::vector<std::string> designs =
        options.designs.empty() ? std::vector<std::string>{""} : options.designs;
    bool refused = false;
    bool failing = false;
    for (const std::string& argument : designs) {
        const std::string name = argument.empty() ? "<start-up design>" : NameOf(argument);
        TDesign design;
        try {
            design = InUnitsAsked(argument.empty() ? DefaultDesign() : DesignOf(argument), options);
        } catch (const TDesignFileError& error) {
            std::cout << name << ": NOT READ; " << error.what() << '\n';
            refused = true;
            continue;
        }
        TLoadedDesign loaded(design, false, "");
        const std::vector<std::string> refusals = loaded.Refusals();
        if (!refusals.empty()) {
            std::string line = name + ": REFUSED";
            for (const std::string& refusal : refusals) {
                line += "; " + refusal;
            }
            std::cout << line << '\n';
            refused = true;
            continue;
        }
        std::cout << name << ": " << SummaryLine(loaded) << '\n';
        failing = failing || !loaded.Passes();
        for (const std::string& cell : loaded.UnreadableCells()) {
            std::cerr << "orvane-report: " << name << ": " << cell << "\n";
            refused = true;
        }
    }
    if (!Flushed()) {
        return kFailure;
    }
    if (refused) {
        return kBadInput;
    }
    return options.failOnNg && failing ? kChecksFail : kOk;
}

int Run(int argc, char** argv)
{
    TOptions options;
    bool answered = false;
    if (!ParseArguments(argc, argv, options, answered)) {
        return kBadInput;
    }
    if (answered) {
        return kOk;
    }
    return options.format == TFormat::Summary ? Summarise(options) : Print(options);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const TDesignFileError& error) {
        std::cerr << "orvane-report: " << error.what() << "\n";
        return kBadInput;
    } catch (const std::exception& error) {
        std::cerr << "orvane-report: " << error.what() << "\n";
        return kFailure;
    }
}
