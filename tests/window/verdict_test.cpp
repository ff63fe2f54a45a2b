// The verdict as the window shows it: the banner over the plan and the report, the marks of
// failure in the report, and the framed PDF of File > Export Report.

#include <memory>
#include <string>
#include <vector>

#include <QDate>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include "document/model.h"
#include "document/summary.h"
#include "window/editbanner.h"
#include "window/mainform.h"
#include "window/scrollcanvas.h"
#include "window/verdictbanner.h"
#include "windowtestsupport.h"

namespace {

// The designs: the start-up cap (10 m x 10 m, four piles at 3.5 m each way from its centre,
// 1000 kN each in service) under one load, at a depth. A pile carries a quarter of the load,
// of the cap (10 x 10 x depth x 25 kN/m^3) and of the soil beside the column
// ((100 - 2) m^2 x 0.15 m x 20 kN/m^3 = 294 kN).
struct TDesignCase {
    const char* name;
    const char* depthMm;
    const char* axialKn;
};
// (400 + 2500 + 294) / 4 = 798.5 kN a pile; the cap carries the rest with ease.
constexpr TDesignCase kPassing = {"a light load on a 1 m cap", "1000", "400"};
// (400 + 6250 + 294) / 4 = 1736 kN a pile: only the piles' service compression fails.
constexpr TDesignCase kPileOverload = {"the same load on a 2.5 m cap", "2500", "400"};
// Some 25 700 kN a pile, and the cap fails in more than one way besides.
constexpr TDesignCase kCrushing = {"a huge load on a 1 m cap", "1000", "100000"};

// The whole words "NG" and "FAIL", as a reader picks them out.
const QRegularExpression kMark("\\b(NG|FAIL)\\b");

class VerdictInTheWindow : public ::testing::Test {
protected:
    VerdictInTheWindow()
    {
        EnsureApplication();
        auto scripted = std::make_unique<TScriptedDialogs>();
        dialogs = scripted.get();
        form = std::make_unique<TMainForm>(std::move(scripted));
        form->show();
    }

    void Commit(TField field, const QString& text)
    {
        QLineEdit* edit = form->Edit(field);
        ShowPageOf(edit);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    void Load(const TDesignCase& design)
    {
        Commit(TField::PileCapDepth, design.depthMm);
        const QString row[] = {"Only", design.axialKn, "0", "0"};
        for (int column = 0; column < 4; ++column) {
            TypeIntoCell(form->Grid(TGrid::FactoredLoads), 0, column, row[column]);
        }
        ShowPageOf(form->Surface());
    }

    TVerdictBanner* Banner() const { return form->VerdictBanner(); }

    // The banner's colour as drawn, at its left end, clear of the text.
    QColor SeenColour() const
    {
        return Banner()->grab().toImage().pixelColor(3, Banner()->height() / 2);
    }

    // The report's first line with a mark of failure.
    int FirstMarkedLine() const
    {
        const std::vector<TReportLine>& lines = form->ReportLines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (kMark.match(QString::fromStdString(lines[i].text)).hasMatch()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    TScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<TMainForm> form;
};

bool Green(const QColor& c)
{
    return c.green() > 2 * c.red() && c.green() > c.blue();
}
bool Red(const QColor& c)
{
    return c.red() > 2 * c.green() && c.red() > 2 * c.blue();
}

TEST_F(VerdictInTheWindow, TheBannerIsGreenWhenEveryCheckPassesAndRedWithTheCountOfFailures)
{
    struct Case {
        TDesignCase design;
        bool passes;
        QString text; // empty: "n checks fail", n the model's count, at least 2
    };
    const Case cases[] = {
        {kPassing, true, "All checks pass"},
        {kPileOverload, false, "1 check fails"},
        {kCrushing, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design.name);
        Load(c.design);
        const int failing = form->Model().GetSummary().failing;
        EXPECT_EQ(failing == 0, c.passes);
        if (c.text.isEmpty()) {
            EXPECT_GE(failing, 2);
            EXPECT_EQ(Banner()->text(), QString("%1 checks fail").arg(failing));
        } else {
            EXPECT_EQ(Banner()->text(), c.text);
        }
        const QColor seen = SeenColour();
        EXPECT_TRUE(c.passes ? Green(seen) : Red(seen)) << seen.name().toStdString();
        EXPECT_EQ(seen, Banner()->Colour());
        EXPECT_TRUE(Banner()->isEnabled());
        EXPECT_TRUE(Banner()->isVisible());
    }
}

TEST_F(VerdictInTheWindow, TheBannerIsBlankWhileAFieldIsTypedAndThePlanStaysInPlace)
{
    Load(kPileOverload);
    const QPoint planPlace = form->Surface()->mapTo(form.get(), QPoint(0, 0));
    ASSERT_EQ(Banner()->text(), "1 check fails");

    QLineEdit* depth = form->Edit(TField::PileCapDepth);
    ShowPageOf(depth);
    QTest::keyClick(depth, Qt::Key_Backspace);
    // The last results stay in view, dimmed, under a line that names the edit; the verdict is
    // no longer theirs.
    ASSERT_TRUE(form->EditBanner()->isVisible()) << "the views are not marked as held";
    EXPECT_EQ(Banner()->text(), "");
    EXPECT_FALSE(Banner()->isEnabled()) << "a blank banner is not clickable";
    const QColor seen = SeenColour();
    EXPECT_FALSE(Green(seen) || Red(seen)) << seen.name().toStdString();
    EXPECT_EQ(form->Surface()->mapTo(form.get(), QPoint(0, 0)), planPlace);

    QTest::keyClicks(depth, "0");
    QTest::keyClick(depth, Qt::Key_Return);
    EXPECT_EQ(Banner()->text(), "1 check fails");
    EXPECT_TRUE(Red(SeenColour()));
    EXPECT_EQ(form->Surface()->mapTo(form.get(), QPoint(0, 0)), planPlace);
}

TEST_F(VerdictInTheWindow, ClickingTheBannerOpensTheReportAtTheFirstFailingLine)
{
    Load(kPileOverload);
    const int expected = FirstMarkedLine();
    ASSERT_GT(expected, 0);
    // Only the piles fail, and the summary, which comes first, says so.
    EXPECT_NE(form->ReportLines()[static_cast<std::size_t>(expected)].text.find(
                  SummaryLabel(TSummaryCheck::PileMax)),
              std::string::npos);
    QPlainTextEdit* output = form->Output();
    ASSERT_FALSE(output->isVisible()) << "the plan is in front";

    // From wherever the reader was.
    for (const int start : {output->verticalScrollBar()->maximum(), 0}) {
        SCOPED_TRACE("from line " + std::to_string(start));
        ShowPageOf(form->Surface());
        output->verticalScrollBar()->setValue(start);
        QTest::mouseClick(Banner(), Qt::LeftButton);
        QCoreApplication::processEvents();

        EXPECT_TRUE(output->isVisible()) << "the report is in front";
        EXPECT_EQ(output->cursorForPosition(QPoint(1, 1)).blockNumber(), expected)
            << "the failing line is the top line of the view";
        EXPECT_EQ(output->textCursor().blockNumber(), expected);
        EXPECT_EQ(output->textCursor().selectedText(), "FAIL");
    }

    // Where nothing fails, the click opens the report at its verdict.
    Load(kPassing);
    ASSERT_EQ(FirstMarkedLine(), -1);
    ShowPageOf(form->Surface());
    output->verticalScrollBar()->setValue(0);
    QTest::mouseClick(Banner(), Qt::LeftButton);
    const QTextBlock top = output->document()->findBlockByNumber(
        output->cursorForPosition(QPoint(1, 1)).blockNumber());
    EXPECT_TRUE(output->isVisible());
    EXPECT_TRUE(top.text().startsWith("Verdict: ")) << top.text().toStdString();
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(VerdictInTheWindow, TheReportShowsEveryNgAndFailInRedAndTitlesInBold)
{
    Load(kCrushing);
    const std::vector<TReportLine>& lines = form->ReportLines();
    const QTextDocument* document = form->Output()->document();
    ASSERT_EQ(document->blockCount(), static_cast<int>(lines.size()));
    int redWords = 0;
    QStringList redTexts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const TReportLine& line = lines[static_cast<std::size_t>(block.blockNumber())];
        SCOPED_TRACE(line.text);
        int marksOnLine = 0;
        for (auto fragments = block.begin(); !fragments.atEnd(); ++fragments) {
            const QTextFragment fragment = fragments.fragment();
            const QTextCharFormat format = fragment.charFormat();
            EXPECT_EQ(format.fontWeight() == QFont::Bold, line.bold)
                << fragment.text().toStdString();
            if (format.foreground().color() == QColor(Qt::red)) {
                ++marksOnLine;
                redTexts << fragment.text();
            }
        }
        const auto matches = kMark.globalMatch(QString::fromStdString(line.text));
        int expectedMarks = 0;
        for (auto it = matches; it.hasNext(); it.next()) {
            ++expectedMarks;
        }
        EXPECT_EQ(marksOnLine, expectedMarks);
        redWords += marksOnLine;
    }
    EXPECT_TRUE(redTexts.contains("NG")) << "a table's cell";
    EXPECT_TRUE(redTexts.contains("FAIL")) << "a summary line";
    for (const QString& text : redTexts) {
        EXPECT_TRUE(text == "NG" || text == "FAIL") << text.toStdString() << " is red";
    }
    EXPECT_GE(redWords, 3);

    // A design that passes has nothing red.
    Load(kPassing);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto fragments = block.begin(); !fragments.atEnd(); ++fragments) {
            EXPECT_NE(fragments.fragment().charFormat().foreground().color(), QColor(Qt::red))
                << fragments.fragment().text().toStdString();
        }
    }
}

// The standard output of a poppler tool, or its error.
QString Tool(const QString& tool, const QStringList& arguments, bool* ran)
{
    QProcess process;
    process.start(tool, arguments);
    *ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
    return QString::fromUtf8(*ran ? process.readAllStandardOutput()
                                  : process.readAllStandardError());
}

TEST_F(VerdictInTheWindow, TheExportedPdfIsFramedWithTheProjectTheDesignAndTheVersion)
{
    for (const char* tool : {"pdfinfo", "pdftotext", "pdfimages"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            GTEST_SKIP() << tool << " (poppler-utils) is not installed: scripts/setup";
        }
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Load(kPileOverload);
    ShowPageOf(form->ProjectEdit(0));
    QTest::keyClicks(form->ProjectEdit(0), "Route 9");
    QTest::keyClicks(form->ProjectEdit(1), "Pier 3");
    ASSERT_TRUE(form->SaveDesignAs(folder.filePath("pier3.orvane")));
    const QString pdf = folder.filePath("pier3.pdf");
    ASSERT_TRUE(form->ExportReport(pdf));
    EXPECT_TRUE(dialogs->messages.empty());

    bool ran = false;
    const QString info = Tool("pdfinfo", {pdf}, &ran);
    ASSERT_TRUE(ran) << info.toStdString();
    const QRegularExpressionMatch count = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    ASSERT_TRUE(count.hasMatch()) << info.toStdString();
    const int pages = count.captured(1).toInt();
    EXPECT_GE(pages, 2) << "a report of some 150 lines and the plan";

    const QString today = QDate::currentDate().toString(Qt::ISODate);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const QString text = Tool(
            "pdftotext",
            {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"}, &ran);
        ASSERT_TRUE(ran) << text.toStdString();
        QStringList lines;
        for (const QString& line : text.split('\n')) {
            if (!line.trimmed().isEmpty()) {
                lines << line.simplified();
            }
        }
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.first(), "Route 9 - Pier 3 pier3.orvane");
        EXPECT_EQ(lines.last(), today + " Orvane " ORVANE_VERSION " " +
                                    QString("page %1 of %2").arg(page).arg(pages));
        if (page == 1) {
            // The answer first.
            const QString verdict =
                "Verdict: " + QString::fromStdString(form->Model().GetSummary().Verdict());
            EXPECT_TRUE(lines.contains(verdict)) << text.toStdString();
        }
    }
    // The plan follows the verdict: on its page, or, where the title, the basis, the input
    // and the summary fill that page, at the top of the next.
    const QString images = Tool("pdfimages", {"-list", pdf}, &ran);
    ASSERT_TRUE(ran) << images.toStdString();
    const QStringList rows = images.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3) << images.toStdString();
    const int planPage = rows[2].simplified().section(' ', 0, 0).toInt();
    EXPECT_TRUE(planPage == 1 || planPage == 2) << rows[2].toStdString();
}

} // namespace
