// orvane-report: the design report without a window, for batch checks, scripts and review.
// The design goes through the same model and report view as in the window, on an in-memory
// form, so the text is exactly what the window shows.

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "document/document.h"
#include "views/outputview.h"

namespace {

constexpr int kOk = 0;
constexpr int kFailure = 1;
constexpr int kBadInput = 2;

const char* const kUsage =
    "usage: orvane-report [DESIGN]\n"
    "\n"
    "Prints the design report of a pile cap.\n"
    "\n"
    "  DESIGN     a design file (JSON); '-' reads it from standard input;\n"
    "             without one, the report of the start-up default design\n"
    "  --help     print this help\n"
    "  --version  print the version\n"
    "\n"
    "Exit codes: 0 the report was printed; 2 the design file or one of its inputs was\n"
    "refused, or a load case could not be computed because a number cell is empty or\n"
    "not a number (the reasons go to standard error); 1 any other failure.\n";

TDesign DesignOf(const std::string& argument)
{
    if (argument == "-") {
        return ::ReadDesign(std::cin, "<stdin>");
    }
    return ReadDesignFile(argument);
}

int Run(int argc, char** argv)
{
    std::string argument;
    bool haveDesign = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return kOk;
        }
        if (arg == "--version") {
            std::cout << "orvane-report " << ORVANE_VERSION << "\n";
            return kOk;
        }
        const bool option = arg.size() > 1 && arg[0] == '-';
        if (option || haveDesign) {
            std::cerr << "orvane-report: "
                      << (option ? "unknown option: " : "more than one design: ") << arg << "\n"
                      << "usage: orvane-report [DESIGN] (see --help)\n";
            return kBadInput;
        }
        argument = arg;
        haveDesign = true;
    }

    const TDesign design = haveDesign ? DesignOf(argument) : DefaultDesign();

    TMemoryForm form;
    TModel model(&form);
    TOutputView report(&form, &model);
    model.AddView(&report);
    model.LoadDesign(design);

    bool refused = false;
    for (const TFieldRule& rule : FieldRules()) {
        if (form.IsInvalid(rule.field)) {
            std::cerr << "orvane-report: " << rule.key << ": \"" << form.GetText(rule.field)
                      << "\": " << form.GetHint(rule.field) << "\n";
            refused = true;
        }
    }
    if (refused) {
        return kBadInput;
    }

    for (const TMemoryForm::ReportLine& line : form.GetReport()) {
        std::cout << line.text << '\n';
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "orvane-report: cannot write the report to standard output\n";
        return kFailure;
    }

    // A load case with a number cell that cannot be read is in the report as not computed;
    // each such cell is named here, so that a script cannot take the report for a whole one.
    for (TGrid grid : kLoadGrids) {
        for (const TLoadRow& row : model.GetLoadGroup(grid)) {
            for (const TCellProblem& problem : row.problems) {
                std::cerr << "orvane-report: " << LoadGroupKey(grid) << " row " << row.row << " ("
                          << row.loadCase.name << "): " << problem.DescribeAfterRow() << "\n";
                refused = true;
            }
        }
    }
    return refused ? kBadInput : kOk;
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
