#pragma once

#include <vector>

#include <QString>

#include "document/form.h"

class QImage;
class QPagedPaintDevice;
struct TProject;

// The texts around the report on every page of its PDF. The footer's right holds "page n of N".
struct TReportPdfTexts {
    QString title;        // the document's title among the PDF's properties
    QString headerLeft;   // the project and the structure
    QString headerRight;  // the design file's name
    QString footerLeft;   // the date
    QString footerCentre; // "Orvane 0.1.0"
};

// The frame of a design's report: "Project - Structure" (either may be empty) and the design
// file's name in the header, `date` and "Orvane <version>" in the footer.
TReportPdfTexts ReportPdfTexts(const TProject& project, const QString& designName,
                               const QString& date, const QString& version);

// Writes the report as a PDF at `path`, through a temporary file, so that a failure leaves an
// earlier file whole: A4, or Letter where the locale measures in inches; every page framed by
// the header and footer; the report in a fixed-pitch font small enough for its widest line,
// bold titles bold and the marks of failure ("NG", "FAIL") red; the plan (when not null)
// under the "Verdict: " line on the first page (FrontPageFirst), laid out by LayOutReport. Needs a
// QGuiApplication (any platform, offscreen too). Returns an empty string, or the reason the file
// could not be written.
QString WriteReportPdf(const std::vector<TReportLine>& lines, const QImage& plan,
                       const TReportPdfTexts& texts, const QString& path);

// A4, or Letter where the locale measures in inches, with the report's margins: the page of the
// PDF and of a printed report alike.
void SetReportPage(QPagedPaintDevice& device);

// The pages of that PDF painted on `device`, a PDF writer or a printer whose page size and
// margins are already set, so that a printed report is the exported one. Returns an empty
// string, or what went wrong.
QString PaintReport(QPagedPaintDevice& device, const std::vector<TReportLine>& lines,
                    const QImage& plan, const TReportPdfTexts& texts);

// The report's lines in the order of its PDF: the first page answers first, with the title
// block, the summary down to the verdict and the plan under it; the design basis and the input
// echo follow, then the rest. A report without those sections keeps its order.
std::vector<TReportLine> FrontPageFirst(const std::vector<TReportLine>& lines);

// Where each report line and the plan go on pages of `rowsPerPage` rows, a report line taking
// one row and the plan `planRows`:
// - a block of lines between blank lines goes whole onto the next page when it does not fit on
//   this one but fits on a page; a block of titles alone (bold lines and rules) goes with the
//   block after it;
// - a block longer than a page runs on over the break, which never falls after a bold line or
//   a rule; such a block starts on a fresh page when fewer than a few of its rows would fit;
// - the verdict line, bold as it is, is no title: it closes the summary and may end a page;
// - the plan follows the line that starts with "Verdict: " (or opens the report when no line
//   does), after a blank row; where it does not fit it shrinks down to `minPlanRows` before it
//   moves to the next page;
// - a blank line is never drawn and is dropped at the top of a page.
struct TReportLayout {
    struct TPlace {
        int page = -1; // from 0; -1: not drawn
        int row = 0;
    };
    std::vector<TPlace> lines; // one for each report line
    TPlace plan;               // page -1: no plan
    int planRows = 0;          // the rows the plan was given
    int pageCount = 1;
};
TReportLayout LayOutReport(const std::vector<TReportLine>& lines, int rowsPerPage, int planRows,
                           int minPlanRows);
