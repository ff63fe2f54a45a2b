#include "document/summary.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "document/grids.h"
#include "document/loadcases.h"
#include "units/unitclasses.h"

namespace {

struct TCheckName {
    const char* key;
    const char* label;
};

constexpr TCheckName kNames[kSummaryCheckCount] = {
    {"pile-max", "Pile max"},      {"pile-min", "Pile min"},
    {"flexure-top-xx", "Top X-X"}, {"flexure-top-yy", "Top Y-Y"},
    {"flexure-bot-xx", "Bot X-X"}, {"flexure-bot-yy", "Bot Y-Y"},
    {"shear-x", "Shear X"},        {"shear-y", "Shear Y"},
    {"punching", "Punching"},      {"pile-punching", "Pile punching"},
};

// The check of a case behind each summary line but the two pile lines.
TCheck CheckOf(TSummaryCheck check)
{
    return static_cast<TCheck>(static_cast<int>(check) - 2);
}

std::string NumberList(const std::vector<int>& numbers)
{
    std::string text;
    for (const int n : numbers) {
        text += (text.empty() ? "" : ", ") + std::to_string(n);
    }
    return text;
}

std::vector<std::string> PileWarnings(const TCapDesign& design, const TOutputUnits& units)
{
    std::vector<std::string> warnings;
    if (!design.pilesOutsideCap.empty()) {
        warnings.push_back("Warning: pile centres outside the cap: piles " +
                           NumberList(design.pilesOutsideCap));
    }
    if (!design.pilesNearEdge.empty()) {
        warnings.push_back("Warning: pile centres nearer to a cap edge than the edge distance " +
                           FormatLength(design.edgeDistanceM, units, 3) + ": piles " +
                           NumberList(design.pilesNearEdge));
    }
    if (!design.pilesTooClose.empty()) {
        std::string pairs;
        for (const auto& [first, second] : design.pilesTooClose) {
            pairs += (pairs.empty() ? "(" : ", (") + std::to_string(first) + ", " +
                     std::to_string(second) + ")";
        }
        warnings.push_back("Warning: pile centres closer than the pile diameter " +
                           FormatLength(design.pileDiameterM, units, 3) + ": piles " + pairs);
    }
    return warnings;
}

// Takes a case's entry for a line: the largest ratio governs, a failing case counts.
void Consider(TSummaryLine& line, const std::string& caseName, double demand, double strength,
              double ratio, TStatus status)
{
    if (status == TStatus::Ng) {
        ++line.failingCases;
        line.status = TStatus::Ng;
    }
    if (!line.any || ratio > line.ratio) {
        line.any = true;
        line.caseName = caseName;
        line.computed = true;
        line.reason.clear();
        line.demand = demand;
        line.strength = strength;
        line.ratio = ratio;
    }
}

// A case the pile group cannot carry fails every line that needs it, and governs it.
void Refuse(TSummaryLine& line, const std::string& caseName, const std::string& reason)
{
    ++line.failingCases;
    line.status = TStatus::Ng;
    if (!line.any || line.computed) {
        line.any = true;
        line.caseName = caseName;
        line.computed = false;
        line.reason = reason;
        line.demand = 0.0;
        line.strength = 0.0;
        line.ratio = std::numeric_limits<double>::infinity();
    }
}

} // namespace

const char* SummaryKey(TSummaryCheck check)
{
    return kNames[static_cast<std::size_t>(check)].key;
}

const char* SummaryLabel(TSummaryCheck check)
{
    return kNames[static_cast<std::size_t>(check)].label;
}

std::string TSummary::Verdict() const
{
    if (!problem.empty()) {
        return "NOT DESIGNED";
    }
    std::string verdict;
    if (failing > 0) {
        verdict = std::to_string(failing) + " CHECKS FAIL";
    } else if (notComputed == 0) {
        verdict = "ALL CHECKS PASS";
    }
    if (notComputed > 0) {
        verdict += (verdict.empty() ? "" : "; ") + std::to_string(notComputed) +
                   (notComputed == 1 ? " LOAD ROW NOT COMPUTED" : " LOAD ROWS NOT COMPUTED");
    }
    return verdict;
}

TSummary Summarise(const TDesignResults& results, const TOutputUnits& units)
{
    TSummary summary;
    const TCapDesign& design = *results.design;
    summary.warnings = PileWarnings(design, units);
    summary.problem = design.problem;

    for (std::size_t g = 0; g < summary.groups.size(); ++g) {
        const TGrid grid = kLoadGrids[g];
        TGroupSummary& group = summary.groups[g];
        group.name = RuleOf(grid).title;
        for (std::size_t c = 0; c < kSummaryCheckCount; ++c) {
            group.lines[c].check = static_cast<TSummaryCheck>(c);
            group.lines[c].moment = c >= 2 && c < 6;
        }
        for (const TCaseResult& caseResult : results.groups[g]) {
            const TLoadRow& row = caseResult.input;
            if (!caseResult.result) {
                if (!row.problems.empty()) {
                    ++summary.notComputed;
                    summary.warnings.push_back(
                        "Warning: " + LoadGroupKey(grid) + " row " + std::to_string(row.row) +
                        " (" + row.loadCase.name +
                        ") not computed: " + row.problems.front().Describe());
                }
                continue;
            }
            const TLoadCaseResult& r = *caseResult.result;
            const std::string& name = r.loadCase.name;
            TSummaryLine& max = group.lines[static_cast<std::size_t>(TSummaryCheck::PileMax)];
            TSummaryLine& min = group.lines[static_cast<std::size_t>(TSummaryCheck::PileMin)];
            if (!r.reactionsComputed) {
                Refuse(max, name, r.reactionsError);
                Refuse(min, name, r.reactionsError);
            } else {
                // The service capacities, tension typed positive, in every group.
                for (const auto& [line, pile] :
                     {std::pair{&max, &r.compression}, std::pair{&min, &r.uplift}}) {
                    Consider(*line, name, pile->demandKn, pile->capacityKn, pile->ratio,
                             pile->status);
                }
                max.article = min.article = "service capacity";
            }
            for (std::size_t c = 2; c < kSummaryCheckCount; ++c) {
                TSummaryLine& line = group.lines[c];
                const TCheckResult& check = r.Check(CheckOf(static_cast<TSummaryCheck>(c)));
                if (!check.computed) {
                    Refuse(line, name, check.reason);
                    continue;
                }
                const TSummaryCheck which = static_cast<TSummaryCheck>(c);
                // No pile in compression can punch: nothing to weigh.
                if (which == TSummaryCheck::PilePunching && check.pile == 0) {
                    if (!line.any) {
                        line.any = true;
                        line.caseName = name;
                        line.article = check.article;
                    }
                    continue;
                }
                const bool governs = !line.any || check.ratio > line.ratio;
                Consider(line, name, std::fabs(check.demand), check.strength, check.ratio,
                         check.status);
                if (governs) {
                    line.article = check.article;
                    line.rule = check.rule;
                    line.steelM2 = check.steelM2;
                    line.pile = check.pile;
                }
            }
        }
        for (const TSummaryLine& line : group.lines) {
            summary.failing += line.status == TStatus::Ng ? 1 : 0;
        }
    }
    return summary;
}

TAsBuiltComparison CompareAsBuilt(const TSummary& design, const TSummary& built)
{
    TAsBuiltComparison comparison;
    comparison.builtVerdict = built.Verdict();
    for (std::size_t g = 0; g < comparison.groups.size(); ++g) {
        for (std::size_t c = 0; c < kSummaryCheckCount; ++c) {
            const TSummaryLine& d = design.groups[g].lines[c];
            const TSummaryLine& b = built.groups[g].lines[c];
            TAsBuiltLine& line = comparison.groups[g][c];
            line.check = static_cast<TSummaryCheck>(c);
            line.any = d.any || b.any;
            line.caseName = b.caseName;
            line.designRatio = d.ratio;
            line.builtRatio = b.ratio;
            line.designStatus = d.status;
            line.builtStatus = b.status;
            comparison.failsAsBuilt += line.FailsAsBuilt() ? 1 : 0;
        }
    }
    return comparison;
}
