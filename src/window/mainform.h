#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QMainWindow>
#include <QPoint>

#include "document/design.h"
#include "document/form.h"
#include "window/dialogs.h"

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
class QTabWidget;
class QWidget;
class TAboutForm;
class TDrawingView;
class TModel;
class TOutputView;
class TPlanCaseChooser;
class TVerdictBanner;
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
    bool IsModified(TField field) const override;
    void SetModified(TField field, bool modified) override;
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
    QTableWidget* Grid(TGrid grid) const { return grids[static_cast<std::size_t>(grid)]; }
    QCheckBox* AutoUpdateBox() const { return autoUpdateBox; }
    QCheckBox* SymmetricBox() const { return symmetricBox; }
    // The Piles page's choice of where the piles come from: "Layout from rows" (index 0) or
    // "Coordinates" (index 1), the form's TCheckBox::PileCoordinates.
    QComboBox* PileSourceList() const { return pileSourceList; }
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
    TAboutForm* aboutForm = nullptr;

    std::array<QLineEdit*, kFieldCount> edits{};
    std::array<bool, kFieldCount> invalidMarks{};
    std::array<bool, kFieldCount> modifiedMarks{};
    std::array<QTableWidget*, kGridCount> grids{};
    std::array<int, kGridCount> lastSelectedRow{};
    std::array<QPoint, kGridCount> mouseDownCell{};
    std::array<QPushButton*, 3> collapseButtons{};
    std::array<QPushButton*, 3> expandButtons{};
    std::array<QWidget*, 3> loadPanels{};
    QWidget* firstLoadHeader = nullptr;
    QCheckBox* autoUpdateBox = nullptr;
    QCheckBox* symmetricBox = nullptr;
    QComboBox* pileSourceList = nullptr;
    std::array<QLineEdit*, 4> projectEdits{};
    QPlainTextEdit* notesEdit = nullptr;
    QPushButton* updateButton = nullptr;
    QProgressBar* progressBar = nullptr;
    QPlainTextEdit* output = nullptr;
    QTabWidget* viewPages = nullptr;
    TVerdictBanner* verdictBanner = nullptr;
    TPlanCaseChooser* planCaseChooser = nullptr;
    std::array<QLabel*, 3> statusPanels{};
    QMenu* gridMenu = nullptr;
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
    };
    TSavedInput saved;
    std::array<bool, kFieldCount> fieldDiffers{};
    bool symmetricDiffers = false;
    bool pileSourceDiffers = false;
    bool projectDiffers = false;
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
    void SetLoadSectionCollapsed(int section, bool collapsed);
    void ResizeLoadColumns();
    // Mouse handling of the grids a click edits: the load grids and the pile coordinates.
    bool LoadGridMouse(TGrid grid, QEvent* event);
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
    void LoadDesignIntoWindow(const TDesign& design, const QString& path);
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
