#include "views/outputview.h"

#include <charconv>

#include "document/grids.h"
#include "document/loadcases.h"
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
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number,
                                                std::chars_format::fixed, decimals);
        std::string_view text(digits,
                              error == std::errc() ? static_cast<std::size_t>(end - digits) : 0);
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

// A number in its shortest exact form: 600, 612.5.
std::string Shortest(double value)
{
    char digits[64];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, error == std::errc() ? static_cast<std::size_t>(end - digits) : 0);
}

std::string NumberList(const std::vector<int>& numbers)
{
    std::string text;
    for (const int n : numbers) {
        text += (text.empty() ? "" : ", ") + std::to_string(n);
    }
    return text;
}

// The note that follows a table for a check that is NG: "Note: LC5 Bot X-X: <reason>".
std::string Note(const TCaseResult& c, const char* label, const TCheckResult& check)
{
    return "Note: " + c.result->loadCase.name + " " + label + ": " + check.reason;
}

} // namespace

void TOutputView::Update()
{
    if (!model->MayUpdateViews()) {
        form->ClearReport();
        return;
    }
    form->SetProgress(0);
    WriteReport(model->GetResults());
    form->SetProgress(100);
}

void TOutputView::WriteReport(const TDesignResults& results)
{
    const TCapDesign& design = *results.design;
    const units::Length& l = model->GetOutputUnits().length;
    const units::Length m = units::m();
    lines.clear();
    Line(kSeparator);
    BoldLine("Footing Data");
    Line(kSeparator);
    Line("");
    Line("Ixx=" + (design.sums.ixxM2 * units::Pow(m, 2)).Format(units::Pow(l, 2)));
    Line("Iyy=" + (design.sums.iyyM2 * units::Pow(m, 2)).Format(units::Pow(l, 2)));
    Line("Effective Depth +V=" + (design.depthBottomM * m).Format(l));
    Line("Effective Depth -V=" + (design.depthTopM * m).Format(l));
    WriteWarnings(design);

    if (!design.problem.empty()) {
        Line("");
        Line(design.problem);
    } else {
        for (std::size_t g = 0; g < results.groups.size(); ++g) {
            WriteLoadGroup(RuleOf(kLoadGrids[g]).title, results.groups[g]);
        }
    }
    form->SetReport(std::move(lines));
    lines.clear();
}

void TOutputView::WriteWarnings(const TCapDesign& design)
{
    const units::Length& l = model->GetOutputUnits().length;
    const double metresPerUnit = units::ValueIn(l, units::m());
    const std::string unit = " " + l.GetName();
    if (!design.pilesOutsideCap.empty()) {
        Line("Warning: pile centres outside the cap: piles " + NumberList(design.pilesOutsideCap));
    }
    if (!design.pilesNearEdge.empty()) {
        Line("Warning: pile centres nearer to a cap edge than the edge distance " +
             Shortest(design.edgeDistanceM / metresPerUnit) + unit + ": piles " +
             NumberList(design.pilesNearEdge));
    }
    if (!design.pilesTooClose.empty()) {
        std::string pairs;
        for (const auto& [first, second] : design.pilesTooClose) {
            pairs += (pairs.empty() ? "(" : ", (") + std::to_string(first) + ", " +
                     std::to_string(second) + ")";
        }
        Line("Warning: pile centres closer than the pile diameter " +
             Shortest(design.pileDiameterM / metresPerUnit) + unit + ": piles " + pairs);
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
             .Cell("Check", 8)
             .Text());

    const double forceScale = units::ValueIn(out.force, units::kN());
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
        // The loads are printed as typed, in the input units.
        Line(Row()
                 .Cell(r.loadCase.name, kNameWidth)
                 .Cell(r.loadCase.axialKn, 16)
                 .Cell(r.loadCase.mxxKnM, 14)
                 .Cell(r.loadCase.myyKnM, 14)
                 .Cell(r.maxReactionKn / forceScale, 14)
                 .Cell(r.minReactionKn / forceScale, 14)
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
                row.Cell(check.steelM2 / areaScale, 12);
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
    Line("Shear Results (Stirrup Spacing=" + out.stirrupSpacing.Format(out.length) + ")");
    Line(Row()
             .Cell("Load Case", kNameWidth)
             .Cell("Vux(" + force + ")", 14)
             .Cell("Avx(" + area + ")", 16)
             .Cell("Vuy(" + force + ")", 14)
             .Cell("Avy(" + area + ")", 16)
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
            row.Cell(r.demand / forceScale, 14);
            if (r.status == TStatus::Ng) {
                row.Cell("NG", 16);
                notes.push_back(Note(c, label, r));
            } else {
                row.Cell(r.steelM2 / areaScale, 16);
            }
        }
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
    Line("Punching Shear Results (Stirrup Spacing=" + out.stirrupSpacing.Format(out.length) + ")");
    Line("Critical Section Distance(bo)=" +
         (design.sections.perimeterM * units::m()).Format(out.length));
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
        row.Cell(c.result->loadCase.name, kNameWidth).Cell(p.demand / forceScale, 14);
        if (p.status == TStatus::Ng) {
            row.Cell("NG", 16);
            notes.push_back(Note(c, "punching", p));
        } else {
            row.Cell(p.steelM2 / areaScale, 16);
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
                .Cell(p.demand / forceScale, 14)
                .Cell(p.widthM / lengthScale, 14)
                .Cell(p.capacity / forceScale, 14)
                .Cell(p.ratio, 8, 2)
                .Cell(p.status == TStatus::Ok ? "OK" : "NG", 0);
        }
        Line(row.Text());
    }
}
