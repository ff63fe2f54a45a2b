#pragma once

#include <QString>
#include <QTableWidget>

class QLineEdit;

// A table that edits as a spreadsheet does. The keys act on the selection: Ctrl+C copies it as
// tab-separated lines, Ctrl+X copies and clears it, Delete and Backspace clear it, Ctrl+V
// pastes, Ctrl++ inserts a row and Ctrl+- deletes one. A clipboard of several cells goes to the
// table even while a cell's editor is open: the editor is closed unsaved and the block is pasted
// from the current cell. The table only asks; its owner changes the cells and commits them.
class TSheetTable final : public QTableWidget {
    Q_OBJECT

public:
    TSheetTable(int rows, int columns, QWidget* parent = nullptr);

    // The selected cells as a spreadsheet copies them: one line a row, cells separated by tabs.
    QString SelectionText() const;
    // The editor of the cell being edited, or null.
    QLineEdit* OpenEditor() const;
    // Closes the open editor without handing its text to the cell.
    void CloseEditorUnsaved();
    // True when clipboard text holds more than one cell.
    static bool IsBlock(const QString& text);

signals:
    void PasteRequested();
    void ClearRequested();
    void InsertRowRequested();
    void DeleteRowRequested();
    // A cell's edit was finished with Enter.
    void EditSubmitted();
    // The context menu was asked for at a global position.
    void MenuRequested(const QPoint& globalPosition);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    enum class TKeyCommand { None, Copy, Cut, Paste, Clear, InsertRow, DeleteRow };
    static TKeyCommand CommandOf(const QKeyEvent* key);
};
