#include "pdfexport.h"

#include <memory>

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include "document/document.h"
#include "views/drawingview.h"
#include "views/outputview.h"
#include "window/planpicture.h"
#include "window/reportpdf.h"

namespace {

// The plan is drawn with Qt's painter and fonts: they need an application object, on the
// offscreen platform unless QT_QPA_PLATFORM names another.
class THeadlessQt {
private:
    // Set before the application below is made: it reads the platform when it starts.
    bool platformChosen = ChoosePlatform();
    int argc = 1;
    char name[14] = "orvane-report";
    char* argv[2] = {name, nullptr};
    QGuiApplication application{argc, argv};

    static bool ChoosePlatform()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return true;
    }
};

// The case the window preselects: the one that governs the pile check.
TPlanCase ShownCase(TModel& model)
{
    return model.MayUpdateViews() ? GoverningPileCase(model.GetResults()) : TPlanCase{};
}

// The plan's picture in the PDF, as the window's export draws it.

} // namespace

std::string WritePdfReport(TMemoryForm& form, TModel& model, const std::string& designName,
                           const std::string& path)
{
    const THeadlessQt qt;
    // The footer's date follows the title block's, SOURCE_DATE_EPOCH included.
    const QString failure = WriteReportPdf(
        form.GetReport(), PlanImage(model, ShownCase(model), kReportPlanSize),
        ReportPdfTexts(model.GetProject(), QString::fromStdString(designName),
                       QString::fromStdString(ReportDateTime().substr(0, 10)), ORVANE_VERSION),
        QString::fromStdString(path));
    return failure.toStdString();
}

std::string WritePlan(TModel& model, const std::string& path)
{
    const THeadlessQt qt;
    return WritePlanFile(model, ShownCase(model), kExportPlanSize, QString::fromStdString(path))
        .toStdString();
}
