#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QMainWindow>
#include <QPoint>

#include "document/design.h"
#include "document/form.h"
#include "window/dialogs.h"
#include "window/sheettable.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QUndoStack;
class QWidget;
class TAboutForm;
class TDrawingView;
class TModel;
class TOutputView;
class TPlanCaseChooser;
class TVerdictBanner;
class TEditBanner;
struct TDesign;
enum class TFieldGroup;

namespace canvas {
class GBuilderWindow;
}
namespace realscroll {
class TScrollCanvas;
}

// The main window: the input fields and tables on the left, the plan drawing and the report on
// the right. It implements the form interface on its controls and routes every event to the
// model; it computes nothing itself. An exception escaping a handler is shown in one message
// box and the window goes on.
class TMainForm final : public QMainWindow, public TForm {
    Q_OBJECT

public:
    // `dialogs` answers the window's questions; null means the desktop's dialogs. The window
    // opens with the start-up design drawn and its report written.
    explicit TMainForm(std::unique_ptr<TDialogs> dialogs = nullptr, QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- TForm ----
    std::string GetText(TField field) const override;
    void SetText(TField field, const std::string& text) override;
    void SetInvalid(TField field, bool invalid) override;
    bool IsInvalid(TField field) const override;
    void SetHint(TField field, const std::string& hint) override;
    void SetUnusual(TField field, bool unusual) override;
    bool IsUnusual(TField field) const { return unusualMarks[static_cast<std::size_t>(field)]; }
    bool IsModified(TField field) const override;
    void SetModified(TField field, bool modified) override;
    void SetUnitLabel(TField field, const std::string& text) override;
    bool IsChecked(TCheckBox box) const override;
    void SetChecked(TCheckBox box, bool checked) override;
    std::string GetCell(TGrid grid, int column, int row) const override;
    void SetCell(TGrid grid, int column, int row, const std::string& text) override;
    int GetRowCount(TGrid grid) const override;
    void SetRowCount(TGrid grid, int rows) override;
    int GetColumnCount(TGrid grid) const override;
    void SetReport(std::vector<TReportLine> lines) override;
    void SetProgress(int percent) override;
    void SetStatusText(int panel, const std::string& text) override;

    // ---- For tests and the program ----
    TModel& Model() { return *model; }
    QLineEdit* Edit(TField field) const { return edits[static_cast<std::size_t>(field)]; }
    QLabel* UnitLabel(TField field) const { return unitLabels[static_cast<std::size_t>(field)]; }
    QTableWidget* Grid(TGrid grid) const { return grids[static_cast<std::size_t>(grid)]; }
    TSheetTable* Sheet(TGrid grid) const { return grids[static_cast<std::size_t>(grid)]; }
    QCheckBox* AutoUpdateBox() const { return autoUpdateBox; }
    QCheckBox* SymmetricBox() const { return symmetricBox; }
    // The Piles page's choice of where the piles come from: "Layout from rows" (index 0) or
    // "Coordinates" (index 1), the form's TCheckBox::PileCoordinates.
    QComboBox* PileSourceList() const { return pileSourceList; }
    // The column's Shape list: the entries of kColumnShapes, in order.
    QComboBox* ColumnShapeList() const { return columnShapeList; }
    // The Project page: the project, structure, designer and checker lines, in that order, and
    // the notes.
    QLineEdit* ProjectEdit(std::size_t line) const { return projectEdits[line]; }
    QPlainTextEdit* NotesEdit() const { return notesEdit; }
    QPushButton* UpdateButton() const { return updateButton; }
    QPushButton* CollapseButton(int section) const { return collapseButtons[section]; }
    QPushButton* ExpandButton(int section) const { return expandButtons[section]; }
    QWidget* LoadPanel(int section) const { return loadPanels[section]; }
    realscroll::TScrollCanvas* Surface() const { return scrollCanvas; }
    QPlainTextEdit* Output() const { return output; }
    // The verdict above the plan and the report.
    TVerdictBanner* VerdictBanner() const { return verdictBanner; }
    QProgressBar* Progress() const { return progressBar; }
    QString StatusText(int panel) const;
    QAction* Action(const QString& name) const;
    TAboutForm* AboutBox() const { return aboutForm; }
    // The report as the view wrote it: one text a line, with its bold flag.
    using ReportLine = TReportLine;
    const std::vector<ReportLine>& ReportLines() const { return reportLines; }
    // Pastes the clipboard's text into a load grid or the pile coordinates at the grid's current
    // cell, as the context menu's Paste does; refused text gets the "Could Not Paste Clipboard"
    // box.
    void PasteClipboardInto(TGrid grid);
    // The spreadsheet commands of a table, each one committed change and one undo step: the
    // selected cells emptied, a blank row inserted above the current one, the selected rows
    // deleted.
    void ClearSelectedCells(TGrid grid);
    void InsertRow(TGrid grid);
    void DeleteRows(TGrid grid);
    // Every committed change of the design, undone and redone one at a time.
    QUndoStack* UndoStack() const { return undoStack; }
    // The splitter between the input pane and the views, and the one between the load tables.
    QSplitter* MainSplitter() const { return mainSplitter; }
    QSplitter* LoadSplitter() const { return loadSplitter; }
    QTabWidget* InputPages() const { return inputPages; }
    QTabWidget* ViewPages() const { return viewPages; }
    // The line above the views while they show the last results, dimmed, during an edit.
    TEditBanner* EditBanner() const { return editBanner; }
    // Runs a handler with the top-level error display: an exception becomes one message box.
    void Guarded(const std::function<void()>& handler);

    // ---- Design files ----
    // The design's file, empty while it has none.
    const QString& DesignPath() const { return designPath; }
    // True while the design differs from its file (or from the start-up design).
    bool HasUnsavedChanges() const;
    // Each returns false when the user cancelled or the operation failed (with a message).
    bool NewDesign();
    bool OpenDesign(const QString& path);
    bool SaveDesign();
    bool SaveDesignAs(const QString& path);
    bool ExportReport(const QString& path);
    // File > Print: the report's pages, as its PDF has them, on the printer the user chooses.
    bool PrintReport();
    // File > Open Recent: the designs opened or saved last, newest first.
    QMenu* RecentMenu() const { return recentMenu; }
    // Writes the plan as the window shows its case, fitted: SVG for a .svg name, otherwise PNG
    // at the width the user chooses.
    bool ExportPlan(const QString& path);
    TPlanCaseChooser* PlanCaseChooser() const { return planCaseChooser; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<TDialogs> dialogs;
    // Owned in construction order; destroyed model first (see the destructor).
    std::unique_ptr<TModel> model;
    realscroll::TScrollCanvas* scrollCanvas = nullptr;
    std::unique_ptr<canvas::GBuilderWindow> builderWindow;
    std::unique_ptr<TDrawingView> drawingView;
    std::unique_ptr<TOutputView> outputView;
    std::unique_ptr<class TEditStateView> editStateView;
    TAboutForm* aboutForm = nullptr;

    std::array<QLineEdit*, kFieldCount> edits{};
    std::array<QLabel*, kFieldCount> unitLabels{};
    std::array<bool, kFieldCount> invalidMarks{};
    std::array<bool, kFieldCount> unusualMarks{};
    std::array<bool, kFieldCount> modifiedMarks{};
    std::array<TSheetTable*, kGridCount> grids{};
    std::array<int, kGridCount> lastSelectedRow{};
    std::array<QPoint, kGridCount> mouseDownCell{};
    std::array<QPushButton*, 3> collapseButtons{};
    std::array<QPushButton*, 3> expandButtons{};
    std::array<QWidget*, 3> loadPanels{};
    QCheckBox* autoUpdateBox = nullptr;
    QCheckBox* symmetricBox = nullptr;
    QComboBox* pileSourceList = nullptr;
    QComboBox* columnShapeList = nullptr;
    std::array<QLineEdit*, 4> projectEdits{};
    QPlainTextEdit* notesEdit = nullptr;
    QPushButton* updateButton = nullptr;
    QProgressBar* progressBar = nullptr;
    QPlainTextEdit* output = nullptr;
    QTabWidget* viewPages = nullptr;
    QTabWidget* inputPages = nullptr;
    QSplitter* mainSplitter = nullptr;
    QSplitter* loadSplitter = nullptr;
    TEditBanner* editBanner = nullptr;
    QUndoStack* undoStack = nullptr;
    // True while the views show the last results, dimmed, during an edit.
    bool viewsDimmed = false;
    // True while an undo step is replayed: the replay pushes no step of its own.
    bool replaying = false;
    // What the undo steps start from: each field's text as last committed, each table as last
    // changed, and the pile source as last chosen.
    using TTableCells = std::vector<std::vector<QString>>;
    std::array<QString, kFieldCount> committedTexts;
    std::array<TTableCells, kGridCount> tableCells;
    int committedPileSource = 0;
    // The field whose text is typed but not committed, if any: the banner names it.
    std::optional<TField> pendingField;
    TVerdictBanner* verdictBanner = nullptr;
    TPlanCaseChooser* planCaseChooser = nullptr;
    std::array<QLabel*, 3> statusPanels{};
    QMenu* gridMenu = nullptr;
    QMenu* recentMenu = nullptr;
    TGrid gridMenuSource = TGrid::FactoredLoads;
    std::vector<ReportLine> reportLines;
    // Where the reader was in the last report shown: the horizontal and vertical scroll values.
    QPoint reportPlace;
    bool settingCells = false;

    QString designPath;
    // The design as last saved or opened, as the window showed it: every field, the symmetry
    // box, the pile source and every cell. Each change compares only its own place with it; the
    // design is unsaved while any place differs.
    struct TSavedInput {
        std::array<std::string, kFieldCount> fields;
        bool symmetric = true;
        bool pileCoordinates = false;
        std::array<std::vector<std::vector<std::string>>, kGridCount> cells;
        TProject project;
        TColumnShape columnShape = TColumnShape::UserDefined;
    };
    TSavedInput saved;
    std::array<bool, kFieldCount> fieldDiffers{};
    bool symmetricDiffers = false;
    bool pileSourceDiffers = false;
    bool projectDiffers = false;
    bool columnShapeDiffers = false;
    std::array<std::set<std::pair<int, int>>, kGridCount> cellsDiffering;

    QWidget* CreateFields();
    QWidget* CreateFootingPage();
    QWidget* CreatePilesPage();
    QWidget* CreateLoadingPage();
    QWidget* CreateProjectPage();
    QWidget* CreateViewPages();
    // A grid with the rows, columns, headings and widths of its rule.
    QTableWidget* CreateGrid(TGrid grid);
    void CreateMenus();
    void FillRecentMenu();
    // Puts a design file just opened or saved at the head of File > Open Recent.
    void RememberRecent(const QString& path);
    // What a save dialog suggests: the design's folder and name with `extension`, or
    // "Untitled" + `extension` in the working folder.
    QString SuggestedPath(const QString& extension) const;
    void CreateStatusBar();
    void ConnectEvents();
    void CreateModel();

    // Adds the fields of `group` from `row` down, each with its label and unit.
    void AddFields(class QGridLayout* layout, int row, TFieldGroup group);
    void OnFieldChanged(TField field);
    void OnFieldCommitted(TField field);
    // Any keystroke on the Project page: the model takes the whole page at once.
    void OnProjectChanged();
    void OnGridCurrentCellChanged(TGrid grid, int row);
    void OnGridItemChanged(TGrid grid, int row, int column);
    // Takes a grid as typed now into the design: a load group, the layout rows or the pile
    // coordinates.
    void ReadGrid(TGrid grid);
    // The user chose where the piles come from.
    void OnPileSourceChosen(int index);
    // The table the piles come from is enabled, the other one disabled.
    void ShowPileSource();
    void ColourCell(TGrid grid, int row, int column);
    // A field's colours: red text on a pale red ground while invalid, a pale amber ground while
    // valid but unusual.
    void ShowFieldMark(TField field);
    // The rows (from 0) of each table that hold something but are left out of the design, with
    // the reason; their heading is red and each of their cells says why.
    std::array<std::map<int, QString>, kGridCount> leftOutRows;
    void MarkLeftOutRows(TGrid grid);
    void SetLoadSectionCollapsed(int section, bool collapsed);
    // Columns share the table's width, each at least as wide as its heading.
    static void FitColumns(QTableWidget* table);
    // Mouse handling of the grids: a click edits the load grids and the pile coordinates, the
    // right button opens the menu of any grid.
    bool GridMouse(TGrid grid, QEvent* event);
    void ShowGridMenu(TGrid grid, const QPoint& globalPosition);
    // The table's cells as they stand, and the table set to such cells without raising edits.
    TTableCells TableCells(TGrid grid) const;
    void ShowTableCells(TGrid grid, const TTableCells& cells);
    // The user changed the table: one undo step named `what`, counted for the title, and with
    // `commitNow` taken into the design.
    void CommitTableChange(TGrid grid, const QString& what, bool commitNow = true);
    void CommitLayoutRow();
    // The undo marks of every field, table and the pile source taken from the window as it is.
    void ResetUndo();
    void PushUndoStep(const QString& what, std::function<void()> undo, std::function<void()> redo);
    // Sets a field's text and commits it, as Enter does.
    void ApplyFieldText(TField field, const QString& text);
    void ApplyPileSource(int index, const TTableCells& coordinates);
    // The window's place on the screen, its splitters and pages, kept between sessions.
    void RestoreWindowSettings();
    void SaveWindowSettings() const;
    // The views dimmed with a banner while an edit is pending or a field is invalid.
    void ShowEditState();
    static bool LeavesTheField(QEvent* event);
    // Hands the text of a cell being edited to its grid, so that it is saved and counted.
    void CommitOpenCellEditor();

    // The input on the screen becomes the saved design.
    void MarkSaved();
    void CheckField(TField field);
    void CheckSymmetric();
    void CheckPileSource();
    void CheckCell(TGrid grid, int tableRow, int column);
    void CheckGrid(TGrid grid);
    void CheckProject();
    // The Project page's texts, and the page filled from the model without raising edits.
    TProject ProjectOnPage() const;
    void ShowProject();
    // The model's column shape in the Shape list; the fields it derives read-only, and the
    // width labelled "Diameter" for a round column.
    void ShowColumnShape();
    void CheckColumnShape();
    void LoadDesignIntoWindow(const TDesign& design, const QString& path);
    // View > Units: SI and US customary, one checked; the model converts the design.
    void CreateUnitsMenu(class QMenu* view);
    void OnUnitSystemChosen(TUnitSystem system);
    // The menu's check follows the model's system (a file opened in the other one, say).
    void ShowUnitSystem();
    bool ConfirmDiscard();
    bool WriteDesignTo(const QString& path);
    void UpdateTitle();
    QString DesignName() const;
    void UpdateExportAction();
    bool ExportPdf(const QString& path);
    // The banner shows the model's verdict while there is a report, and is blank without one.
    void ShowVerdict();
    // Brings the report to the front at its first failing line (or its verdict when none fails).
    void ShowFirstFailure();
};
