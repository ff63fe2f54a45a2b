// The main window's tables as spreadsheets, its undo steps, the place it keeps between
// sessions, and the state of an edit shown over the views.

#include <algorithm>
#include <set>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QUndoStack>

#include "document/fields.h"
#include "document/grids.h"
#include "document/model.h"
#include "document/paste.h"
#include "engineering/pilelayout.h"
#include "window/editbanner.h"
#include "window/mainform.h"
#include "window/settings.h"
#include "window/verdictbanner.h"

namespace {

// One committed change: what undoes it and what does it again. The change has already been
// made when the step is pushed, so the first redo does nothing.
class TUndoStep final : public QUndoCommand {
public:
    TUndoStep(const QString& text, std::function<void()> undoIt, std::function<void()> redoIt)
        : QUndoCommand(text), undoIt(std::move(undoIt)), redoIt(std::move(redoIt))
    {
    }
    void undo() override { undoIt(); }
    void redo() override
    {
        if (pushed) {
            redoIt();
        }
        pushed = true;
    }

private:
    std::function<void()> undoIt;
    std::function<void()> redoIt;
    bool pushed = false;
};

// Column 0 of the pile coordinates is the pile's number, which the model writes.
bool IsInputColumn(TGrid grid, int column)
{
    return grid != TGrid::PileCoordinates || column > 0;
}

} // namespace

// ---- Tables ----

TMainForm::TTableCells TMainForm::TableCells(TGrid grid) const
{
    const QTableWidget* table = Grid(grid);
    TTableCells cells(static_cast<std::size_t>(table->rowCount()));
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            cells[static_cast<std::size_t>(row)].push_back(item != nullptr ? item->text()
                                                                           : QString());
        }
    }
    return cells;
}

void TMainForm::ShowTableCells(TGrid grid, const TTableCells& cells)
{
    QTableWidget* table = Grid(grid);
    const bool wasSetting = settingCells;
    settingCells = true;
    table->setRowCount(static_cast<int>(cells.size()));
    for (std::size_t row = 0; row < cells.size(); ++row) {
        for (std::size_t column = 0; column < cells[row].size(); ++column) {
            SetCell(grid, static_cast<int>(column), static_cast<int>(row) + 1,
                    cells[row][column].toStdString());
        }
    }
    settingCells = wasSetting;
    CheckGrid(grid);
}

void TMainForm::CommitTableChange(TGrid grid, const QString& what, bool commitNow)
{
    const std::size_t g = static_cast<std::size_t>(grid);
    const TTableCells before = tableCells[g];
    const TTableCells after = TableCells(grid);
    CheckGrid(grid);
    if (commitNow) {
        Guarded([this, grid] { ReadGrid(grid); });
    }
    tableCells[g] = TableCells(grid);
    if (before != after) {
        const auto show = [this, grid](const TTableCells& cells) {
            ShowTableCells(grid, cells);
            ReadGrid(grid);
            tableCells[static_cast<std::size_t>(grid)] = TableCells(grid);
        };
        PushUndoStep(
            what, [show, before] { show(before); }, [show, after] { show(after); });
    }
    UpdateTitle();
}

void TMainForm::CommitLayoutRow()
{
    Guarded([this] { ReadGrid(TGrid::PileLayout); });
    tableCells[static_cast<std::size_t>(TGrid::PileLayout)] = TableCells(TGrid::PileLayout);
}

void TMainForm::PasteClipboardInto(TGrid grid)
{
    TSheetTable* table = Sheet(grid);
    const QString text = QApplication::clipboard()->text();
    QString value = text;
    if (value.endsWith('\n')) {
        value.chop(1);
    }
    if (value.endsWith('\r')) {
        value.chop(1);
    }
    const bool oneValue =
        !value.isEmpty() && !value.contains('\t') && !value.contains('\n') && !value.contains('\r');
    if (oneValue) {
        // One value goes where a typed one would: into the open editor, or the current cell.
        if (QLineEdit* editor = table->OpenEditor()) {
            editor->insert(value);
            return;
        }
        const int row = table->currentRow();
        const int column = table->currentColumn();
        if (row < 0 || column < 0 || !IsInputColumn(grid, column)) {
            return;
        }
        settingCells = true;
        SetCell(grid, column, row + 1, value.toStdString());
        settingCells = false;
        CommitTableChange(grid, tr("Paste"));
        return;
    }
    // A block never goes into one cell: an open editor is closed and what it held dropped.
    table->CloseEditorUnsaved();
    const int column = std::max(0, table->currentColumn());
    const int row = std::max(0, table->currentRow()) + 1;
    const std::string block = text.toStdString();
    // A block that does not fit, or would take the table past the rows a design holds, is
    // refused whole, with the reason.
    if (const auto problem = PasteProblem(*this, grid, column, row, block)) {
        dialogs->ShowMessage(tr("Could Not Paste Clipboard"), QString::fromStdString(*problem),
                             false);
        return;
    }
    settingCells = true;
    PasteIntoGrid(*this, grid, column, row, block);
    settingCells = false;
    CommitTableChange(grid, tr("Paste"));
}

void TMainForm::ClearSelectedCells(TGrid grid)
{
    TSheetTable* table = Sheet(grid);
    table->CloseEditorUnsaved();
    settingCells = true;
    QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    if (ranges.isEmpty() && table->currentRow() >= 0 && table->currentColumn() >= 0) {
        ranges.push_back(QTableWidgetSelectionRange(table->currentRow(), table->currentColumn(),
                                                    table->currentRow(), table->currentColumn()));
    }
    for (const QTableWidgetSelectionRange& range : ranges) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
                if (IsInputColumn(grid, column)) {
                    SetCell(grid, column, row + 1, std::string());
                }
            }
        }
    }
    settingCells = false;
    CommitTableChange(grid, tr("Clear Cells"));
}

void TMainForm::InsertRow(TGrid grid)
{
    TSheetTable* table = Sheet(grid);
    CommitOpenCellEditor();
    const int row = table->currentRow() >= 0 ? table->currentRow() : table->rowCount();
    settingCells = true;
    table->insertRow(row);
    settingCells = false;
    table->setCurrentCell(row, std::max(0, table->currentColumn()));
    CommitTableChange(grid, tr("Insert Row"));
}

void TMainForm::DeleteRows(TGrid grid)
{
    TSheetTable* table = Sheet(grid);
    table->CloseEditorUnsaved();
    std::set<int> rows;
    for (const QTableWidgetSelectionRange& range : table->selectedRanges()) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            rows.insert(row);
        }
    }
    if (rows.empty() && table->currentRow() >= 0) {
        rows.insert(table->currentRow());
    }
    if (rows.empty()) {
        return;
    }
    settingCells = true;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        table->removeRow(*row);
    }
    // The rows below move up, and blank rows keep the table at the size it opens with.
    const int opening = RuleOf(grid).rowCount - 1;
    if (table->rowCount() < opening) {
        table->setRowCount(opening);
    }
    settingCells = false;
    CommitTableChange(grid, tr("Delete Row"));
}

void TMainForm::ShowGridMenu(TGrid grid, const QPoint& globalPosition)
{
    gridMenuSource = grid;
    gridMenu->popup(globalPosition);
}

// ---- Undo ----

void TMainForm::PushUndoStep(const QString& what, std::function<void()> undo,
                             std::function<void()> redo)
{
    if (replaying) {
        return;
    }
    const auto replay = [this](const std::function<void()>& step) {
        return [this, step] {
            replaying = true;
            Guarded(step);
            replaying = false;
            UpdateTitle();
        };
    };
    undoStack->push(new TUndoStep(what, replay(std::move(undo)), replay(std::move(redo))));
}

void TMainForm::ResetUndo()
{
    undoStack->clear();
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        committedTexts[f] = Edit(static_cast<TField>(f))->text();
    }
    for (std::size_t g = 0; g < kGridCount; ++g) {
        tableCells[g] = TableCells(static_cast<TGrid>(g));
    }
    committedPileSource = pileSourceList->currentIndex();
    pendingField.reset();
}

void TMainForm::ApplyFieldText(TField field, const QString& text)
{
    Edit(field)->setText(text);
    OnFieldCommitted(field);
}

void TMainForm::ApplyPileSource(int index, const TTableCells& coordinates)
{
    ShowTableCells(TGrid::PileCoordinates, coordinates);
    model->SetPileSource(index == 1);
    committedPileSource = index;
    tableCells[static_cast<std::size_t>(TGrid::PileCoordinates)] =
        TableCells(TGrid::PileCoordinates);
    CheckPileSource();
}

// ---- Window settings ----

void TMainForm::RestoreWindowSettings()
{
    QSettings settings = OrvaneSettings();
    settings.beginGroup("window");
    if (settings.contains("geometry")) {
        restoreGeometry(settings.value("geometry").toByteArray());
    }
    if (settings.contains("mainSplitter")) {
        mainSplitter->restoreState(settings.value("mainSplitter").toByteArray());
    }
    if (settings.contains("loadSplitter")) {
        loadSplitter->restoreState(settings.value("loadSplitter").toByteArray());
    }
    const auto restorePage = [&settings](QTabWidget* pages, const char* key) {
        const int page = settings.value(key, pages->currentIndex()).toInt();
        if (page >= 0 && page < pages->count()) {
            pages->setCurrentIndex(page);
        }
    };
    restorePage(inputPages, "inputPage");
    restorePage(viewPages, "viewPage");
    settings.endGroup();
}

void TMainForm::SaveWindowSettings() const
{
    QSettings settings = OrvaneSettings();
    settings.beginGroup("window");
    settings.setValue("geometry", saveGeometry());
    settings.setValue("mainSplitter", mainSplitter->saveState());
    settings.setValue("loadSplitter", loadSplitter->saveState());
    settings.setValue("inputPage", inputPages->currentIndex());
    settings.setValue("viewPage", viewPages->currentIndex());
    settings.endGroup();
}

// ---- The state of an edit ----

void TMainForm::ShowEditState()
{
    if (!model) {
        return;
    }
    for (std::size_t g = 0; g < kGridCount; ++g) {
        MarkLeftOutRows(static_cast<TGrid>(g));
    }
    std::optional<TField> invalid;
    for (TField field : kReadingOrder) {
        if (IsInvalid(field)) {
            invalid = field;
            break;
        }
    }
    QString message;
    if (model->GetPendingEdit() && pendingField) {
        message = tr("%1 is being edited: press Enter to apply it.")
                      .arg(RuleOf(*pendingField).acceptedHint);
    } else if (invalid) {
        message = tr("Not valid: %1").arg(Edit(*invalid)->toolTip());
    } else if (model->GetPendingEdit()) {
        message = tr("A table edit is pending: press Enter to apply it.");
    }
    const bool held = !message.isEmpty() && model->HoldsLastResults() && !reportLines.empty();
    viewsDimmed = held;
    if (held) {
        verdictBanner->ShowBlank();
    }
    UpdateExportAction();
    if (message.isEmpty()) {
        editBanner->Clear();
    } else {
        editBanner->ShowMessage(held ? tr("%1 The views show the last results.").arg(message)
                                     : message);
    }
    for (TDimOverlay* overlay : findChildren<TDimOverlay*>()) {
        overlay->setVisible(held);
        if (held) {
            overlay->raise();
        }
    }
}

// ---- Rows left out of the design ----

void TMainForm::MarkLeftOutRows(TGrid grid)
{
    const std::size_t g = static_cast<std::size_t>(grid);
    QTableWidget* table = Grid(grid);
    std::map<int, QString> rows;
    const auto leaveOut = [&rows](int tableRow, const QString& why) {
        rows[tableRow] = tr("Row %1 is left out of the design: %2").arg(tableRow + 1).arg(why);
    };
    if (grid == TGrid::PileLayout) {
        if (!IsChecked(TCheckBox::PileCoordinates)) {
            for (int row = 1; row < GetRowCount(grid); ++row) {
                const TPileLayoutRow cells{GetCell(grid, 0, row), GetCell(grid, 1, row),
                                           GetCell(grid, 2, row)};
                const bool blank =
                    cells.count.empty() && cells.spacing.empty() && cells.offset.empty();
                if (!blank && !ReadPileRow(cells, model->GetDecimalSeparator())) {
                    leaveOut(row - 1, tr("a row needs a whole number of piles from 2 up, an X "
                                         "spacing and a Y offset"));
                }
            }
        }
    } else if (grid == TGrid::PileCoordinates) {
        for (int row : model->GetSkippedPileRows()) {
            leaveOut(row - 1, tr("x and y must both be numbers"));
        }
    } else {
        for (const TLoadRow& row : model->GetLoadGroup(grid)) {
            if (!row.Computable()) {
                leaveOut(row.row - 1, QString::fromStdString(row.problems.front().Describe()));
            }
        }
    }
    if (rows == leftOutRows[g]) {
        return;
    }
    std::set<int> changed;
    for (const auto& entry : rows) {
        changed.insert(entry.first);
    }
    for (const auto& entry : leftOutRows[g]) {
        changed.insert(entry.first);
    }
    leftOutRows[g] = std::move(rows);
    for (int row : changed) {
        if (row < 0 || row >= table->rowCount()) {
            continue;
        }
        for (int column = 0; column < table->columnCount(); ++column) {
            ColourCell(grid, row + 1, column);
        }
        const auto reason = leftOutRows[g].find(row);
        const bool out = reason != leftOutRows[g].end();
        auto* heading = table->verticalHeaderItem(row);
        if (heading == nullptr) {
            heading = new QTableWidgetItem(QString::number(row + 1));
            table->setVerticalHeaderItem(row, heading);
        }
        heading->setForeground(out ? QBrush(Qt::red) : QBrush());
        heading->setToolTip(out ? reason->second : QString());
    }
}
