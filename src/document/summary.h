#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "document/inputunits.h"
#include "engineering/analysis.h"

struct TDesignResults;

// The lines of a summary, one per check, in the report's order.
enum class TSummaryCheck {
    PileMax, // the largest reaction against the service compression capacity
    PileMin, // the largest uplift against the service tension capacity
    FlexureTopXX,
    FlexureTopYY,
    FlexureBotXX,
    FlexureBotYY,
    ShearX,
    ShearY,
    Punching,
    PilePunching,
};
constexpr std::size_t kSummaryCheckCount = 10;

// "pile-max", "flexure-bot-xx", ... : the names scripts read.
const char* SummaryKey(TSummaryCheck check);
// "Pile max", "Bot X-X", ... : the names the report prints.
const char* SummaryLabel(TSummaryCheck check);

// One check of one load group: the case that governs it (the largest ratio) and what it asks.
struct TSummaryLine {
    TSummaryCheck check = TSummaryCheck::PileMax;
    bool any = false;      // some case of the group reached this check
    std::string caseName;  // the governing case
    bool computed = true;  // false: the governing case could not be carried; `reason` says why
    double demand = 0.0;   // kN, or kN m for flexure; magnitudes
    double strength = 0.0; // what the demand is measured against, same unit
    double ratio = 0.0;    // demand / strength; > 1 fails
    bool moment = false;   // demand and strength in kN m
    TStatus status = TStatus::Ok; // Ng when any case of the group fails the check
    int failingCases = 0;
    std::string_view article;
    TRule rule = TRule::Strength; // flexure: what fixed the governing case's steel
    double steelM2 = 0.0;         // flexure: the governing case's steel
    int pile = 0;                 // pile punching: the governing pile
    std::string reason;
};

struct TGroupSummary {
    std::string name; // as titled in the report
    std::array<TSummaryLine, kSummaryCheckCount> lines;
};

// The answer of a design first: every check of every group, how many fail, and what a reader
// must know besides (pile positions, load rows not computed). Warning texts give numbers in the
// output units.
struct TSummary {
    std::array<TGroupSummary, 3> groups;
    int failing = 0;     // summary lines that fail
    int notComputed = 0; // load rows left out for an empty or unreadable number cell
    std::string problem; // why the design could not be designed at all, or empty
    std::vector<std::string> warnings;

    // A design passes only when every check passes and every load row was computed: a row
    // left out is never passed over in silence.
    bool Pass() const { return failing == 0 && notComputed == 0 && problem.empty(); }
    // "ALL CHECKS PASS", or "n CHECKS FAIL" with the number of failing lines; rows not computed
    // are added: "n CHECKS FAIL; m LOAD ROWS NOT COMPUTED"; a design that cannot be designed
    // reads "NOT DESIGNED".
    std::string Verdict() const;
};

TSummary Summarise(const TDesignResults& results, const TOutputUnits& units);

// One check of one load group as designed and as built.
struct TAsBuiltLine {
    TSummaryCheck check = TSummaryCheck::PileMax;
    bool any = false;
    std::string caseName; // the case that governs as built
    double designRatio = 0.0;
    double builtRatio = 0.0;
    TStatus designStatus = TStatus::Ok;
    TStatus builtStatus = TStatus::Ok;
    // Passes as designed, fails as built: what the survey must bring to the engineer's eye.
    bool FailsAsBuilt() const { return designStatus == TStatus::Ok && builtStatus == TStatus::Ng; }
};

// The design beside the piles as driven: every summary line of both, and how many checks
// pass as designed but fail as built.
struct TAsBuiltComparison {
    std::array<std::array<TAsBuiltLine, kSummaryCheckCount>, 3> groups;
    int failsAsBuilt = 0;
    std::string builtVerdict; // the verdict of the piles as built
};

TAsBuiltComparison CompareAsBuilt(const TSummary& design, const TSummary& built);
