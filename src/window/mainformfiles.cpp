// The File menu of the main window: designs kept in files, unsaved changes guarded, the
// report exported as PDF or text.

#include <QAction>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "document/designfile.h"
#include "document/model.h"
#include "window/dialogs.h"
#include "window/mainform.h"
#include "window/scrollcanvas.h"

namespace {

constexpr const char* kDesignFilter = "Orvane designs (*.orvane);;All files (*)";

// Writes through a temporary file in the same folder and a rename, so that a failed write
// leaves the previous file whole. Returns the reason of a failure, or an empty string.
QString WriteWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    // A full disk shows only when the buffer is flushed; commit alone does not report it.
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

} // namespace

QString TMainForm::DesignName() const
{
    return designPath.isEmpty() ? QString("Untitled") : QFileInfo(designPath).fileName();
}

bool TMainForm::HasUnsavedChanges() const
{
    return DesignText(model->CaptureDesign(), model->GetDecimalSeparator()) != savedDesignText;
}

void TMainForm::UpdateTitle()
{
    if (!model) {
        return;
    }
    setWindowTitle("Orvane - " + DesignName() + (HasUnsavedChanges() ? "*" : ""));
}

void TMainForm::UpdateExportAction()
{
    if (QAction* action = Action("ExportReport")) {
        action->setEnabled(!reportLines.empty());
    }
}

void TMainForm::LoadDesignIntoWindow(const TDesign& design, const QString& path)
{
    settingCells = true;
    Guarded([this, &design] { model->LoadDesign(design); });
    settingCells = false;
    designPath = path;
    savedDesignText = DesignText(model->CaptureDesign(), model->GetDecimalSeparator());
    UpdateTitle();
}

bool TMainForm::ConfirmDiscard()
{
    CommitOpenCellEditor();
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
    LoadDesignIntoWindow(WithDecimalSeparator(DefaultDesign(), '.', model->GetDecimalSeparator()),
                         QString());
    return true;
}

bool TMainForm::OpenDesign(const QString& path)
{
    TDesign design;
    try {
        design = ReadDesignFile(path.toStdString(), model->GetDecimalSeparator());
    } catch (const TDesignFileError& error) {
        dialogs->ShowMessage("Open Design", QString::fromUtf8(error.what()), true);
        return false;
    }
    LoadDesignIntoWindow(design, path);
    return true;
}

bool TMainForm::SaveDesign()
{
    if (designPath.isEmpty()) {
        const QString path = dialogs->AskSaveFileName("Save Design As", QString(), kDesignFilter);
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
    UpdateTitle();
    return true;
}

bool TMainForm::WriteDesignTo(const QString& path)
{
    CommitOpenCellEditor();
    const std::string text = DesignText(model->CaptureDesign(), model->GetDecimalSeparator());
    const QString failure = WriteWhole(path, QByteArray::fromStdString(text));
    if (!failure.isEmpty()) {
        dialogs->ShowMessage("Save Design", path + ": cannot write: " + failure, true);
        return false;
    }
    savedDesignText = text;
    UpdateTitle();
    return true;
}

bool TMainForm::ExportReport(const QString& path)
{
    CommitOpenCellEditor();
    if (reportLines.empty()) {
        dialogs->ShowMessage("Export Report",
                             "The report is blank: correct the red fields or press Update first.",
                             false);
        return false;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "pdf") {
        return ExportPdf(path);
    }
    if (suffix != "txt") {
        dialogs->ShowMessage("Export Report",
                             path + ": name the file with .pdf or .txt to choose the format",
                             false);
        return false;
    }
    std::string text;
    for (const ReportLine& line : reportLines) {
        text += line.text + "\n";
    }
    const QString failure = WriteWhole(path, QByteArray::fromStdString(text));
    if (!failure.isEmpty()) {
        dialogs->ShowMessage("Export Report", path + ": cannot write: " + failure, true);
        return false;
    }
    return true;
}

bool TMainForm::ExportPdf(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        dialogs->ShowMessage("Export Report", path + ": cannot write: " + file.errorString(), true);
        return false;
    }
    {
        QPdfWriter pdf(&file);
        const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
        pdf.setPageSize(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setTitle("Orvane report - " + DesignName());
        pdf.setCreator("Orvane");

        QPainter painter(&pdf);
        const QRect page = painter.viewport();

        // The plan as it stands on the screen, above the report.
        const QImage& plan = scrollCanvas->BackingImage();
        int y = 0;
        if (!plan.isNull()) {
            const QSize size =
                plan.size().scaled(page.width(), page.height() * 2 / 5, Qt::KeepAspectRatio);
            painter.drawImage(QRect(QPoint((page.width() - size.width()) / 2, 0), size), plan);
            y = size.height() + page.height() / 40;
        }

        // A fixed-pitch font small enough for the widest report line.
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        std::size_t widest = 94;
        for (const ReportLine& line : reportLines) {
            widest = std::max(widest, line.text.size());
        }
        int pixels = page.width() / static_cast<int>(widest) * 5 / 3;
        font.setPixelSize(std::max(8, pixels));
        while (pixels > 8) {
            font.setPixelSize(pixels);
            if (QFontMetrics(font, &pdf).horizontalAdvance(QString(int(widest), 'M')) <=
                page.width()) {
                break;
            }
            --pixels;
        }
        QFont bold = font;
        bold.setBold(true);
        const int lineHeight = QFontMetrics(font, &pdf).lineSpacing();
        for (const ReportLine& line : reportLines) {
            if (y + lineHeight > page.height()) {
                pdf.newPage();
                y = 0;
            }
            painter.setFont(line.bold ? bold : font);
            painter.drawText(0, y + QFontMetrics(font, &pdf).ascent(),
                             QString::fromStdString(line.text));
            y += lineHeight;
        }
    }
    if (!file.commit()) {
        dialogs->ShowMessage("Export Report", path + ": cannot write: " + file.errorString(), true);
        return false;
    }
    return true;
}
