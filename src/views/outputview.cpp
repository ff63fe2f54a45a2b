#include "views/outputview.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include "document/grids.h"
#include "document/loadcases.h"
#include "document/summary.h"
#include "units/unitclasses.h"

namespace {

const std::string kSeparator(94, '-');
constexpr int kNameWidth = 14;

// A report line of cells, each left-justified and padded to its width; numbers are written
// whole (rounded to nearest, as printf's "%.0f" does).
class Row {
public:
    Row& Cell(std::string_view text, int width)
    {
        out += text;
        Pad(text.size(), width);
        return *this;
    }
    Row& Cell(double number, int width, int decimals = 0)
    {
        char digits[400];
        std::string_view text(digits, FixedText(number, decimals, digits, sizeof digits));
        // A value that rounds to zero is written 0, whatever its sign.
        if (text.size() > 1 && text.front() == '-' &&
            text.find_first_not_of("0.", 1) == std::string_view::npos) {
            text.remove_prefix(1);
        }
        return Cell(text, width);
    }
    std::string Text() { return std::move(out); }

private:
    std::string out;

    void Pad(std::size_t written, int width)
    {
        if (written < static_cast<std::size_t>(width)) {
            out.append(static_cast<std::size_t>(width) - written, ' ');
        }
    }
};

// The line of a case that is not computed, or whose pile group cannot carry it; empty when the
// table's checks were computed.
std::string CaseProblem(const TCaseResult& c, std::initializer_list<TCheck> checks)
{
    if (!c.result) {
        return "not computed: " + c.input.problems.front().Describe();
    }
    for (TCheck check : checks) {
        const TCheckResult& r = c.result->Check(check);
        if (!r.computed) {
            return r.reason;
        }
    }
    return {};
}

std::string ProblemLine(const TCaseResult& c, const std::string& problem)
{
    return Row().Cell(c.input.loadCase.name, kNameWidth).Cell(problem, 0).Text();
}

constexpr int kLabelWidth = 12;

std::string Fixed(double value, int decimals)
{
    char digits[400];
    return std::string(digits, FixedText(value, decimals, digits, sizeof digits));
}

// A ratio to two decimals. One above 1 fails, and is rounded up, so that a failure never
// reads 1.00.
// A ratio that is not a finite number (a demand on a capacity of zero, or a case the piles
// cannot carry) is never printed as inf or nan: "n/a", with the capacity or the reason beside it.
std::string RatioText(double ratio)
{
    if (!std::isfinite(ratio)) {
        return "n/a";
    }
    if (ratio > 1.0 && Fixed(ratio, 2) == "1.00") {
        return "1.01";
    }
    return Fixed(ratio, 2);
}

std::string SpacingText(const TOutputUnits& out)
{
    return NumberForPeople(units::ValueIn(out.stirrupSpacing, out.length)) + " " +
           UnitLabel(out.length);
}

// A value kept in the core's SI unit `core`, written in the report's `unit` with its label.
std::string InUnit(double value, const units::Physical& core, const units::Physical& unit)
{
    return NumberForPeople(value / units::ValueIn(1.0 * unit, core)) + " " + UnitLabel(unit);
}

// The note that follows a table for a check that is NG: "Note: LC5 Bot X-X: <reason>".
std::string Note(const TCaseResult& c, const char* label, const TCheckResult& check)
{
    return "Note: " + c.result->loadCase.name + " " + label + ": " + check.reason;
}

} // namespace

std::string ReportDateTime()
{
    std::time_t seconds = std::time(nullptr);
    // Reproducible builds and reports take their time from SOURCE_DATE_EPOCH.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        long long value = 0;
        const char* end = epoch + std::strlen(epoch);
        const auto [stop, error] = std::from_chars(epoch, end, value);
        if (error == std::errc() && stop == end) {
            seconds = static_cast<std::time_t>(value);
        }
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return std::string(text, n);
}

void TOutputView::Update()
{
    if (!model->MayUpdateViews()) {
        if (!model->HoldsLastResults()) {
            form->ClearReport();
        }
        return;
    }
    form->SetProgress(0);
    WriteReport(model->GetResults());
    form->SetProgress(100);
}

void TOutputView::WriteReport(const TDesignResults& results)
{
    const TCapDesign& design = *results.design;
    const TSummary& summary = model->GetSummary();
    lines.clear();
    WriteTitle();
    WriteBasis(design);
    WriteInputs(design);
    if (design.problem.empty()) {
        WriteSummary(summary);
    }
    if (!summary.warnings.empty()) {
        Line("");
        for (const std::string& warning : summary.warnings) {
            Line(warning);
        }
    }
    WriteFootingData(design);
    if (!design.problem.empty()) {
        Line("");
        Line(design.problem);
    } else {
        for (std::size_t g = 0; g < results.groups.size(); ++g) {
            WriteLoadGroup(RuleOf(kLoadGrids[g]).title, results.groups[g]);
        }
        WriteReactions(results, summary);
    }
    form->SetReport(std::move(lines));
    lines.clear();
}

void TOutputView::WriteTitle()
{
    Line(kSeparator);
    BoldLine(std::string("Orvane ") + ORVANE_VERSION + " - Pile Cap Design Calculation");
    Line(kSeparator);
    Line("");
    Line(Row().Cell("Design:", kLabelWidth).Cell(context.fileName, 0).Text());
    Line(Row()
             .Cell("Date:", kLabelWidth)
             .Cell(context.dateTime.empty() ? ReportDateTime() : context.dateTime, 0)
             .Text());
    const TProject& project = model->GetProject();
    const std::pair<const char*, const std::string*> fields[] = {
        {"Project:", &project.project},
        {"Structure:", &project.structure},
        {"Designer:", &project.designer},
        {"Checker:", &project.checker},
    };
    for (const auto& [label, text] : fields) {
        if (!text->empty()) {
            Line(Row().Cell(label, kLabelWidth).Cell(*text, 0).Text());
        }
    }
    // Notes keep their own lines, under the label.
    std::string_view notes = project.notes;
    const char* label = "Notes:";
    while (!notes.empty()) {
        const std::size_t end = notes.find('\n');
        Line(Row().Cell(label, kLabelWidth).Cell(notes.substr(0, end), 0).Text());
        label = "";
        notes = end == std::string_view::npos ? std::string_view() : notes.substr(end + 1);
    }
}

void TOutputView::WriteBasis(const TCapDesign& design)
{
    const TOutputUnits& out = model->GetOutputUnits();
    const double perLength = units::ValueIn(out.length, units::m());
    Line("");
    BoldLine("Design Basis");
    Line("Code: AASHTO Standard Specifications for Highway Bridges, 16th edition, load factor "
         "design");
    Line("Strength reduction factors: flexure phi = 0.90, shear phi = 0.85");
    Line("Assumptions: rigid cap; vertical piles; pile reactions checked against the service");
    Line("  capacities in every load group; cap and soil weight at factor 1.0; at least the steel");
    Line("  for 1.2 Mcr on every face; stirrups at " +
         NumberForPeople(design.stirrupSpacingM / perLength) + " " + UnitLabel(out.length) + ".");
}

void TOutputView::WriteInputs(const TCapDesign& design)
{
    const TOutputUnits& out = model->GetOutputUnits();
    const double perLength = units::ValueIn(out.length, units::m());
    const double perLayout = units::ValueIn(out.layout, units::m());
    const double perForce = units::ValueIn(out.force, units::kN());
    const double perArea = units::ValueIn(out.area, units::Pow(units::m(), 2));
    const std::string mm = " " + UnitLabel(out.length);
    const std::string kN = " " + UnitLabel(out.force);
    const auto length = [&](double metres) { return NumberForPeople(metres / perLength) + mm; };
    const auto force = [&](double kn) { return NumberForPeople(kn / perForce) + kN; };
    const auto item = [this](const char* label, const std::string& text) {
        Line(Row().Cell(label, 28).Cell(text, 0).Text());
    };

    Line("");
    BoldLine("Input");
    const auto stress = [&](double mpa) { return InUnit(mpa, units::MPa(), out.stress); };
    const auto density = [&](double knM3) { return InUnit(knM3, units::kN_m3(), out.density); };
    item("Concrete strength f'c", stress(design.concreteStrengthMpa));
    item("Rebar yield fy", stress(design.rebarYieldMpa));
    item("Concrete unit weight", density(design.concreteDensity));
    const std::string area =
        NumberForPeople(design.columnAreaM2 / perArea) + " " + UnitLabel(out.area);
    if (model->GetColumnShape() == TColumnShape::Round) {
        // The checks take the square of the same area in place of the circle.
        item("Column", "round, diameter " + length(design.columnWidthM) + ", area " + area +
                           ", checked as a square of side " +
                           length(std::sqrt(design.columnAreaM2)));
    } else {
        item("Column", length(design.columnWidthM) + " wide (y) x " + length(design.columnLengthM) +
                           " long (x), area " + area);
    }
    item("Cap", length(design.capWidthM) + " wide (W, y) x " + length(design.capLengthM) +
                    " long (L, x) x " + length(design.capDepthM) + " deep");
    item("Clearances to bar centres",
         "top " + length(design.topClearanceM) + ", bottom " + length(design.bottomClearanceM));
    item("Soil over the cap", length(design.soilDepthM) + " at " + density(design.soilDensity));
    item("Piles", "diameter " + length(design.pileDiameterM) + ", edge distance " +
                      length(design.edgeDistanceM));
    item("Service capacities", "compression " + force(design.serviceCompressionKn) + ", tension " +
                                   force(design.serviceTensionKn));
    item("Ultimate capacities", "compression " + force(design.ultimateCompressionKn) +
                                    ", tension " + force(design.ultimateTensionKn));
    Line("");
    Line("Pile Locations (" + std::to_string(design.piles->size()) + " piles)");
    // With a survey, each pile's offset as built beside its design position.
    const std::vector<datatype::GPoint<double>>& offsets = model->GetAsBuiltOffsets();
    Row heading;
    heading.Cell("Pile", 7)
        .Cell("x(" + UnitLabel(out.layout) + ")", 14)
        .Cell("y(" + UnitLabel(out.layout) + ")", 14);
    if (!offsets.empty()) {
        heading.Cell("dx(" + UnitLabel(out.layout) + ")", 14)
            .Cell("dy(" + UnitLabel(out.layout) + ")", 14);
    }
    Line(heading.Text());
    for (const TPile& pile : *design.piles) {
        Row row;
        row.Cell(std::to_string(pile.number), 7)
            .Cell(NumberForPeople(pile.xM / perLayout, out.layoutDecimals), 14)
            .Cell(NumberForPeople(pile.yM / perLayout, out.layoutDecimals), 14);
        const std::size_t i = static_cast<std::size_t>(pile.number - 1);
        if (i < offsets.size()) {
            row.Cell(NumberForPeople(offsets[i].x / perLayout, out.layoutDecimals), 14)
                .Cell(NumberForPeople(offsets[i].y / perLayout, out.layoutDecimals), 14);
        }
        Line(row.Text());
    }
}

void TOutputView::WriteSummary(const TSummary& summary)
{
    const TOutputUnits& out = model->GetOutputUnits();
    const double perForce = units::ValueIn(out.force, units::kN());
    const double perMoment = units::ValueIn(out.moment, units::kN_m());
    const double perArea = units::ValueIn(out.area, units::Pow(units::m(), 2));
    Line("");
    BoldLine("Summary");
    Line(Row()
             .Cell("Check", 16)
             .Cell("Load Case", kNameWidth)
             .Cell("Demand", 14)
             .Cell("Capacity", 14)
             .Cell("Ratio", 8)
             .Cell("Result", 8)
             .Cell("Article", 0)
             .Text());
    for (const TGroupSummary& group : summary.groups) {
        Line(group.name);
        bool anyCase = false;
        for (const TSummaryLine& line : group.lines) {
            anyCase = anyCase || line.any;
        }
        if (!anyCase) {
            Line("  no load cases");
            continue;
        }
        for (const TSummaryLine& line : group.lines) {
            Row row;
            row.Cell(std::string("  ") + SummaryLabel(line.check), 16);
            if (!line.any) {
                Line(row.Cell("-", 0).Text());
                continue;
            }
            row.Cell(line.caseName, kNameWidth);
            if (!line.computed) {
                Line(row.Cell("FAIL: " + line.reason, 0).Text());
                continue;
            }
            if (line.check == TSummaryCheck::PilePunching && line.pile == 0) {
                Line(row.Cell("no pile in compression", 0).Text());
                continue;
            }
            const double scale = line.moment ? perMoment : perForce;
            const std::string unit =
                " " + (line.moment ? UnitLabel(out.moment) : UnitLabel(out.force));
            // Moments whole, so that "kip ft" still fits its column.
            const int decimals = line.moment ? 0 : out.forceDecimals;
            row.Cell(NumberForPeople(line.demand / scale, decimals) + unit, 14)
                .Cell(NumberForPeople(line.strength / scale, decimals) + unit, 14)
                .Cell(RatioText(line.ratio), 8)
                .Cell(line.status == TStatus::Ok ? "PASS" : "FAIL", 8)
                .Cell(line.article, 0);
            if (line.moment) {
                row.Cell("  As " + NumberForPeople(line.steelM2 / perArea, out.areaDecimals) + " " +
                             UnitLabel(out.area) + " (" + RuleName(line.rule) + ")",
                         0);
            } else if (line.check == TSummaryCheck::PilePunching) {
                row.Cell("  pile " + std::to_string(line.pile), 0);
            }
            Line(row.Text());
        }
    }
    Line("");
    BoldLine("Verdict: " + summary.Verdict());
    if (const TAsBuiltComparison* asBuilt = model->GetAsBuiltComparison()) {
        WriteAsBuilt(summary, *asBuilt);
    }
}

void TOutputView::WriteAsBuilt(const TSummary& summary, const TAsBuiltComparison& comparison)
{
    Line("");
    BoldLine("As-Built Check (piles at x + dx, y + dy)");
    Line(Row()
             .Cell("Check", 16)
             .Cell("Load Case", kNameWidth)
             .Cell("Designed", 10)
             .Cell("As built", 10)
             .Cell("Change", 9)
             .Cell("Result", 8)
             .Text());
    const TSummary* built = model->GetAsBuiltSummary();
    for (std::size_t g = 0; g < comparison.groups.size(); ++g) {
        Line(summary.groups[g].name);
        for (const TAsBuiltLine& line : comparison.groups[g]) {
            const auto check = static_cast<std::size_t>(line.check);
            // Why a ratio is not a number: the case cannot be carried, as designed or as built.
            std::string why;
            const auto explain = [&why](const TSummaryLine& of, double ratio, const char* side) {
                if (!std::isfinite(ratio) && !of.computed && !of.reason.empty()) {
                    why += (why.empty() ? "" : "; ") + std::string(side) + of.reason;
                }
            };
            explain(summary.groups[g].lines[check], line.designRatio, "designed: ");
            if (built != nullptr) {
                explain(built->groups[g].lines[check], line.builtRatio, "as built: ");
            }
            Row row;
            row.Cell(std::string("  ") + SummaryLabel(line.check), 16);
            if (!line.any) {
                Line(row.Cell("-", 0).Text());
                continue;
            }
            const double change = line.builtRatio - line.designRatio;
            row.Cell(line.caseName, kNameWidth)
                .Cell(RatioText(line.designRatio), 10)
                .Cell(RatioText(line.builtRatio), 10)
                .Cell(std::isfinite(change) ? (change < 0.0 ? "" : "+") + Fixed(change, 2) : "-", 9)
                .Cell(line.builtStatus == TStatus::Ok ? "PASS" : "FAIL", 8);
            if (line.FailsAsBuilt()) {
                row.Cell(why.empty() ? "FAILS AS BUILT" : "FAILS AS BUILT; ", 0);
            }
            if (!why.empty()) {
                row.Cell(why, 0);
            }
            Line(row.Text());
        }
    }
    Line("");
    std::string verdict = "As-built verdict: " + comparison.builtVerdict;
    if (comparison.failsAsBuilt > 0) {
        verdict += "; " + std::to_string(comparison.failsAsBuilt) +
                   (comparison.failsAsBuilt == 1 ? " check passes as designed but fails as built"
                                                 : " checks pass as designed but fail as built");
    }
    BoldLine(verdict);
}

void TOutputView::WriteFootingData(const TCapDesign& design)
{
    const units::Length& l = model->GetOutputUnits().length;
    const double perLength = units::ValueIn(l, units::m());
    const std::string mm = " " + UnitLabel(l);
    Line("");
    Line(kSeparator);
    BoldLine("Footing Data");
    Line(kSeparator);
    Line("");
    Line("Ixx=" + NumberForPeople(design.sums.ixxM2 / (perLength * perLength), 0) + mm + "^2");
    Line("Iyy=" + NumberForPeople(design.sums.iyyM2 / (perLength * perLength), 0) + mm + "^2");
    Line("Effective Depth +V=" + NumberForPeople(design.depthBottomM / perLength) + mm);
    Line("Effective Depth -V=" + NumberForPeople(design.depthTopM / perLength) + mm);
}

void TOutputView::WriteReactions(const TDesignResults& results, const TSummary& summary)
{
    const TOutputUnits& out = model->GetOutputUnits();
    const double perLayout = units::ValueIn(out.layout, units::m());
    const double perForce = units::ValueIn(out.force, units::kN());
    for (std::size_t g = 0; g < results.groups.size(); ++g) {
        const TSummaryLine& line =
            summary.groups[g].lines[static_cast<std::size_t>(TSummaryCheck::PileMax)];
        if (!line.any || !line.computed) {
            continue;
        }
        for (const TCaseResult& c : results.groups[g]) {
            if (!c.result || c.result->loadCase.name != line.caseName ||
                !c.result->reactionsComputed) {
                continue;
            }
            Line("");
            Line("Pile Reactions (" + UnitLabel(out.force) + "), " + summary.groups[g].name + ", " +
                 line.caseName + ": the governing case of the pile check");
            Line(Row()
                     .Cell("Pile", 7)
                     .Cell("x(" + UnitLabel(out.layout) + ")", 14)
                     .Cell("y(" + UnitLabel(out.layout) + ")", 14)
                     .Cell("R(" + UnitLabel(out.force) + ")", 14)
                     .Text());
            const TLoadCaseResult& r = *c.result;
            for (std::size_t i = 0; i < r.reactionsKn.size(); ++i) {
                const TPile& pile = (*r.piles)[i];
                Line(Row()
                         .Cell(std::to_string(pile.number), 7)
                         .Cell(NumberForPeople(pile.xM / perLayout, out.layoutDecimals), 14)
                         .Cell(NumberForPeople(pile.yM / perLayout, out.layoutDecimals), 14)
                         .Cell(r.reactionsKn[i] / perForce, 14, out.forceDecimals)
                         .Text());
            }
            break;
        }
    }
}

void TOutputView::WriteLoadGroup(const std::string& title, const std::vector<TCaseResult>& cases)
{
    Line("");
    Line(kSeparator);
    BoldLine(title);
    Line(kSeparator);
    Line("");
    WritePileTable(cases);
    Line("");
    WriteFlexureTable(cases);
    Line("");
    WriteShearTable(cases);
    Line("");
    WritePunchingTable(cases);
    Line("");
    WritePilePunchingTable(cases);
}

void TOutputView::WritePileTable(const std::vector<TCaseResult>& cases)
{
    const TOutputUnits& out = model->GetOutputUnits();
    const std::string& force = out.force.GetName();
    const std::string& moment = out.moment.GetName();
    Line("Pile Results (" + force + ")");
    Line(Row()
             .Cell("Load Case", kNameWidth)
             .Cell("Axial(" + force + ")", 16)
             .Cell("Mxx(" + moment + ")", 14)
             .Cell("Myy(" + moment + ")", 14)
             .Cell("Max Pile(" + force + ")", 14)
             .Cell("Min Pile(" + force + ")", 14)
             .Cell("Ratio", 8)
             .Cell("Check", 8)
             .Text());

    const double forceScale = units::ValueIn(out.force, units::kN());
    const double momentScale = units::ValueIn(out.moment, units::kN_m());
    for (const TCaseResult& c : cases) {
        if (!c.result) {
            Line(ProblemLine(c, CaseProblem(c, {})));
            continue;
        }
        const TLoadCaseResult& r = *c.result;
        if (!r.reactionsComputed) {
            Line(ProblemLine(c, r.reactionsError));
            continue;
        }
        // The larger of the compression and the uplift against their capacities.
        const double ratio = std::max(r.compression.ratio, r.uplift.ratio);
        // The loads are printed in the units they are typed in.
        Line(Row()
                 .Cell(r.loadCase.name, kNameWidth)
                 .Cell(r.loadCase.axialKn / forceScale, 16, out.forceDecimals)
                 .Cell(r.loadCase.mxxKnM / momentScale, 14, out.forceDecimals)
                 .Cell(r.loadCase.myyKnM / momentScale, 14, out.forceDecimals)
                 .Cell(r.maxReactionKn / forceScale, 14, out.forceDecimals)
                 .Cell(r.minReactionKn / forceScale, 14, out.forceDecimals)
                 .Cell(RatioText(ratio), 8)
                 .Cell(r.capacityStatus == TStatus::Ok ? "OK" : "NG", 8)
                 .Text());
    }
}

void TOutputView::WriteFlexureTable(const std::vector<TCaseResult>& cases)
{
    const TOutputUnits& out = model->GetOutputUnits();
    Line("Flexure Result (" + out.area.GetName() + ")");
    Line(Row()
             .Cell("Load Case", kNameWidth)
             .Cell("Top X-X", 12)
             .Cell("Top Y-Y", 12)
             .Cell("Bot X-X", 12)
             .Cell("Bot Y-Y", 12)
             .Text());

    struct TColumn {
        TCheck check;
        const char* label;
    };
    constexpr TColumn kColumns[] = {{TCheck::FlexureTopXX, "Top X-X"},
                                    {TCheck::FlexureTopYY, "Top Y-Y"},
                                    {TCheck::FlexureBotXX, "Bot X-X"},
                                    {TCheck::FlexureBotYY, "Bot Y-Y"}};
    const double areaScale = units::ValueIn(out.area, units::Pow(units::m(), 2));
    std::vector<std::string> notes;
    for (const TCaseResult& c : cases) {
        const std::string problem = CaseProblem(c, {TCheck::FlexureTopXX, TCheck::FlexureTopYY,
                                                    TCheck::FlexureBotXX, TCheck::FlexureBotYY});
        if (!problem.empty()) {
            Line(ProblemLine(c, problem));
            continue;
        }
        Row row;
        row.Cell(c.result->loadCase.name, kNameWidth);
        for (const TColumn& column : kColumns) {
            const TCheckResult& check = c.result->Check(column.check);
            // A section that cannot carry its moment has no steel to print.
            if (check.status == TStatus::Ng) {
                row.Cell("NG", 12);
                notes.push_back(Note(c, column.label, check));
            } else {
                row.Cell(check.steelM2 / areaScale, 12, out.areaDecimals);
            }
        }
        Line(row.Text());
    }
    for (std::string& note : notes) {
        Line(std::move(note));
    }
}

void TOutputView::WriteShearTable(const std::vector<TCaseResult>& cases)
{
    const TOutputUnits& out = model->GetOutputUnits();
    const std::string& force = out.force.GetName();
    const std::string& area = out.area.GetName();
    Line("Shear Results (Stirrup Spacing=" + SpacingText(out) + ")");
    Line(Row()
             .Cell("Load Case", kNameWidth)
             .Cell("Vux(" + force + ")", 14)
             .Cell("Avx(" + area + ")", 16)
             .Cell("Vuy(" + force + ")", 14)
             .Cell("Avy(" + area + ")", 16)
             .Cell("Ratio", 0)
             .Text());

    const double forceScale = units::ValueIn(out.force, units::kN());
    const double areaScale = units::ValueIn(out.area, units::Pow(units::m(), 2));
    std::vector<std::string> notes;
    for (const TCaseResult& c : cases) {
        const std::string problem = CaseProblem(c, {TCheck::ShearX, TCheck::ShearY});
        if (!problem.empty()) {
            Line(ProblemLine(c, problem));
            continue;
        }
        Row row;
        row.Cell(c.result->loadCase.name, kNameWidth);
        for (const auto& [check, label] :
             {std::pair{TCheck::ShearX, "Vux"}, std::pair{TCheck::ShearY, "Vuy"}}) {
            const TCheckResult& r = c.result->Check(check);
            row.Cell(r.demand / forceScale, 14, out.forceDecimals);
            if (r.status == TStatus::Ng) {
                row.Cell("NG", 16);
                notes.push_back(Note(c, label, r));
            } else {
                row.Cell(r.steelM2 / areaScale, 16, out.areaDecimals);
            }
        }
        row.Cell(RatioText(std::max(c.result->Check(TCheck::ShearX).ratio,
                                    c.result->Check(TCheck::ShearY).ratio)),
                 0);
        Line(row.Text());
    }
    for (std::string& note : notes) {
        Line(std::move(note));
    }
}

void TOutputView::WritePunchingTable(const std::vector<TCaseResult>& cases)
{
    const TOutputUnits& out = model->GetOutputUnits();
    const TCapDesign& design = *model->GetResults().design;
    Line("Punching Shear Results (Stirrup Spacing=" + SpacingText(out) + ")");
    Line("Critical Section Distance(bo)=" +
         NumberForPeople(design.sections.perimeterM / units::ValueIn(out.length, units::m())) +
         " " + UnitLabel(out.length));
    Line(Row()
             .Cell("Load Case", kNameWidth)
             .Cell("Vu(" + out.force.GetName() + ")", 14)
             .Cell("Av(" + out.area.GetName() + ")", 16)
             .Text());

    const double forceScale = units::ValueIn(out.force, units::kN());
    const double areaScale = units::ValueIn(out.area, units::Pow(units::m(), 2));
    std::vector<std::string> notes;
    for (const TCaseResult& c : cases) {
        const std::string problem = CaseProblem(c, {TCheck::Punching});
        if (!problem.empty()) {
            Line(ProblemLine(c, problem));
            continue;
        }
        const TCheckResult& p = c.result->Check(TCheck::Punching);
        Row row;
        row.Cell(c.result->loadCase.name, kNameWidth)
            .Cell(p.demand / forceScale, 14, out.forceDecimals);
        if (p.status == TStatus::Ng) {
            row.Cell("NG", 16);
            notes.push_back(Note(c, "punching", p));
        } else {
            row.Cell(p.steelM2 / areaScale, 16, out.areaDecimals);
        }
        Line(row.Text());
    }
    for (std::string& note : notes) {
        Line(std::move(note));
    }
}

void TOutputView::WritePilePunchingTable(const std::vector<TCaseResult>& cases)
{
    const TOutputUnits& out = model->GetOutputUnits();
    const std::string& force = out.force.GetName();
    Line("Pile Punching Results");
    Line(Row()
             .Cell("Load Case", kNameWidth)
             .Cell("Pile", 7)
             .Cell("Vu(" + force + ")", 14)
             .Cell("bo(" + out.length.GetName() + ")", 14)
             .Cell("phiVc(" + force + ")", 14)
             .Cell("Ratio", 8)
             .Cell("Check", 0)
             .Text());

    const double forceScale = units::ValueIn(out.force, units::kN());
    const double lengthScale = units::ValueIn(out.length, units::m());
    for (const TCaseResult& c : cases) {
        const std::string problem = CaseProblem(c, {TCheck::PilePunching});
        if (!problem.empty()) {
            Line(ProblemLine(c, problem));
            continue;
        }
        const TCheckResult& p = c.result->Check(TCheck::PilePunching);
        Row row;
        row.Cell(c.result->loadCase.name, kNameWidth);
        if (p.pile == 0) {
            // No pile in compression can punch through the cap.
            row.Cell("-", 7).Cell("-", 14).Cell("-", 14).Cell("-", 14).Cell("-", 8).Cell("-", 0);
        } else {
            row.Cell(std::to_string(p.pile), 7)
                .Cell(p.demand / forceScale, 14, out.forceDecimals)
                .Cell(p.widthM / lengthScale, 14)
                .Cell(p.capacity / forceScale, 14, out.forceDecimals)
                .Cell(p.ratio, 8, 2)
                .Cell(p.status == TStatus::Ok ? "OK" : "NG", 0);
        }
        Line(row.Text());
    }
}
