// The File menu of the main window: designs kept in files, unsaved changes guarded, the
// report exported as PDF or text.

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSaveFile>
#include <QSettings>

#include "document/designfile.h"
#include "document/designunits.h"
#include "document/fields.h"
#include "document/model.h"
#include "document/savefile.h"
#include "window/dialogs.h"
#include "window/mainform.h"

#include "views/drawingview.h"
#include "views/outputview.h"
#include "window/planpicture.h"
#include "window/recentfiles.h"
#include "window/reportpdf.h"
#include "window/scrollcanvas.h"
#include "window/settings.h"

namespace {

constexpr const char* kDesignFilter =
    QT_TRANSLATE_NOOP("TMainForm", "Orvane designs (*.orvane);;All files (*)");
// The plan's picture in the PDF, and the size an exported plan suggests.

// Saves through the one path of every save (SaveFileWhole): a temporary file flushed to the
// disk and renamed, the file's permissions kept, a link written through, a read-only file
// left alone. Returns the reason of a failure ("the disk is full"), or an empty string.
QString WriteWhole(const QString& path, const QByteArray& bytes)
{
    return QString::fromStdString(SaveFileWhole(path.toStdString(), bytes.toStdString()));
}

} // namespace

QString TMainForm::DesignName() const
{
    return designPath.isEmpty() ? tr("Untitled") : QFileInfo(designPath).fileName();
}

// ---- The unsaved-change mark ----
// A keystroke compares one field with its saved text, an edited cell one cell: the title's mark
// never needs the whole design written out. Only a change of a grid's row count compares the
// whole grid, and asking before discarding compares everything once more.

bool TMainForm::HasUnsavedChanges() const
{
    if (symmetricDiffers || pileSourceDiffers || projectDiffers || columnShapeDiffers) {
        return true;
    }
    for (bool differs : fieldDiffers) {
        if (differs) {
            return true;
        }
    }
    for (const auto& cells : cellsDiffering) {
        if (!cells.empty()) {
            return true;
        }
    }
    return false;
}

void TMainForm::MarkSaved()
{
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        saved.fields[f] = GetText(static_cast<TField>(f));
    }
    saved.symmetric = IsChecked(TCheckBox::SymmetricPileLayout);
    saved.pileCoordinates = IsChecked(TCheckBox::PileCoordinates);
    for (std::size_t g = 0; g < kGridCount; ++g) {
        const TGrid grid = static_cast<TGrid>(g);
        std::vector<std::vector<std::string>>& rows = saved.cells[g];
        rows.assign(static_cast<std::size_t>(GetRowCount(grid) - 1), {});
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (int column = 0; column < GetColumnCount(grid); ++column) {
                rows[r].push_back(GetCell(grid, column, static_cast<int>(r) + 1));
            }
        }
        cellsDiffering[g].clear();
    }
    saved.project = ProjectOnPage();
    saved.columnShape = model->GetColumnShape();
    columnShapeDiffers = false;
    fieldDiffers = {};
    symmetricDiffers = false;
    pileSourceDiffers = false;
    projectDiffers = false;
}

void TMainForm::CheckField(TField field)
{
    const std::size_t f = static_cast<std::size_t>(field);
    fieldDiffers[f] = GetText(field) != saved.fields[f];
}

void TMainForm::CheckSymmetric()
{
    symmetricDiffers = IsChecked(TCheckBox::SymmetricPileLayout) != saved.symmetric;
}

void TMainForm::CheckPileSource()
{
    pileSourceDiffers = IsChecked(TCheckBox::PileCoordinates) != saved.pileCoordinates;
}

void TMainForm::CheckProject()
{
    projectDiffers = ProjectOnPage() != saved.project;
}

TProject TMainForm::ProjectOnPage() const
{
    const auto text = [this](std::size_t line) { return projectEdits[line]->text().toStdString(); };
    return {text(0), text(1), text(2), text(3), notesEdit->toPlainText().toStdString()};
}

void TMainForm::CheckColumnShape()
{
    columnShapeDiffers = model->GetColumnShape() != saved.columnShape;
}

void TMainForm::ShowColumnShape()
{
    const TColumnShape shape = model->GetColumnShape();
    {
        const QSignalBlocker quiet(columnShapeList);
        columnShapeList->setCurrentIndex(columnShapeList->findData(static_cast<int>(shape)));
    }
    for (TField field : {TField::ColumnLength, TField::ColumnArea}) {
        QLineEdit* edit = Edit(field);
        const bool derived = IsDerived(shape, field);
        edit->setReadOnly(derived);
        // A computed value looks computed: greyed, and says where it comes from.
        edit->setStyleSheet(derived ? "QLineEdit { background: palette(window); }" : QString());
        edit->setStatusTip(derived ? tr("Computed from the column's %1")
                                         .arg(shape == TColumnShape::Round ? tr("diameter")
                                                                           : tr("width and length"))
                                   : QString());
    }
    if (auto* label = findChild<QLabel*>(QString(RuleOf(TField::ColumnWidth).key) + "Label")) {
        label->setText(shape == TColumnShape::Round ? tr("Diameter")
                                                    : tr(RuleOf(TField::ColumnWidth).label));
    }
}

void TMainForm::ShowProject()
{
    const TProject& project = model->GetProject();
    const std::string* const lines[] = {&project.project, &project.structure, &project.designer,
                                        &project.checker};
    for (std::size_t line = 0; line < projectEdits.size(); ++line) {
        const QSignalBlocker quiet(projectEdits[line]);
        projectEdits[line]->setText(QString::fromStdString(*lines[line]));
    }
    const QSignalBlocker quiet(notesEdit);
    notesEdit->setPlainText(QString::fromStdString(project.notes));
}

// A cell beyond the saved rows was blank when saved: the design does not keep blank rows.
void TMainForm::CheckCell(TGrid grid, int tableRow, int column)
{
    const std::size_t g = static_cast<std::size_t>(grid);
    const std::vector<std::vector<std::string>>& rows = saved.cells[g];
    const std::size_t r = static_cast<std::size_t>(tableRow);
    const std::size_t c = static_cast<std::size_t>(column);
    const std::string& savedText =
        tableRow >= 0 && r < rows.size() && column >= 0 && c < rows[r].size() ? rows[r][c]
                                                                              : std::string();
    if (GetCell(grid, column, tableRow + 1) != savedText) {
        cellsDiffering[g].insert({tableRow, column});
    } else {
        cellsDiffering[g].erase({tableRow, column});
    }
}

void TMainForm::CheckGrid(TGrid grid)
{
    const std::size_t g = static_cast<std::size_t>(grid);
    cellsDiffering[g].clear();
    const int rows = std::max(GetRowCount(grid) - 1, static_cast<int>(saved.cells[g].size()));
    for (int r = 0; r < rows; ++r) {
        for (int column = 0; column < GetColumnCount(grid); ++column) {
            CheckCell(grid, r, column);
        }
    }
}

void TMainForm::UpdateTitle()
{
    if (!model) {
        return;
    }
    // The desktop's own mark of unsaved changes takes the place of "[*]".
    setWindowTitle(tr("Orvane - %1[*]").arg(DesignName()));
    setWindowModified(HasUnsavedChanges());
}

QString TMainForm::SuggestedPath(const QString& extension) const
{
    if (designPath.isEmpty()) {
        return tr("Untitled") + extension;
    }
    const QFileInfo design(designPath);
    return design.dir().filePath(design.completeBaseName() + extension);
}

void TMainForm::RememberRecent(const QString& path)
{
    QSettings settings = OrvaneSettings();
    TRecentFiles(settings).Add(path);
}

void TMainForm::FillRecentMenu()
{
    recentMenu->clear();
    QSettings settings = OrvaneSettings();
    const QStringList paths = TRecentFiles(settings).List();
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        // "&1 cap.orvane": the number is the key that opens it from the menu.
        QAction* action = recentMenu->addAction(
            QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName().replace('&', "&&")));
        action->setStatusTip(path);
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, [this, path] {
            Guarded([this, path] {
                if (!QFileInfo::exists(path)) {
                    QSettings settings = OrvaneSettings();
                    TRecentFiles(settings).Remove(path);
                    dialogs->ShowMessage(tr("Open Recent"),
                                         tr("%1: the file is no longer there").arg(path), true);
                    return;
                }
                if (ConfirmDiscard()) {
                    OpenDesign(path);
                }
            });
        });
    }
    if (paths.isEmpty()) {
        recentMenu->addAction(tr("No recent designs"))->setEnabled(false);
        return;
    }
    recentMenu->addSeparator();
    connect(recentMenu->addAction(tr("Clear Recent")), &QAction::triggered, this, [] {
        QSettings settings = OrvaneSettings();
        TRecentFiles(settings).Clear();
    });
}

void TMainForm::UpdateExportAction()
{
    if (QAction* action = Action("ExportReport")) {
        // Results held over an edit are not those of the input on the screen.
        action->setEnabled(!reportLines.empty() && !viewsDimmed);
    }
}

void TMainForm::LoadDesignIntoWindow(const TDesign& design, const QString& path)
{
    // The report's title block names the file the design came from.
    designPath = path;
    outputView->SetContext({DesignName().toStdString(), {}});
    settingCells = true;
    Guarded([this, &design] { model->LoadDesign(design); });
    settingCells = false;
    ShowUnitSystem();
    ShowProject();
    ShowColumnShape();
    designPath = path;
    MarkSaved();
    // Another design starts its own undo history.
    ResetUndo();
    UpdateTitle();
}

bool TMainForm::ConfirmDiscard()
{
    CommitOpenCellEditor();
    // Before anything is discarded every place is compared again, whatever the marks say.
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        CheckField(static_cast<TField>(f));
    }
    CheckSymmetric();
    CheckPileSource();
    CheckProject();
    CheckColumnShape();
    for (std::size_t g = 0; g < kGridCount; ++g) {
        CheckGrid(static_cast<TGrid>(g));
    }
    UpdateTitle();
    if (!HasUnsavedChanges()) {
        return true;
    }
    switch (dialogs->AskSaveChanges(DesignName())) {
    case TDialogs::Answer::Save: return SaveDesign();
    case TDialogs::Answer::Discard: return true;
    case TDialogs::Answer::Cancel: return false;
    }
    return false;
}

bool TMainForm::NewDesign()
{
    if (!ConfirmDiscard()) {
        return false;
    }
    // A new design keeps the unit system the user works in.
    LoadDesignIntoWindow(WithDecimalSeparator(DefaultDesign(model->GetUnitSystem()), '.',
                                              model->GetDecimalSeparator()),
                         QString());
    return true;
}

bool TMainForm::OpenDesign(const QString& path)
{
    TDesign design;
    try {
        design = ReadDesignFile(path.toStdString(), model->GetDecimalSeparator());
    } catch (const TDesignFileError& error) {
        dialogs->ShowMessage(tr("Open Design"), QString::fromUtf8(error.what()), true);
        return false;
    }
    LoadDesignIntoWindow(design, path);
    RememberRecent(path);
    return true;
}

bool TMainForm::SaveDesign()
{
    if (designPath.isEmpty()) {
        const QString path = dialogs->AskSaveFileName(tr("Save Design As"),
                                                      SuggestedPath(".orvane"), tr(kDesignFilter));
        return !path.isEmpty() && SaveDesignAs(path);
    }
    return WriteDesignTo(designPath);
}

bool TMainForm::SaveDesignAs(const QString& chosen)
{
    QString path = chosen;
    if (QFileInfo(path).suffix().isEmpty()) {
        path += ".orvane";
        // The file dialog asked about the name as typed, not about this one.
        if (QFileInfo::exists(path) && path != designPath &&
            !dialogs->AskOverwrite(QFileInfo(path).fileName())) {
            return false;
        }
    }
    if (!WriteDesignTo(path)) {
        return false;
    }
    designPath = path;
    RememberRecent(path);
    if (outputView->Context().fileName != DesignName().toStdString()) {
        outputView->SetContext({DesignName().toStdString(), {}});
        Guarded([this] { model->NotifyViews(); });
    }
    UpdateTitle();
    return true;
}

bool TMainForm::WriteDesignTo(const QString& path)
{
    CommitOpenCellEditor();
    const std::string text = DesignText(model->CaptureDesign(), model->GetDecimalSeparator());
    const QString failure = WriteWhole(path, QByteArray::fromStdString(text));
    if (!failure.isEmpty()) {
        dialogs->ShowMessage(tr("Save Design"), tr("%1: cannot write: %2").arg(path, failure),
                             true);
        return false;
    }
    MarkSaved();
    UpdateTitle();
    return true;
}

bool TMainForm::ExportReport(const QString& path)
{
    CommitOpenCellEditor();
    if (reportLines.empty() || viewsDimmed) {
        dialogs->ShowMessage(tr("Export Report"),
                             tr("The report is not current: finish the edit, correct the red "
                                "fields or press Update first."),
                             false);
        return false;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "pdf") {
        return ExportPdf(path);
    }
    if (suffix != "txt") {
        dialogs->ShowMessage(
            tr("Export Report"),
            tr("%1: name the file with .pdf or .txt to choose the format").arg(path), false);
        return false;
    }
    std::string text;
    for (const ReportLine& line : reportLines) {
        text += line.text + "\n";
    }
    const QString failure = WriteWhole(path, QByteArray::fromStdString(text));
    if (!failure.isEmpty()) {
        dialogs->ShowMessage(tr("Export Report"), tr("%1: cannot write: %2").arg(path, failure),
                             true);
        return false;
    }
    return true;
}

bool TMainForm::PrintReport()
{
    CommitOpenCellEditor();
    if (reportLines.empty()) {
        dialogs->ShowMessage(
            tr("Print"), tr("The report is blank: correct the red fields or press Update first."),
            false);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    SetReportPage(printer);
    printer.setDocName(tr("Orvane report - %1").arg(DesignName()));
    if (!dialogs->AskPrint(printer)) {
        return false;
    }
    const TReportPdfTexts texts =
        ReportPdfTexts(model->GetProject(), DesignName(),
                       QDate::currentDate().toString(Qt::ISODate), ORVANE_VERSION);
    const QString failure = PaintReport(
        printer, reportLines, PlanImage(*model, drawingView->GetCase(), kReportPlanSize), texts);
    if (!failure.isEmpty()) {
        dialogs->ShowMessage(tr("Print"), tr("Cannot print: %1").arg(failure), true);
        return false;
    }
    return true;
}

bool TMainForm::ExportPlan(const QString& path)
{
    CommitOpenCellEditor();
    if (!model->MayUpdateViews()) {
        dialogs->ShowMessage(tr("Export Plan"),
                             tr("The plan is blank: correct the red fields or press Update first."),
                             false);
        return false;
    }
    QSize size = kExportPlanSize;
    if (QFileInfo(path).suffix().compare("svg", Qt::CaseInsensitive) != 0) {
        const int width = dialogs->AskImageWidth(kExportPlanSize.width());
        if (width <= 0) {
            return false;
        }
        size = QSize(width, width * kExportPlanSize.height() / kExportPlanSize.width());
    }
    const QString failure = WritePlanFile(*model, drawingView->GetCase(), size, path);
    if (!failure.isEmpty()) {
        dialogs->ShowMessage(tr("Export Plan"), tr("%1: cannot write: %2").arg(path, failure),
                             true);
        return false;
    }
    return true;
}

bool TMainForm::ExportPdf(const QString& path)
{
    // The plan of the case the window shows, fitted as a fresh window fits it, under the
    // verdict.
    const TReportPdfTexts texts =
        ReportPdfTexts(model->GetProject(), DesignName(),
                       QDate::currentDate().toString(Qt::ISODate), ORVANE_VERSION);
    const QString failure = WriteReportPdf(
        reportLines, PlanImage(*model, drawingView->GetCase(), kReportPlanSize), texts, path);
    if (!failure.isEmpty()) {
        dialogs->ShowMessage(tr("Export Report"), tr("%1: cannot write: %2").arg(path, failure),
                             true);
        return false;
    }
    return true;
}
