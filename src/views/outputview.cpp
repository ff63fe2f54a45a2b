#include "views/outputview.h"

#include <iomanip>
#include <locale>
#include <memory>
#include <sstream>
#include <vector>

#include "engineering/pilefoundation.h"
#include "units/unitclasses.h"

namespace {

const std::string kSeparator(94, '-');

// One load case as typed: a name and three numbers (kN, kN m, kN m).
struct LoadCase {
    std::string name;
    double axialKn = 0.0;
    double mxxKnM = 0.0;
    double myyKnM = 0.0;
};

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The cases of a group in grid order. A row without a name is no case; a name of blanks only
// becomes "Row r", in the grid too; a row whose numbers do not read is left out.
std::vector<LoadCase> ReadLoadCases(TForm& form, const TModel& model, TGrid grid)
{
    std::vector<LoadCase> cases;
    const int rows = form.GetRowCount(grid);
    for (int row = 1; row < rows; ++row) {
        const std::string cell = form.GetCell(grid, 0, row);
        if (cell.empty()) {
            continue;
        }
        LoadCase c;
        c.name = Trimmed(cell);
        if (c.name.empty()) {
            c.name = "Row " + std::to_string(row);
            form.SetCell(grid, 0, row, c.name);
        }
        if (model.ParseNumber(form.GetCell(grid, 1, row), c.axialKn) &&
            model.ParseNumber(form.GetCell(grid, 2, row), c.mxxKnM) &&
            model.ParseNumber(form.GetCell(grid, 3, row), c.myyKnM)) {
            cases.push_back(c);
        }
    }
    return cases;
}

// A report line of cells, each left-justified and padded to its width; numbers are whole.
class Row {
public:
    Row()
    {
        out.imbue(std::locale::classic());
        out << std::left << std::fixed << std::setprecision(0);
    }
    Row& Cell(const std::string& text, int width)
    {
        out << std::setw(width) << text;
        return *this;
    }
    Row& Cell(double number, int width)
    {
        out << std::setw(width) << number;
        return *this;
    }
    std::string Text() const { return out.str(); }

private:
    std::ostringstream out;
};

constexpr int kNameWidth = 14;

std::string CaseError(const LoadCase& c, const std::exception& error)
{
    return Row().Cell(c.name, kNameWidth).Cell(error.what(), 0).Text();
}

} // namespace

void TOutputView::Update()
{
    if (!model->MayUpdateViews()) {
        form->ClearReport();
        return;
    }
    form->SetProgress(0);
    WriteReport();
}

void TOutputView::BoldLine(const std::string& text)
{
    lines.push_back({text, true});
}

void TOutputView::WriteReport()
{
    const TPileFoundation& cap = model->GetPileFoundation();
    const units::Length& l = model->GetOutputUnits().length;
    lines.clear();
    Line(kSeparator);
    BoldLine("Footing Data");
    Line(kSeparator);
    Line("");
    Line("Ixx=" + cap.GetIxx().Format(units::Pow(l, 2)));
    Line("Iyy=" + cap.GetIyy().Format(units::Pow(l, 2)));
    const units::Length depthBottom = cap.GetPileCapDepth() - cap.GetBottomReinfClr();
    const units::Length depthTop = cap.GetPileCapDepth() - cap.GetTopReinfClr();
    Line("Effective Depth +V=" + depthBottom.Format(l));
    Line("Effective Depth -V=" + depthTop.Format(l));

    // A design the checks cannot size gets one plain reason instead of tables of nonsense.
    const units::Length none = 0.0 * units::m();
    if (!(depthBottom > none) || !(depthTop > none)) {
        Line("");
        Line("Effective depth is not positive: the rebar clearance must be less than the cap "
             "depth");
    } else if (cap.GetPiles().Empty()) {
        Line("");
        Line("No piles: no row of the pile layout is valid");
    } else {
        form->SetProgress(25);
        WriteLoadGroup("Factored Loads", TGrid::FactoredLoads);
        form->SetProgress(50);
        WriteLoadGroup("Reduced EQ Loads", TGrid::ReducedEQLoads);
        form->SetProgress(75);
        WriteLoadGroup("Plastic Loads", TGrid::PlasticLoads);
    }
    form->SetReport(std::move(lines));
    lines.clear();
    form->SetProgress(100);
}

void TOutputView::WriteLoadGroup(const std::string& title, TGrid grid)
{
    Line("");
    Line(kSeparator);
    BoldLine(title);
    Line(kSeparator);
    Line("");
    WritePileTable(grid);
    Line("");
    WriteFlexureTable(grid);
    Line("");
    WriteShearTable(grid);
    Line("");
    WritePunchingTable(grid);
}

void TOutputView::WritePileTable(TGrid grid)
{
    const TOutputUnits& out = model->GetOutputUnits();
    const std::string force = out.force.GetName();
    const std::string moment = out.moment.GetName();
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

    TPileFoundation& cap = model->GetPileFoundation();
    const TInputUnits& in = model->GetInputUnits();
    // Every group is checked against the service capacities; tension is typed positive.
    double compressionKn = 0.0;
    double tensionKn = 0.0;
    const bool capacitiesRead =
        model->ParseNumber(form->GetText(TField::PileCapSerComp), compressionKn) &&
        model->ParseNumber(form->GetText(TField::PileCapSerTen), tensionKn);

    for (const LoadCase& c : ReadLoadCases(*form, *model, grid)) {
        try {
            const std::vector<TPileReaction>& reactions = cap.CalculatePileReactions(
                c.axialKn * in.force, c.mxxKnM * in.moment, c.myyKnM * in.moment);
            double maxKn = 0.0;
            double minKn = 1e10;
            for (const TPileReaction& r : reactions) {
                const double kn = r.GetReactionIn(out.force);
                maxKn = std::max(maxKn, kn);
                minKn = std::min(minKn, kn);
            }
            const bool ok = capacitiesRead && !(maxKn > compressionKn) && !(maxKn < -tensionKn) &&
                            !(minKn < -tensionKn) && !(minKn > compressionKn);
            Line(Row()
                     .Cell(c.name, kNameWidth)
                     .Cell(c.axialKn, 16)
                     .Cell(c.mxxKnM, 14)
                     .Cell(c.myyKnM, 14)
                     .Cell(maxKn, 14)
                     .Cell(minKn, 14)
                     .Cell(ok ? "OK" : "NG", 8)
                     .Text());
        } catch (const TPileGroupError& error) {
            Line(CaseError(c, error));
        }
    }
}

void TOutputView::WriteFlexureTable(TGrid grid)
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

    TPileFoundation& cap = model->GetPileFoundation();
    const TInputUnits& in = model->GetInputUnits();
    const units::Area mm2 = units::Pow(units::mm(), 2);
    for (const LoadCase& c : ReadLoadCases(*form, *model, grid)) {
        const units::Force f = c.axialKn * in.force;
        const units::Moment mx = c.mxxKnM * in.moment;
        const units::Moment my = c.myyKnM * in.moment;
        try {
            const std::unique_ptr<TFlexureResult> topXX = cap.DesignFlexureTopXX(f, mx);
            const std::unique_ptr<TFlexureResult> topYY = cap.DesignFlexureTopYY(f, my);
            const std::unique_ptr<TFlexureResult> botXX = cap.DesignFlexureBotXX(f, mx);
            const std::unique_ptr<TFlexureResult> botYY = cap.DesignFlexureBotYY(f, my);
            Line(Row()
                     .Cell(c.name, kNameWidth)
                     .Cell(units::ValueIn(topXX->As, mm2), 12)
                     .Cell(units::ValueIn(topYY->As, mm2), 12)
                     .Cell(units::ValueIn(botXX->As, mm2), 12)
                     .Cell(units::ValueIn(botYY->As, mm2), 12)
                     .Text());
        } catch (const TPileGroupError& error) {
            Line(CaseError(c, error));
        }
    }
}

void TOutputView::WriteShearTable(TGrid grid)
{
    const TOutputUnits& out = model->GetOutputUnits();
    const std::string force = out.force.GetName();
    const std::string area = out.area.GetName();
    Line("Shear Results (Stirrup Spacing=" + out.stirrupSpacing.Format(out.length) + ")");
    Line(Row()
             .Cell("Load Case", kNameWidth)
             .Cell("Vux(" + force + ")", 14)
             .Cell("Avx(" + area + ")", 16)
             .Cell("Vuy(" + force + ")", 14)
             .Cell("Avy(" + area + ")", 16)
             .Text());

    TPileFoundation& cap = model->GetPileFoundation();
    const TInputUnits& in = model->GetInputUnits();
    for (const LoadCase& c : ReadLoadCases(*form, *model, grid)) {
        const units::Force f = c.axialKn * in.force;
        try {
            const std::unique_ptr<TShearResult> x = cap.DesignShearX(f, c.mxxKnM * in.moment);
            const std::unique_ptr<TShearResult> y = cap.DesignShearY(f, c.myyKnM * in.moment);
            Line(Row()
                     .Cell(c.name, kNameWidth)
                     .Cell(units::ValueIn(x->Vu, out.force), 14)
                     .Cell(units::ValueIn(x->Av, out.area), 16)
                     .Cell(units::ValueIn(y->Vu, out.force), 14)
                     .Cell(units::ValueIn(y->Av, out.area), 16)
                     .Text());
        } catch (const TPileGroupError& error) {
            Line(CaseError(c, error));
        }
    }
}

void TOutputView::WritePunchingTable(TGrid grid)
{
    const TOutputUnits& out = model->GetOutputUnits();
    TPileFoundation& cap = model->GetPileFoundation();
    Line("Punching Shear Results (Stirrup Spacing=" + out.stirrupSpacing.Format(out.length) + ")");
    Line("Critical Section Distance(bo)=" + cap.GetCriticalPerimeter().Format(out.length));
    Line(Row()
             .Cell("Load Case", kNameWidth)
             .Cell("Vu(" + out.force.GetName() + ")", 14)
             .Cell("Av(" + out.area.GetName() + ")", 16)
             .Text());

    const TInputUnits& in = model->GetInputUnits();
    for (const LoadCase& c : ReadLoadCases(*form, *model, grid)) {
        try {
            // Punching takes the axial load alone; the moments were read only to accept the row.
            const std::unique_ptr<TShearResult> r = cap.DesignPunching(c.axialKn * in.force);
            Line(Row()
                     .Cell(c.name, kNameWidth)
                     .Cell(units::ValueIn(r->Vu, out.force), 14)
                     .Cell(units::ValueIn(r->Av, out.area), 16)
                     .Text());
        } catch (const TPileGroupError& error) {
            Line(CaseError(c, error));
        }
    }
}
