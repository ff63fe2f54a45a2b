#include "window/reportpdf.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "document/design.h"
#include "window/reportmarks.h"

// ---- Pagination ----

namespace {

constexpr int kPlan = -1; // the element that is the plan
constexpr int kGap = -2;  // a blank row that no report line stands for
// A block longer than a page starts on the current page only when at least this many of its
// rows fit there: a title and a heading row alone at the foot of a page read as a lost table.
constexpr int kFewestRowsBeforeBreak = 4;

struct TElement {
    int line = kGap; // the report line, kPlan or kGap
    bool blank = false;
    bool heading = false; // a bold line or a rule: never the last line of a page
};
using TUnit = std::vector<TElement>; // a block with the blank rows before it

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r") == std::string_view::npos;
}

// "-----" or "=====": the rules around a report's section titles.
bool IsRule(std::string_view text)
{
    return !IsBlank(text) && text.find_first_not_of("-=_ \t") == std::string_view::npos;
}

std::vector<TElement> Elements(const std::vector<TReportLine>& lines, bool withPlan)
{
    std::vector<TElement> elements;
    elements.reserve(lines.size() + 3);
    const std::optional<std::size_t> verdict = VerdictLine(lines);
    const auto addPlan = [&](std::size_t next) {
        elements.push_back({kGap, true, false});
        elements.push_back({kPlan, false, false});
        if (next < lines.size() && !IsBlank(lines[next].text)) {
            elements.push_back({kGap, true, false});
        }
    };
    if (withPlan && !verdict) {
        addPlan(0);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool blank = IsBlank(lines[i].text);
        // The verdict is bold but heads nothing: it closes the summary and may end a page.
        const bool heading = !blank && verdict != i && (lines[i].bold || IsRule(lines[i].text));
        elements.push_back({static_cast<int>(i), blank, heading});
        if (withPlan && verdict == i) {
            addPlan(i + 1);
        }
    }
    return elements;
}

// The blocks between blank lines, each with the blank rows before it; a block of titles alone
// joined to the block after it.
std::vector<TUnit> Units(const std::vector<TElement>& elements)
{
    std::vector<TUnit> blocks;
    bool inBlock = false;
    for (const TElement& e : elements) {
        // The plan stands alone: it ends the block before it and the block after it begins.
        if (blocks.empty() ||
            (inBlock && (e.blank || e.line == kPlan || blocks.back().back().line == kPlan))) {
            blocks.emplace_back();
        }
        blocks.back().push_back(e);
        inBlock = !e.blank;
    }
    const auto titlesOnly = [](const TUnit& unit) {
        return std::all_of(unit.begin(), unit.end(), [](const TElement& e) {
            return e.line != kPlan && (e.blank || e.heading);
        });
    };
    const auto isPlan = [](const TUnit& unit) {
        return std::any_of(unit.begin(), unit.end(),
                           [](const TElement& e) { return e.line == kPlan; });
    };
    std::vector<TUnit> units;
    for (TUnit& block : blocks) {
        if (!units.empty() && titlesOnly(units.back()) && !isPlan(block) && !isPlan(units.back())) {
            units.back().insert(units.back().end(), block.begin(), block.end());
        } else {
            units.push_back(std::move(block));
        }
    }
    return units;
}

class TPager {
public:
    TPager(TReportLayout& layout, int rowsPerPage) : layout(layout), rows(rowsPerPage) {}

    void Place(const TUnit& unit, int planRows, int minPlanRows)
    {
        std::size_t first = 0;
        while (first < unit.size() && unit[first].blank) {
            ++first;
        }
        const int gap = row == 0 ? 0 : static_cast<int>(first);
        const int content = static_cast<int>(unit.size() - first);
        const bool plan = content == 1 && unit[first].line == kPlan;
        if (plan) {
            const int room = rows - row - gap;
            if (room >= std::min(planRows, rows) || room >= minPlanRows) {
                row += gap;
                PutPlan(std::min(planRows, room));
            } else {
                NewPage();
                PutPlan(std::min(planRows, rows));
            }
            return;
        }
        if (row + gap + content <= rows) {
            row += gap;
            PutAll(unit, first);
        } else if (content <= rows) {
            NewPage();
            PutAll(unit, first);
        } else {
            if (rows - row - gap < kFewestRowsBeforeBreak) {
                NewPage();
            } else {
                row += gap;
            }
            PutRunningOn(unit, first);
        }
    }

private:
    TReportLayout& layout;
    const int rows;
    int page = 0;
    int row = 0;

    void NewPage()
    {
        ++page;
        row = 0;
        layout.pageCount = page + 1;
    }

    void Put(const TElement& e)
    {
        if (e.line >= 0 && !e.blank) {
            layout.lines[static_cast<std::size_t>(e.line)] = {page, row};
        }
        ++row;
    }

    void PutPlan(int planRows)
    {
        layout.plan = {page, row};
        layout.planRows = planRows;
        row += planRows;
    }

    void PutAll(const TUnit& unit, std::size_t first)
    {
        for (std::size_t i = first; i < unit.size(); ++i) {
            Put(unit[i]);
        }
    }

    // Fills pages row by row. At each break the titles and blank rows at the foot of the page
    // move on with the rows they head; when the block brought only titles to this page, all
    // of them move, unless the page holds nothing else.
    void PutRunningOn(const TUnit& unit, std::size_t first)
    {
        std::vector<TElement> onPage;
        bool pageHadMore = row > 0;
        std::vector<TElement> pending(unit.begin() + static_cast<std::ptrdiff_t>(first),
                                      unit.end());
        std::reverse(pending.begin(), pending.end()); // taken from the back
        while (!pending.empty()) {
            const TElement e = pending.back();
            pending.pop_back();
            if (row == 0 && e.blank) {
                continue;
            }
            if (row + 1 > rows) {
                const auto lastBody =
                    std::find_if(onPage.rbegin(), onPage.rend(),
                                 [](const TElement& p) { return !p.blank && !p.heading; });
                pending.push_back(e);
                if (lastBody != onPage.rend() || pageHadMore) {
                    // Everything after the last body line goes to the next page, in order.
                    for (auto carried = onPage.rbegin(); carried != lastBody; ++carried) {
                        pending.push_back(*carried);
                    }
                }
                NewPage();
                onPage.clear();
                pageHadMore = false;
                continue;
            }
            Put(e);
            onPage.push_back(e);
        }
    }
};

} // namespace

std::vector<TReportLine> FrontPageFirst(const std::vector<TReportLine>& lines)
{
    const auto boldLine = [&](std::string_view text) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].bold && lines[i].text == text) {
                return i;
            }
        }
        return std::nullopt;
    };
    const std::optional<std::size_t> basis = boldLine("Design Basis");
    const std::optional<std::size_t> summary = boldLine("Summary");
    const std::optional<std::size_t> verdict = VerdictLine(lines);
    if (!basis || !summary || !verdict || !(*basis < *summary && *summary < *verdict)) {
        return lines;
    }
    // Each section begins with the blank line before its title.
    const auto begin = [&](std::size_t title) {
        return title > 0 && IsBlank(lines[title - 1].text) ? title - 1 : title;
    };
    const std::size_t basisBegin = begin(*basis);
    const std::size_t summaryBegin = std::max(begin(*summary), basisBegin);
    std::vector<TReportLine> ordered;
    ordered.reserve(lines.size());
    const auto take = [&](std::size_t from, std::size_t to) {
        ordered.insert(ordered.end(), lines.begin() + static_cast<std::ptrdiff_t>(from),
                       lines.begin() + static_cast<std::ptrdiff_t>(to));
    };
    take(0, basisBegin);
    take(summaryBegin, *verdict + 1);
    take(basisBegin, summaryBegin);
    take(*verdict + 1, lines.size());
    return ordered;
}

TReportLayout LayOutReport(const std::vector<TReportLine>& lines, int rowsPerPage, int planRows,
                           int minPlanRows)
{
    TReportLayout layout;
    layout.lines.resize(lines.size());
    TPager pager(layout, std::max(1, rowsPerPage));
    const int smallest = std::clamp(minPlanRows, 1, std::max(1, planRows));
    for (const TUnit& unit : Units(Elements(lines, planRows > 0))) {
        pager.Place(unit, planRows, smallest);
    }
    return layout;
}

// ---- The PDF ----

TReportPdfTexts ReportPdfTexts(const TProject& project, const QString& designName,
                               const QString& date, const QString& version)
{
    QStringList names;
    for (const std::string* name : {&project.project, &project.structure}) {
        const QString text = QString::fromStdString(*name).simplified();
        if (!text.isEmpty()) {
            names << text;
        }
    }
    return {QCoreApplication::translate("Orvane", "Orvane report - %1").arg(designName),
            names.join(" - "), designName, date, "Orvane " + version};
}

namespace {

constexpr int kDotsPerInch = 300;
constexpr double kMarginMm = 15.0;
constexpr int kFramePoints = 8;            // the header's and footer's type size
constexpr std::size_t kNarrowestLine = 94; // the report's rules: the font never grows past them
constexpr int kSmallestBodyPixels = 8;

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A fixed-pitch font, the largest in which the widest report line fits the page's width.
QFont BodyFont(const std::vector<TReportLine>& lines, int widthPx, QPaintDevice* device)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    std::size_t widest = kNarrowestLine;
    for (const TReportLine& line : lines) {
        widest = std::max(widest, line.text.size());
    }
    const QString sample(static_cast<qsizetype>(widest), 'M');
    int pixels = std::max(kSmallestBodyPixels, widthPx / static_cast<int>(widest) * 5 / 3);
    for (; pixels > kSmallestBodyPixels; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font, device).horizontalAdvance(sample) <= widthPx) {
            break;
        }
    }
    font.setPixelSize(pixels);
    return font;
}

// One report line at the baseline `y`, its marks of failure red.
void DrawLine(QPainter& painter, const TReportLine& line, const QFont& font, int y)
{
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    const std::string_view text = line.text;
    std::size_t done = 0;
    int x = 0;
    const auto draw = [&](std::size_t end, const QColor& colour) {
        const QString piece = Q(text.substr(done, end - done));
        painter.setPen(colour);
        painter.drawText(x, y, piece);
        x += metrics.horizontalAdvance(piece);
        done = end;
    };
    for (const TFailureMark& mark : FailureMarks(text)) {
        draw(mark.start, Qt::black);
        draw(mark.start + mark.length, Qt::red);
    }
    draw(text.size(), Qt::black);
}

} // namespace

void SetReportPage(QPagedPaintDevice& device)
{
    const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    device.setPageSize(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                          QPageLayout::Millimeter);
}

QString WriteReportPdf(const std::vector<TReportLine>& report, const QImage& plan,
                       const TReportPdfTexts& texts, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    {
        QPdfWriter pdf(&file);
        SetReportPage(pdf);
        pdf.setResolution(kDotsPerInch);
        pdf.setTitle(texts.title);
        pdf.setCreator("Orvane");
        const QString failure = PaintReport(pdf, report, plan, texts);
        if (!failure.isEmpty()) {
            file.cancelWriting();
            return failure;
        }
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

QString PaintReport(QPagedPaintDevice& device, const std::vector<TReportLine>& report,
                    const QImage& plan, const TReportPdfTexts& texts)
{
    const std::vector<TReportLine> lines = FrontPageFirst(report);
    QPainter painter;
    if (!painter.begin(&device)) {
        return QCoreApplication::translate("Orvane", "cannot start the document");
    }
    // Sizes in points scale with the device: 300 dpi for the PDF, the printer's own otherwise.
    const int dotsPerInch = device.logicalDpiY();
    const QRect page = painter.viewport();

    QFont frameFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    frameFont.setPixelSize(dotsPerInch * kFramePoints / 72);
    const QFontMetrics frameMetrics(frameFont, &device);
    const int band = frameMetrics.lineSpacing();
    const int bodyTop = band * 2;
    const int bodyHeight = page.height() - band * 4;

    const QFont font = BodyFont(lines, page.width(), &device);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(font, &device);
    const int lineHeight = metrics.lineSpacing();

    // The plan takes up to two fifths of a page and may shrink to a third of that to stay
    // on the first page, under the verdict.
    QSize planSize;
    int planRows = 0;
    if (!plan.isNull()) {
        planSize = plan.size().scaled(page.width(), bodyHeight * 2 / 5, Qt::KeepAspectRatio);
        planRows = (planSize.height() + lineHeight - 1) / lineHeight;
    }
    const TReportLayout layout =
        LayOutReport(lines, bodyHeight / lineHeight, planRows, (planRows + 2) / 3);

    std::vector<std::vector<std::size_t>> onPage(static_cast<std::size_t>(layout.pageCount));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (layout.lines[i].page >= 0) {
            onPage[static_cast<std::size_t>(layout.lines[i].page)].push_back(i);
        }
    }

    const int ruleWidth = std::max(1, dotsPerInch / 150);
    for (int p = 0; p < layout.pageCount; ++p) {
        if (p > 0 && !device.newPage()) {
            painter.end();
            return QCoreApplication::translate("Orvane", "cannot start a new page");
        }
        // The frame: who and what above, when, by which program and where in the
        // document below.
        painter.setFont(frameFont);
        painter.setPen(QPen(Qt::black, ruleWidth));
        const QString pageText =
            QCoreApplication::translate("Orvane", "page %1 of %2").arg(p + 1).arg(layout.pageCount);
        const int rightWidth = frameMetrics.horizontalAdvance(texts.headerRight);
        const QString left = frameMetrics.elidedText(texts.headerLeft, Qt::ElideRight,
                                                     page.width() - rightWidth - band);
        const int headerBase = frameMetrics.ascent();
        painter.drawText(0, headerBase, left);
        painter.drawText(page.width() - rightWidth, headerBase, texts.headerRight);
        painter.drawLine(0, band + band / 4, page.width(), band + band / 4);
        const int footerTop = page.height() - band;
        const int footerBase = footerTop + frameMetrics.ascent();
        painter.drawLine(0, footerTop - band / 4, page.width(), footerTop - band / 4);
        painter.drawText(0, footerBase, texts.footerLeft);
        painter.drawText((page.width() - frameMetrics.horizontalAdvance(texts.footerCentre)) / 2,
                         footerBase, texts.footerCentre);
        painter.drawText(page.width() - frameMetrics.horizontalAdvance(pageText), footerBase,
                         pageText);

        for (std::size_t i : onPage[static_cast<std::size_t>(p)]) {
            const int y = bodyTop + layout.lines[i].row * lineHeight + metrics.ascent();
            DrawLine(painter, lines[i], lines[i].bold ? bold : font, y);
        }
        if (layout.plan.page == p) {
            const QSize size =
                planSize.scaled(page.width(), layout.planRows * lineHeight, Qt::KeepAspectRatio);
            const QRect where(
                QPoint((page.width() - size.width()) / 2, bodyTop + layout.plan.row * lineHeight),
                size);
            painter.drawImage(where, plan);
        }
    }
    if (!painter.end()) {
        return QCoreApplication::translate("Orvane", "cannot finish the document");
    }
    return {};
}
