#include "document/model.h"

#include <algorithm>
#include <optional>

#include "datatype/parse.h"
#include "document/fields.h"
#include "engineering/pilelayout.h"

namespace {

std::size_t LoadGroupIndex(TGrid grid)
{
    return static_cast<std::size_t>(grid) - 1;
}

} // namespace

TModel::TModel(TForm* form) : form(form)
{
    pileFoundation.SetUsUnits(false);
}

void TModel::AddView(TView* view)
{
    views.push_back(view);
}

void TModel::NotifyViews()
{
    for (TView* view : views) {
        view->Update();
    }
}

bool TModel::HasInvalidInput() const
{
    for (const TFieldRule& rule : FieldRules()) {
        if (form->IsInvalid(rule.field)) {
            return true;
        }
    }
    return false;
}

bool TModel::MayUpdateViews() const
{
    return !HasInvalidInput() && !pendingEdit && updateEnabled;
}

void TModel::ForceUpdate()
{
    // The Update button takes the load tables as they are typed now.
    ReadLoadGroups();
    const bool wasEnabled = updateEnabled;
    updateEnabled = true;
    NotifyViews();
    updateEnabled = wasEnabled;
}

void TModel::AutoUpdateClicked()
{
    updateEnabled = form->IsChecked(TCheckBox::AutoUpdate);
    if (updateEnabled) {
        NotifyViews();
    }
}

bool TModel::ParseNumber(const std::string& text, double& value) const
{
    const std::optional<double> number = datatype::ParseDouble(text, decimalSeparator);
    value = number.value_or(0.0);
    return number.has_value();
}

void TModel::ValidateField(TField field, bool commit)
{
    const TFieldRule& rule = RuleOf(field);
    pendingEdit = !commit;
    form->SetModified(field, true);
    double value = 0.0;
    const bool accepted =
        ParseNumber(form->GetText(field), value) && Accepts(rule.acceptance, value);
    if (!accepted) {
        // The committed value stays in the pile cap; the field keeps its modified mark so that
        // leaving it again judges it again.
        form->SetInvalid(field, true);
        form->SetHint(field, rule.rejectedHint);
    } else {
        form->SetInvalid(field, false);
        form->SetHint(field, rule.acceptedHint);
        if (commit) {
            rule.store(pileFoundation, inputUnits, value);
            resultsCurrent = false;
            form->SetModified(field, false);
        }
    }
    NotifyViews();
}

void TModel::ValidatePileCapacity(TField field, bool commit)
{
    ValidateField(field, commit);
}

void TModel::ReadPileLayout(bool commit)
{
    pendingEdit = !commit;
    std::vector<TPileLayoutRow> rows;
    const int rowCount = form->GetRowCount(TGrid::PileLayout);
    for (int row = 1; row < rowCount; ++row) {
        rows.push_back({form->GetCell(TGrid::PileLayout, 0, row),
                        form->GetCell(TGrid::PileLayout, 1, row),
                        form->GetCell(TGrid::PileLayout, 2, row)});
    }
    BuildPileLayout(pileFoundation, rows, form->IsChecked(TCheckBox::SymmetricPileLayout),
                    inputUnits.length, decimalSeparator);
    resultsCurrent = false;
    NotifyViews();
}

void TModel::ReadLoadGroups()
{
    for (TGrid grid : kLoadGrids) {
        loadGroups[LoadGroupIndex(grid)] = ::ReadLoadGroup(*form, grid, decimalSeparator);
    }
    resultsCurrent = false;
}

void TModel::ReadLoadGroup(TGrid grid)
{
    if (grid == TGrid::PileLayout) {
        ReadPileLayout(true);
        return;
    }
    loadGroups[LoadGroupIndex(grid)] = ::ReadLoadGroup(*form, grid, decimalSeparator);
    resultsCurrent = false;
    NotifyViews();
}

const TLoadGroup& TModel::GetLoadGroup(TGrid grid) const
{
    return loadGroups[grid == TGrid::PileLayout ? 0 : LoadGroupIndex(grid)];
}

std::optional<std::string> TModel::GetCellHint(TGrid grid, int column,
                                               const std::string& text) const
{
    return CellHint(grid, column, text, decimalSeparator);
}

const TDesignResults& TModel::GetResults()
{
    if (!resultsCurrent) {
        results = AnalyseDesign(pileFoundation, loadGroups);
        summary = Summarise(results, outputUnits);
        resultsCurrent = true;
    }
    return results;
}

const TSummary& TModel::GetSummary()
{
    GetResults();
    return summary;
}

void TModel::TypeRows(TGrid grid, const TDesign::Rows& rows)
{
    const int needed = static_cast<int>(rows.size()) + 1;
    if (form->GetRowCount(grid) < needed) {
        form->SetRowCount(grid, needed);
    }
    const int columns = form->GetColumnCount(grid);
    for (int row = 1; row < form->GetRowCount(grid); ++row) {
        const std::size_t index = static_cast<std::size_t>(row - 1);
        for (int column = 0; column < columns; ++column) {
            const std::size_t c = static_cast<std::size_t>(column);
            const bool given = index < rows.size() && c < rows[index].size();
            form->SetCell(grid, column, row, given ? rows[index][c] : std::string());
        }
    }
}

void TModel::LoadDesign(const TDesign& design)
{
    project = design.project;
    pendingEdit = false;
    updateEnabled = false;
    for (TGrid grid : kLoadGrids) {
        TypeRows(grid, design.loads[LoadGroupIndex(grid)]);
    }
    ReadLoadGroups();
    for (TField field : kCommitOrder) {
        form->SetText(field, design.Input(field));
        ValidateField(field, true);
    }
    TypeRows(TGrid::PileLayout, design.pileLayout);
    form->SetChecked(TCheckBox::SymmetricPileLayout, design.symmetricAboutXX);
    ReadPileLayout(true);
    for (TField field : kCapacityFields) {
        form->SetText(field, design.Input(field));
        ValidatePileCapacity(field, true);
    }
    // At start-up the AutoUpdate box is ticked; a design opened with it cleared keeps it so.
    updateEnabled = form->IsChecked(TCheckBox::AutoUpdate);
    NotifyViews();
}

void TModel::LoadDefaults()
{
    LoadDesign(WithDecimalSeparator(DefaultDesign(), '.', decimalSeparator));
}

TDesign TModel::CaptureDesign() const
{
    TDesign design;
    for (const TFieldRule& rule : FieldRules()) {
        design.Input(rule.field) = form->GetText(rule.field);
    }
    design.symmetricAboutXX = form->IsChecked(TCheckBox::SymmetricPileLayout);
    const auto capture = [this](TGrid grid) {
        TDesign::Rows rows;
        const int columns = form->GetColumnCount(grid);
        for (int row = 1; row < form->GetRowCount(grid); ++row) {
            std::vector<std::string> cells;
            for (int column = 0; column < columns; ++column) {
                cells.push_back(form->GetCell(grid, column, row));
            }
            rows.push_back(std::move(cells));
        }
        const auto blank = [](const std::vector<std::string>& cells) {
            return std::all_of(cells.begin(), cells.end(),
                               [](const std::string& cell) { return cell.empty(); });
        };
        while (!rows.empty() && blank(rows.back())) {
            rows.pop_back();
        }
        return rows;
    };
    design.pileLayout = capture(TGrid::PileLayout);
    for (TGrid grid : kLoadGrids) {
        design.loads[LoadGroupIndex(grid)] = capture(grid);
    }
    design.project = project;
    return design;
}

void TModel::SetProject(const TProject& typed)
{
    project = typed;
    NotifyViews();
}
