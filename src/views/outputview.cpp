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
    Row& Cell(double number, int width)
    {
        char digits[400];
        const auto [end, error] =
            std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed, 0);
        const std::size_t n = error == std::errc() ? static_cast<std::size_t>(end - digits) : 0;
        return Cell(std::string_view(digits, n), width);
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

    const double areaScale = units::ValueIn(out.area, units::Pow(units::m(), 2));
    for (const TCaseResult& c : cases) {
        const std::string problem = CaseProblem(c, {TCheck::FlexureTopXX, TCheck::FlexureTopYY,
                                                    TCheck::FlexureBotXX, TCheck::FlexureBotYY});
        if (!problem.empty()) {
            Line(ProblemLine(c, problem));
            continue;
        }
        const TLoadCaseResult& r = *c.result;
        Line(Row()
                 .Cell(r.loadCase.name, kNameWidth)
                 .Cell(r.Check(TCheck::FlexureTopXX).steelM2 / areaScale, 12)
                 .Cell(r.Check(TCheck::FlexureTopYY).steelM2 / areaScale, 12)
                 .Cell(r.Check(TCheck::FlexureBotXX).steelM2 / areaScale, 12)
                 .Cell(r.Check(TCheck::FlexureBotYY).steelM2 / areaScale, 12)
                 .Text());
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
    for (const TCaseResult& c : cases) {
        const std::string problem = CaseProblem(c, {TCheck::ShearX, TCheck::ShearY});
        if (!problem.empty()) {
            Line(ProblemLine(c, problem));
            continue;
        }
        const TCheckResult& x = c.result->Check(TCheck::ShearX);
        const TCheckResult& y = c.result->Check(TCheck::ShearY);
        Line(Row()
                 .Cell(c.result->loadCase.name, kNameWidth)
                 .Cell(x.demand / forceScale, 14)
                 .Cell(x.steelM2 / areaScale, 16)
                 .Cell(y.demand / forceScale, 14)
                 .Cell(y.steelM2 / areaScale, 16)
                 .Text());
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
    for (const TCaseResult& c : cases) {
        const std::string problem = CaseProblem(c, {TCheck::Punching});
        if (!problem.empty()) {
            Line(ProblemLine(c, problem));
            continue;
        }
        const TCheckResult& p = c.result->Check(TCheck::Punching);
        Line(Row()
                 .Cell(c.result->loadCase.name, kNameWidth)
                 .Cell(p.demand / forceScale, 14)
                 .Cell(p.steelM2 / areaScale, 16)
                 .Text());
    }
}
