#include "pdfexport.h"

#include <memory>

#include <QApplication>
#include <QImage>
#include <QString>

#include "canvas/canvas.h"
#include "document/document.h"
#include "views/drawingview.h"
#include "views/outputview.h"
#include "window/builderwindowimp.h"
#include "window/reportpdf.h"
#include "window/scrollcanvas.h"

std::string WritePdfReport(TMemoryForm& form, TModel& model, const std::string& designName,
                           const std::string& path)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int argc = 1;
    char name[] = "orvane-report";
    char* argv[] = {name, nullptr};
    // The plan is drawn by the window's own surface, a widget: it needs a QApplication.
    QApplication application(argc, argv);

    realscroll::TScrollCanvas surface;
    surface.resize(900, 700);
    surface.show();
    canvas::GBuilderWindow builder(
        [&surface] { return std::make_unique<canvas::GBuilderWindowImp>(&surface); });
    TDrawingView plan(&form, &builder, &model);
    plan.Draw();
    surface.EndPainting();

    // The footer's date follows the title block's, SOURCE_DATE_EPOCH included.
    const QString failure = WriteReportPdf(
        form.GetReport(), surface.BackingImage(),
        ReportPdfTexts(model.GetProject(), QString::fromStdString(designName),
                       QString::fromStdString(ReportDateTime().substr(0, 10)), ORVANE_VERSION),
        QString::fromStdString(path));
    return failure.toStdString();
}
