#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "views/drawingview.h"

class TModel;

// The plan as a picture, drawn by the same view as the window's plan, fitted to the picture as
// a fresh window fits it: for File > Export Plan, the PDF report and `orvane-report --plan`.
// Each draws the results the model already holds, with the reactions of `shown` (see
// TDrawingView); none needs a display, but each needs a QGuiApplication.

// The plan on a report's page: few enough pixels that its labels, drawn at screen sizes, still
// read when the plan is printed some 60 to 110 mm tall.
inline constexpr QSize kReportPlanSize(720, 540);
// An exported plan image, unless the user chooses another width.
inline constexpr QSize kExportPlanSize(1600, 1200);

// The plan on a white image of `size` pixels.
QImage PlanImage(TModel& model, TPlanCase shown, const QSize& size);

// Writes the plan to `path`: SVG when the name ends in .svg (vector shapes, `size` as its
// pixel size), otherwise PNG at `size`. Through a temporary file, so a failure leaves an earlier
// file whole. Returns an empty string, or why the file could not be written.
QString WritePlanFile(TModel& model, TPlanCase shown, const QSize& size, const QString& path);
