#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "document/design.h"
#include "window/reportmarks.h"
#include "window/reportpdf.h"

// Failures show Qt strings as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using TPlace = TReportLayout::TPlace;

// Lines written as the report writes them: "#" opens a bold title, "" is a blank line.
std::vector<TReportLine> Report(const std::vector<std::string>& texts)
{
    std::vector<TReportLine> lines;
    for (const std::string& text : texts) {
        const bool bold = text.starts_with("#");
        lines.push_back({bold ? text.substr(1) : text, bold});
    }
    return lines;
}

// "title", then `rows` rows "title k", then a blank line.
void AddTable(std::vector<std::string>& texts, const std::string& title, int rows)
{
    texts.push_back(title);
    for (int k = 1; k <= rows; ++k) {
        texts.push_back(title + " " + std::to_string(k));
    }
    texts.push_back("");
}

TEST(ReportMarks, AreTheWholeWordsNgAndFail)
{
    struct Case {
        const char* line;
        std::vector<std::size_t> starts;
    };
    const Case cases[] = {
        {"Case 1        120.0   NG", {22}},
        {"NG NG", {0, 3}},
        {"Pile max   1.20  FAIL", {17}},
        {"Verdict: 2 CHECKS FAIL", {18}},
        {"(NG)", {1}},
        {"NGx ANG NG_1 FAILED XFAIL fail ng", {}},
        {"RANGE AND RANGING", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::size_t> starts;
        for (const TFailureMark& mark : FailureMarks(c.line)) {
            starts.push_back(mark.start);
            const std::string word = std::string(c.line).substr(mark.start, mark.length);
            EXPECT_TRUE(word == "NG" || word == "FAIL") << word;
        }
        EXPECT_EQ(starts, c.starts);
    }
    const std::vector<TReportLine> report =
        Report({"#Orvane", "RANGING", "Verdict: 1 CHECK FAILS", "Pile max  FAIL", "a NG"});
    EXPECT_EQ(FirstFailureLine(report), 3u);
    EXPECT_EQ(VerdictLine(report), 2u);
    EXPECT_EQ(FirstFailureLine(Report({"OK", "Verdict: ALL CHECKS PASS"})), std::nullopt);
}

// Hand-laid pages of ten rows; rows count from 0.
TEST(ReportLayout, KeepsBlocksTitlesAndThePlanTogether)
{
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        int planRows;
        int minPlanRows;
        std::map<std::string, TPlace> places; // a line's text, where it must go
        TPlace plan;
        int pages;
    };
    const Case cases[] = {
        {"a block that does not fit moves whole to the next page, the blank before it dropped",
         {"a1", "a2", "a3", "a4", "a5", "a6", "", "b1", "b2", "b3", "b4"},
         0,
         0,
         {{"a6", {0, 5}}, {"b1", {1, 0}}, {"b4", {1, 3}}},
         {-1, 0},
         2},
        {"a block that fits stays after one blank row",
         {"a1", "a2", "a3", "", "b1", "b2", "b3", "b4", "b5", "b6"},
         0,
         0,
         {{"b1", {0, 4}}, {"b6", {0, 9}}},
         {-1, 0},
         1},
        {"a section title between rules goes with the table under it",
         {"a1", "a2", "a3", "a4", "", "----", "#Loads", "----", "", "t1", "t2", "t3", "t4"},
         0,
         0,
         {{"a4", {0, 3}}, {"#Loads", {1, 1}}, {"t1", {1, 4}}, {"t4", {1, 7}}},
         {-1, 0},
         2},
        {"a block longer than a page runs on, never breaking after a bold line",
         {"a1", "a2", "", "t1", "t2", "t3", "t4", "t5", "t6", "#sub", "u1", "u2", "u3", "u4"},
         0,
         0,
         {{"t1", {0, 3}}, {"t6", {0, 8}}, {"#sub", {1, 0}}, {"u1", {1, 1}}, {"u4", {1, 4}}},
         {-1, 0},
         2},
        {"a long block with fewer than four rows left starts a page",
         {"a1", "a2", "a3", "a4", "a5", "a6", "", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8",
          "t9", "t10", "t11"},
         0,
         0,
         {{"t1", {1, 0}}, {"t10", {1, 9}}, {"t11", {2, 0}}},
         {-1, 0},
         3},
        {"the plan follows the verdict after a blank row",
         {"#Orvane", "s1", "Verdict: ALL CHECKS PASS", "", "w1"},
         4,
         2,
         {{"Verdict: ALL CHECKS PASS", {0, 2}}, {"w1", {0, 9}}},
         {0, 4},
         1},
        {"a plan short of room shrinks to stay under the verdict",
         {"s1", "s2", "s3", "s4", "s5", "Verdict: 1 CHECK FAILS", "w1"},
         6,
         3,
         {{"w1", {1, 0}}},
         {0, 7},
         2},
        {"a plan with less room than its least moves to the next page",
         {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "Verdict: 1 CHECK FAILS", "w1"},
         6,
         3,
         {{"w1", {1, 7}}},
         {1, 0},
         2},
        {"the verdict closes the summary: bold, it still ends a page and stays with it",
         {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "", "#Verdict: 1 CHECK FAILS", "", "----",
          "#Loads", "----", "", "t1", "t2", "t3"},
         0,
         0,
         {{"#Verdict: 1 CHECK FAILS", {0, 8}}, {"#Loads", {1, 1}}},
         {-1, 0},
         2},
        {"without a verdict the plan opens the report",
         {"a1", "a2"},
         3,
         3,
         {{"a1", {0, 4}}},
         {0, 0},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TReportLine> lines = Report(c.texts);
        const TReportLayout layout = LayOutReport(lines, 10, c.planRows, c.minPlanRows);
        ASSERT_EQ(layout.lines.size(), lines.size());
        for (const auto& [text, place] : c.places) {
            const std::string plain = text.starts_with("#") ? text.substr(1) : text;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].text == plain) {
                    EXPECT_EQ(layout.lines[i].page, place.page) << text;
                    EXPECT_EQ(layout.lines[i].row, place.row) << text;
                }
            }
        }
        EXPECT_EQ(layout.plan.page, c.plan.page);
        if (c.plan.page >= 0) {
            EXPECT_EQ(layout.plan.row, c.plan.row);
        }
        EXPECT_EQ(layout.pageCount, c.pages);
    }
    // The shrunken plan takes the rest of its page; the full one its own rows.
    EXPECT_EQ(LayOutReport(Report(cases[6].texts), 10, 6, 3).planRows, 3);
    EXPECT_EQ(LayOutReport(Report(cases[7].texts), 10, 6, 3).planRows, 6);
}

// A report shaped like a real one, laid out on pages of every height from very short to long:
// whatever the height, every line is drawn once and in order, no page ends on a title, every
// block short enough for a page stands on one, and the plan follows the verdict.
TEST(ReportLayout, HoldsItsRulesOnPagesOfAnyHeight)
{
    std::vector<std::string> texts = {"#Orvane pile cap report", "Design: cap.orvane", ""};
    AddTable(texts, "Input", 12);
    AddTable(texts, "Summary", 10);
    texts.insert(texts.end(), {"#Verdict: 2 CHECKS FAIL", ""});
    for (const char* group : {"Factored Loads", "Reduced EQ Loads", "Plastic Loads"}) {
        texts.insert(texts.end(), {"------", std::string("#") + group, "------", ""});
        AddTable(texts, std::string(group) + " reactions", 7);
        AddTable(texts, std::string(group) + " flexure", 30);
        AddTable(texts, std::string(group) + " shear", 3);
    }
    const std::vector<TReportLine> lines = Report(texts);
    const std::size_t verdict = *VerdictLine(lines);

    for (int rows = 6; rows <= 70; ++rows) {
        SCOPED_TRACE("rows per page " + std::to_string(rows));
        const TReportLayout layout = LayOutReport(lines, rows, 8, 4);
        std::vector<std::optional<std::size_t>> lastLineOfPage(
            static_cast<std::size_t>(layout.pageCount));
        TPlace previous{0, -1};
        std::size_t blockStart = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const TPlace place = layout.lines[i];
            if (lines[i].text.empty()) {
                EXPECT_EQ(place.page, -1) << "a blank line is never drawn";
                blockStart = i + 1;
                continue;
            }
            ASSERT_GE(place.page, 0) << lines[i].text;
            ASSERT_LT(place.page, layout.pageCount);
            EXPECT_GE(place.row, 0);
            EXPECT_LT(place.row, rows);
            EXPECT_TRUE(place.page > previous.page ||
                        (place.page == previous.page && place.row > previous.row))
                << lines[i].text << " out of order";
            previous = place;
            const std::size_t p = static_cast<std::size_t>(place.page);
            lastLineOfPage[p] = i;
            if (layout.plan.page == place.page) {
                const bool above = place.row < layout.plan.row;
                const bool below = place.row >= layout.plan.row + layout.planRows;
                EXPECT_TRUE(above || below) << lines[i].text << " under the plan";
            }
            // A block that fits on a page has no break inside it, on pages that hold a
            // section's titles with its first table.
            std::size_t end = i;
            while (end < lines.size() && !lines[end].text.empty()) {
                ++end;
            }
            if (rows >= 12 && static_cast<int>(end - blockStart) <= rows && i > blockStart) {
                EXPECT_EQ(place.page, layout.lines[blockStart].page)
                    << lines[i].text << " parted from " << lines[blockStart].text;
            }
        }
        for (int p = 0; p + 1 < layout.pageCount; ++p) {
            const std::optional<std::size_t> lastLine = lastLineOfPage[static_cast<std::size_t>(p)];
            if (!lastLine) {
                EXPECT_EQ(layout.plan.page, p) << "page " << p + 1 << " is empty";
                continue;
            }
            const TReportLine& last = lines[*lastLine];
            EXPECT_FALSE((last.bold && !last.text.starts_with("Verdict")) || last.text == "------")
                << "page " << p + 1 << " ends on " << last.text;
        }
        // The plan stands under the verdict, on the verdict's page when it fits there.
        ASSERT_GE(layout.plan.page, 0);
        EXPECT_GE(layout.planRows, std::min(4, rows));
        EXPECT_LE(layout.planRows, 8);
        const TPlace v = layout.lines[verdict];
        EXPECT_TRUE(layout.plan.page > v.page ||
                    (layout.plan.page == v.page && layout.plan.row > v.row));
        const TPlace next = layout.lines[verdict + 2];
        EXPECT_TRUE(
            next.page > layout.plan.page ||
            (next.page == layout.plan.page && next.row >= layout.plan.row + layout.planRows));
    }
}

// ---- The PDF itself, read back with the PDF tools of poppler ----

void EnsureGuiApplication()
{
    if (QGuiApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "reportpdf_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* const application = new QGuiApplication(argc, argv);
    (void)application;
}

// The standard output of a PDF tool, or the reason it could not run.
struct TToolOutput {
    bool ran = false;
    QString text;
};
TToolOutput RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return {false, process.errorString() + " " + process.readAllStandardError()};
    }
    return {true, QString::fromUtf8(process.readAllStandardOutput())};
}

class ReportPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        for (const char* tool : {"pdfinfo", "pdftotext", "pdfimages"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                GTEST_SKIP() << tool << " (poppler-utils) is not installed: scripts/setup";
            }
        }
        ASSERT_TRUE(folder.isValid());
    }

    QString Path(const QString& name) const { return folder.filePath(name); }

    // The text of one page, from 1.
    QString PageText(const QString& pdf, int page) const
    {
        const TToolOutput out = RunTool("pdftotext", {"-f", QString::number(page), "-l",
                                                      QString::number(page), "-layout", pdf, "-"});
        EXPECT_TRUE(out.ran) << out.text.toStdString();
        return out.text;
    }

    QTemporaryDir folder;
};

TEST_F(ReportPdf, FramesEveryPageKeepsTablesWholeAndPutsThePlanOnTheFirstPage)
{
    std::vector<std::string> texts = {"#Orvane pile cap report", ""};
    AddTable(texts, "Summary", 9);
    texts.insert(texts.end(), {"#Verdict: 1 CHECK FAILS", ""});
    // Tables of many heights, so that page breaks fall everywhere in them.
    for (int t = 1; t <= 24; ++t) {
        AddTable(texts, "Table" + std::to_string(t), 3 + (t * 7) % 19);
    }
    texts.push_back("Pile punching  1   NG");
    const std::vector<TReportLine> lines = Report(texts);

    QImage plan(400, 300, QImage::Format_RGB32);
    plan.fill(Qt::blue);
    TProject project;
    project.project = "Harbour Bridge";
    project.structure = "Pier 3";
    const TReportPdfTexts frame = ReportPdfTexts(project, "cap.orvane", "2025-03-04", "9.8.7");
    EXPECT_EQ(frame.headerLeft, "Harbour Bridge - Pier 3");
    EXPECT_EQ(frame.footerCentre, "Orvane 9.8.7");

    const QString pdf = Path("report.pdf");
    ASSERT_EQ(WriteReportPdf(lines, plan, frame, pdf), QString());

    const TToolOutput info = RunTool("pdfinfo", {pdf});
    ASSERT_TRUE(info.ran) << info.text.toStdString();
    const QRegularExpressionMatch pagesLine =
        QRegularExpression("Pages:\\s+(\\d+)").match(info.text);
    ASSERT_TRUE(pagesLine.hasMatch()) << info.text.toStdString();
    const int pages = pagesLine.captured(1).toInt();
    EXPECT_GE(pages, 3) << "some 400 lines";
    EXPECT_TRUE(info.text.contains("Orvane report - cap.orvane")) << "the title";

    std::map<std::string, int> pageOf; // each line's text, the page it is on
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        QStringList pageLines;
        for (const QString& line : PageText(pdf, p).split('\n')) {
            if (!line.trimmed().isEmpty()) {
                pageLines << line.simplified();
            }
        }
        ASSERT_GE(pageLines.size(), 2);
        EXPECT_TRUE(pageLines.first().contains("Harbour Bridge - Pier 3"))
            << pageLines.first().toStdString();
        EXPECT_TRUE(pageLines.first().contains("cap.orvane")) << pageLines.first().toStdString();
        const QString footer = pageLines.last();
        EXPECT_TRUE(footer.contains("2025-03-04")) << footer.toStdString();
        EXPECT_TRUE(footer.contains("Orvane 9.8.7")) << footer.toStdString();
        EXPECT_TRUE(footer.contains(QString("page %1 of %2").arg(p).arg(pages)))
            << footer.toStdString();
        for (const QString& line : pageLines.mid(1, pageLines.size() - 2)) {
            pageOf.emplace(line.toStdString(), p);
        }
    }
    // Every line arrived, and every table stands whole on one page: none is longer than one.
    for (const TReportLine& line : lines) {
        const std::string text = QString::fromStdString(line.text).simplified().toStdString();
        if (!text.empty()) {
            EXPECT_TRUE(pageOf.contains(text)) << text << " is missing";
        }
    }
    for (int t = 1; t <= 24; ++t) {
        const std::string title = "Table" + std::to_string(t);
        const std::string lastRow = title + " " + std::to_string(3 + (t * 7) % 19);
        EXPECT_EQ(pageOf[title], pageOf[lastRow]) << title << " is parted from its rows";
    }
    EXPECT_EQ(pageOf["Verdict: 1 CHECK FAILS"], 1);

    // The plan: one image, on the first page.
    const TToolOutput images = RunTool("pdfimages", {"-list", pdf});
    ASSERT_TRUE(images.ran) << images.text.toStdString();
    const QStringList rows = images.text.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3) << images.text.toStdString(); // two heading lines and the plan
    EXPECT_EQ(rows[2].simplified().section(' ', 0, 0), "1") << rows[2].toStdString();
}

TEST_F(ReportPdf, AFileThatCannotBeWrittenGivesTheReasonAndLeavesNothing)
{
    const QString pdf = Path("no-such-folder/report.pdf");
    const QString reason =
        WriteReportPdf(Report({"a"}), QImage(), ReportPdfTexts({}, "cap.orvane", "", "1"), pdf);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
