#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/form.h"
#include "document/inputunits.h"
#include "engineering/analysis.h"

// A number cell of a load case that cannot be used: empty, or a text that is not a number.
struct TCellProblem {
    int column = 0;
    std::string heading; // the column's heading word: "Axial", "Mxx", "Myy"
    std::string text;    // as typed; empty for an empty cell
    bool empty = false;

    // `Mxx "1,000" is not a number` or `Mxx is empty`.
    std::string Describe() const;
    // `Mxx "1,000": not a number` or `Mxx is empty`, for a line that names the row first.
    std::string DescribeAfterRow() const;
};

// One row of a load group as committed. Every row that is not wholly blank is a load case; a
// blank name reads as "Row r". A case with a problem cell is kept but not computed.
struct TLoadRow {
    int row = 0; // the grid row, 1 for the first case
    TLoadCase loadCase;
    std::vector<TCellProblem> problems; // in column order

    bool Computable() const { return problems.empty(); }
};

using TLoadGroup = std::vector<TLoadRow>;

// The rows of a load grid, read with the user's decimal separator; numbers typed in the force
// and moment units of `units` (kN and kN m, or kip and kip ft) come back in the core's kN and
// kN m.
TLoadGroup ReadLoadGroup(const TForm& form, TGrid grid, char decimalSeparator,
                         const TInputUnits& units = TInputUnits());

// The hint of a grid cell whose text cannot be used, or nothing: a pile count that is not a whole
// number from 2 to the most a row may hold, a spacing, offset or load that is not a number. An
// empty cell has no hint. Column 0 of a load grid is a name and always acceptable. In the pile
// coordinates x, y, dx and dy must read as numbers; "No." is written by the model.
std::optional<std::string> CellHint(TGrid grid, int column, const std::string& text,
                                    char decimalSeparator);

// The design file's name of a grid's rows: "loads.factored", "loads.reducedEQ", "loads.plastic",
// "pileLayout".
std::string LoadGroupKey(TGrid grid);

// One load case of the committed design and what came of it.
struct TCaseResult {
    TLoadRow input;
    std::optional<TLoadCaseResult> result; // absent when the row is not computable
};

// Everything the views show of one committed design: the design read once and every case of
// the three load groups (factored, reduced EQ, plastic). When `design->problem` is set no case
// is analysed.
struct TDesignResults {
    std::shared_ptr<const TCapDesign> design;
    std::array<std::vector<TCaseResult>, 3> groups;
};

// The most load cases a group may hold. Analysis and report grow with cases times piles; at
// this many in each group on the largest pile group (kMaxPiles) the report still takes well
// under two seconds, and the window stays responsive on every commit.
constexpr int kMaxLoadCases = 1000;

// Why the groups cannot be analysed: `loads.factored: 1200 load cases; a group holds at most
// 1000 (...)`, naming the first group past kMaxLoadCases; nothing when every group is within.
std::optional<std::string> LoadCaseLimitProblem(const std::array<TLoadGroup, 3>& loadGroups);

// Analyses every computable case of the groups against the cap. With more than kMaxLoadCases
// in a group nothing is analysed: the design's problem names the limit and no case is listed.
TDesignResults AnalyseDesign(const TPileFoundation& cap,
                             const std::array<TLoadGroup, 3>& loadGroups);
// The same on the piles as built: each of the cap's piles moved by its offset (metres).
TDesignResults AnalyseAsBuilt(const TPileFoundation& cap,
                              const std::array<TLoadGroup, 3>& loadGroups,
                              const std::vector<datatype::GPoint<double>>& offsetsM);
