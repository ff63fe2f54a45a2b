#include "document/memoryform.h"

#include "document/designunits.h"
#include "document/grids.h"

TMemoryForm::TMemoryForm()
{
    for (const TGridRule& rule : GridRules()) {
        GridState& grid = Grid(rule.grid);
        grid.columns = rule.columnCount;
        grid.cells.assign(static_cast<std::size_t>(rule.rowCount),
                          std::vector<std::string>(static_cast<std::size_t>(rule.columnCount)));
        for (int c = 0; c < rule.columnCount; ++c) {
            grid.cells[0][static_cast<std::size_t>(c)] = GridHeading(rule.grid, c, TInputUnits());
        }
    }
}

std::string TMemoryForm::GetText(TField field) const
{
    return Field(field).text;
}
void TMemoryForm::SetText(TField field, const std::string& text)
{
    Field(field).text = text;
}
void TMemoryForm::SetInvalid(TField field, bool invalid)
{
    Field(field).invalid = invalid;
}
bool TMemoryForm::IsInvalid(TField field) const
{
    return Field(field).invalid;
}
void TMemoryForm::SetHint(TField field, const std::string& hint)
{
    Field(field).hint = hint;
}
bool TMemoryForm::IsModified(TField field) const
{
    return Field(field).modified;
}
void TMemoryForm::SetModified(TField field, bool modified)
{
    Field(field).modified = modified;
}

bool& TMemoryForm::Box(TCheckBox box)
{
    switch (box) {
    case TCheckBox::AutoUpdate: return autoUpdate;
    case TCheckBox::SymmetricPileLayout: return symmetricPileLayout;
    case TCheckBox::PileCoordinates: break;
    }
    return pileCoordinates;
}

bool TMemoryForm::IsChecked(TCheckBox box) const
{
    switch (box) {
    case TCheckBox::AutoUpdate: return autoUpdate;
    case TCheckBox::SymmetricPileLayout: return symmetricPileLayout;
    case TCheckBox::PileCoordinates: break;
    }
    return pileCoordinates;
}

void TMemoryForm::SetChecked(TCheckBox box, bool checked)
{
    Box(box) = checked;
}

std::string TMemoryForm::GetCell(TGrid grid, int column, int row) const
{
    const GridState& g = Grid(grid);
    if (row < 0 || column < 0 || row >= static_cast<int>(g.cells.size()) || column >= g.columns) {
        return {};
    }
    return g.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void TMemoryForm::SetCell(TGrid grid, int column, int row, const std::string& text)
{
    GridState& g = Grid(grid);
    if (row < 0 || column < 0 || row >= static_cast<int>(g.cells.size()) || column >= g.columns) {
        return;
    }
    g.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
}

int TMemoryForm::GetRowCount(TGrid grid) const
{
    return static_cast<int>(Grid(grid).cells.size());
}

void TMemoryForm::SetRowCount(TGrid grid, int rows)
{
    GridState& g = Grid(grid);
    // The heading row always stays.
    g.cells.resize(static_cast<std::size_t>(rows < 1 ? 1 : rows),
                   std::vector<std::string>(g.columns));
}

int TMemoryForm::GetColumnCount(TGrid grid) const
{
    return Grid(grid).columns;
}

std::string TMemoryForm::GetReportText() const
{
    std::string text;
    for (const ReportLine& line : report) {
        text += line.text;
        text += '\n';
    }
    return text;
}

std::string TMemoryForm::GetStatusText(int panel) const
{
    const auto found = statusTexts.find(panel);
    return found == statusTexts.end() ? std::string() : found->second;
}
