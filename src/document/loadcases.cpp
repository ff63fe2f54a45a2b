#include "document/loadcases.h"

#include "datatype/parse.h"
#include "document/grids.h"
#include "engineering/pilelayout.h"
#include "units/unitclasses.h"

namespace {

constexpr int kLoadColumns = 4;
static_assert(RuleOf(TGrid::FactoredLoads).columnCount == kLoadColumns);

bool Blank(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

std::string TCellProblem::Describe() const
{
    return empty ? heading + " is empty" : heading + " \"" + text + "\" is not a number";
}

std::string TCellProblem::DescribeAfterRow() const
{
    return empty ? heading + " is empty" : heading + " \"" + text + "\": not a number";
}

std::string LoadGroupKey(TGrid grid)
{
    const std::string key = RuleOf(grid).key;
    return grid == TGrid::PileLayout ? key : "loads." + key;
}

TLoadGroup ReadLoadGroup(const TForm& form, TGrid grid, char decimalSeparator,
                         const TInputUnits& units)
{
    const double knPerForce = units::ValueIn(1.0 * units.force, units::kN());
    const double knMPerMoment = units::ValueIn(1.0 * units.moment, units::kN_m());
    const double scales[] = {knPerForce, knMPerMoment, knMPerMoment};
    TLoadGroup group;
    const int rows = form.GetRowCount(grid);
    for (int row = 1; row < rows; ++row) {
        std::array<std::string, kLoadColumns> cells;
        bool blank = true;
        for (int column = 0; column < kLoadColumns; ++column) {
            cells[column] = form.GetCell(grid, column, row);
            blank = blank && Blank(cells[column]);
        }
        if (blank) {
            continue;
        }
        TLoadRow loadRow;
        loadRow.row = row;
        loadRow.loadCase.name = Trimmed(cells[0]);
        if (loadRow.loadCase.name.empty()) {
            loadRow.loadCase.name = "Row " + std::to_string(row);
        }
        double* const numbers[] = {&loadRow.loadCase.axialKn, &loadRow.loadCase.mxxKnM,
                                   &loadRow.loadCase.myyKnM};
        for (int column = 1; column < kLoadColumns; ++column) {
            const std::string& text = cells[column];
            const std::optional<double> value = datatype::ParseDouble(text, decimalSeparator);
            if (value) {
                *numbers[column - 1] = *value * scales[column - 1];
            } else {
                loadRow.problems.push_back(
                    {column, RuleOf(grid).columns[column].word, text, Blank(text)});
            }
        }
        group.push_back(std::move(loadRow));
    }
    return group;
}

namespace {

// A spacing, offset or coordinate: a number within kLargestPlanDistance of zero.
std::optional<std::string> PlanDistanceHint(TGrid grid, int column, const std::string& text,
                                            char decimalSeparator)
{
    const std::string word = RuleOf(grid).columns[column].word;
    if (!datatype::ParseDouble(text, decimalSeparator)) {
        return word + ": not a number";
    }
    if (!ReadPlanDistance(text, decimalSeparator)) {
        return word + ": beyond 10^9, no pile cap";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> CellHint(TGrid grid, int column, const std::string& text,
                                    char decimalSeparator)
{
    if (text.empty() || column < 0 || column >= RuleOf(grid).columnCount) {
        return std::nullopt;
    }
    if (grid == TGrid::PileLayout) {
        if (column == 0) {
            const std::optional<long> count = datatype::ParseInteger(text);
            if (!count || *count < 2 || *count > kMaxPilesPerRow) {
                return std::string(RuleOf(grid).columns[0].word) + ": a whole number from 2 to " +
                       std::to_string(kMaxPilesPerRow);
            }
            return std::nullopt;
        }
        return PlanDistanceHint(grid, column, text, decimalSeparator);
    }
    // The coordinates' "No." is the model's count of the piles, never the user's input.
    if (grid == TGrid::PileCoordinates && column == 0) {
        return std::nullopt;
    }
    if (grid == TGrid::PileCoordinates) {
        return PlanDistanceHint(grid, column, text, decimalSeparator);
    }
    if (column > 0 && !datatype::ParseDouble(text, decimalSeparator)) {
        return std::string(RuleOf(grid).columns[column].word) + ": not a number";
    }
    return std::nullopt;
}

std::optional<std::string> LoadCaseLimitProblem(const std::array<TLoadGroup, 3>& loadGroups)
{
    for (std::size_t g = 0; g < loadGroups.size(); ++g) {
        const std::size_t cases = loadGroups[g].size();
        if (cases > static_cast<std::size_t>(kMaxLoadCases)) {
            return LoadGroupKey(kLoadGrids[g]) + ": " + std::to_string(cases) +
                   " load cases; a group holds at most " + std::to_string(kMaxLoadCases) +
                   " (split the design, or delete rows)";
        }
    }
    return std::nullopt;
}

namespace {

TDesignResults AnalyseGroups(std::shared_ptr<const TCapDesign> design,
                             const std::array<TLoadGroup, 3>& loadGroups);

// A design with too many load cases is not analysed: its results name the limit and hold no
// case, so that neither the report nor the summary goes through them one by one.
std::optional<TDesignResults> RefusedForTooManyCases(std::shared_ptr<TCapDesign> design,
                                                     const std::array<TLoadGroup, 3>& loadGroups)
{
    const std::optional<std::string> problem = LoadCaseLimitProblem(loadGroups);
    if (!problem) {
        return std::nullopt;
    }
    design->problem = *problem;
    TDesignResults results;
    results.design = std::move(design);
    return results;
}

} // namespace

TDesignResults AnalyseDesign(const TPileFoundation& cap,
                             const std::array<TLoadGroup, 3>& loadGroups)
{
    auto design = std::make_shared<TCapDesign>(cap);
    if (auto refused = RefusedForTooManyCases(design, loadGroups)) {
        return *refused;
    }
    return AnalyseGroups(std::move(design), loadGroups);
}

TDesignResults AnalyseAsBuilt(const TPileFoundation& cap,
                              const std::array<TLoadGroup, 3>& loadGroups,
                              const std::vector<datatype::GPoint<double>>& offsetsM)
{
    std::vector<datatype::GPoint<double>> built = cap.GetPilesIn(units::m());
    for (std::size_t i = 0; i < built.size() && i < offsetsM.size(); ++i) {
        built[i].x += offsetsM[i].x;
        built[i].y += offsetsM[i].y;
    }
    auto design = std::make_shared<TCapDesign>(cap, built);
    if (auto refused = RefusedForTooManyCases(design, loadGroups)) {
        return *refused;
    }
    return AnalyseGroups(std::move(design), loadGroups);
}

namespace {

TDesignResults AnalyseGroups(std::shared_ptr<const TCapDesign> design,
                             const std::array<TLoadGroup, 3>& loadGroups)
{
    TDesignResults results;
    results.design = std::move(design);
    const bool analyse = results.design->problem.empty();
    for (std::size_t g = 0; g < loadGroups.size(); ++g) {
        std::vector<TCaseResult>& cases = results.groups[g];
        cases.reserve(loadGroups[g].size());
        for (const TLoadRow& row : loadGroups[g]) {
            TCaseResult c;
            c.input = row;
            if (analyse && row.Computable()) {
                c.result = Analyse(*results.design, row.loadCase);
            }
            cases.push_back(std::move(c));
        }
    }
    return results;
}

} // namespace
