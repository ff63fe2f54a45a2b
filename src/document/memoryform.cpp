#include "document/memoryform.h"

namespace {

void SetHeadings(std::vector<std::string>& row, std::initializer_list<const char*> headings)
{
    std::size_t column = 0;
    for (const char* heading : headings) {
        row[column++] = heading;
    }
}

} // namespace

TMemoryForm::TMemoryForm()
{
    for (std::size_t g = 0; g < kGridCount; ++g) {
        const bool layout = static_cast<TGrid>(g) == TGrid::PileLayout;
        GridState& grid = grids[g];
        grid.columns = layout ? 3 : 4;
        grid.cells.assign(layout ? 10 : 25, std::vector<std::string>(grid.columns));
        if (layout) {
            SetHeadings(grid.cells[0], {" No. Piles", " X Spacing", " Y Offset"});
        } else {
            SetHeadings(grid.cells[0], {" Load Case", " Axial (kN)", " Mxx (kN m)", " Myy (kN m)"});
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

bool TMemoryForm::IsChecked(TCheckBox box) const
{
    return box == TCheckBox::AutoUpdate ? autoUpdate : symmetricPileLayout;
}

void TMemoryForm::SetChecked(TCheckBox box, bool checked)
{
    (box == TCheckBox::AutoUpdate ? autoUpdate : symmetricPileLayout) = checked;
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
