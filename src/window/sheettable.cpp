#include "window/sheettable.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// Every editor the table opens is watched by the table, so that a pasted block and the right
// button reach the table and not the editor's text box.
class TSheetDelegate final : public QStyledItemDelegate {
public:
    explicit TSheetDelegate(TSheetTable* table) : QStyledItemDelegate(table), table(table) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor != nullptr) {
            editor->installEventFilter(table);
        }
        return editor;
    }

private:
    TSheetTable* table;
};

} // namespace

TSheetTable::TSheetTable(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent)
{
    setItemDelegate(new TSheetDelegate(this));
}

bool TSheetTable::IsBlock(const QString& text)
{
    QString cells = text;
    // A spreadsheet ends a copied block, even of one cell, with a line break.
    if (cells.endsWith('\n')) {
        cells.chop(1);
    }
    if (cells.endsWith('\r')) {
        cells.chop(1);
    }
    return cells.contains('\t') || cells.contains('\n');
}

QString TSheetTable::SelectionText() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) {
        const QTableWidgetItem* current = currentItem();
        return current != nullptr ? current->text() + '\n' : QString();
    }
    // The selection is one block: the table selects contiguous cells only.
    const QTableWidgetSelectionRange& range = ranges.front();
    QString text;
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            if (column > range.leftColumn()) {
                text += '\t';
            }
            if (const QTableWidgetItem* cell = item(row, column)) {
                text += cell->text();
            }
        }
        text += '\n';
    }
    return text;
}

QLineEdit* TSheetTable::OpenEditor() const
{
    if (state() != QAbstractItemView::EditingState) {
        return nullptr;
    }
    return qobject_cast<QLineEdit*>(indexWidget(currentIndex()));
}

void TSheetTable::CloseEditorUnsaved()
{
    if (QLineEdit* editor = OpenEditor()) {
        QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        setFocus();
    }
}

TSheetTable::TKeyCommand TSheetTable::CommandOf(const QKeyEvent* key)
{
    if (key->matches(QKeySequence::Copy)) {
        return TKeyCommand::Copy;
    }
    if (key->matches(QKeySequence::Cut)) {
        return TKeyCommand::Cut;
    }
    if (key->matches(QKeySequence::Paste)) {
        return TKeyCommand::Paste;
    }
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier &&
        (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace)) {
        return TKeyCommand::Clear;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        // Ctrl++ is typed with Shift on most keyboards, and as Ctrl+= without it.
        if (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Equal) {
            return TKeyCommand::InsertRow;
        }
        if (key->key() == Qt::Key_Minus) {
            return TKeyCommand::DeleteRow;
        }
    }
    return TKeyCommand::None;
}

bool TSheetTable::event(QEvent* event)
{
    // The table's own keys win over the window's shortcuts of the same keys, so that they act
    // on the selection.
    if (event->type() == QEvent::ShortcutOverride &&
        CommandOf(static_cast<QKeyEvent*>(event)) != TKeyCommand::None) {
        event->accept();
        return true;
    }
    return QTableWidget::event(event);
}

void TSheetTable::keyPressEvent(QKeyEvent* event)
{
    switch (CommandOf(event)) {
    case TKeyCommand::Copy: QApplication::clipboard()->setText(SelectionText()); return;
    case TKeyCommand::Cut:
        QApplication::clipboard()->setText(SelectionText());
        emit ClearRequested();
        return;
    case TKeyCommand::Paste: emit PasteRequested(); return;
    case TKeyCommand::Clear: emit ClearRequested(); return;
    case TKeyCommand::InsertRow: emit InsertRowRequested(); return;
    case TKeyCommand::DeleteRow: emit DeleteRowRequested(); return;
    case TKeyCommand::None: break;
    }
    QTableWidget::keyPressEvent(event);
}

bool TSheetTable::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (editor == nullptr) {
        return QTableWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
        IsBlock(QApplication::clipboard()->text())) {
        // A block never goes into one cell: what the editor held is dropped.
        CloseEditorUnsaved();
        emit PasteRequested();
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        // The table's menu, not the text box's: its Paste fills the table. The cell keeps
        // what was typed.
        const QPoint where = static_cast<QContextMenuEvent*>(event)->globalPos();
        commitData(editor);
        QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        setFocus();
        emit MenuRequested(where);
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void TSheetTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableWidget::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        emit EditSubmitted();
    }
}
