// The desktop habits of the main window: standard shortcuts, recent files, printing, and
// save dialogs that suggest the design's own name and folder.

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "document/designfile.h"
#include "document/model.h"
#include "window/mainform.h"
#include "window/recentfiles.h"
#include "window/settings.h"
#include "windowtestsupport.h"

namespace {

class Desktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        ASSERT_TRUE(folder.isValid());
        OrvaneSettings().clear();
        auto scripted = std::make_unique<TScriptedDialogs>();
        dialogs = scripted.get();
        window = std::make_unique<TMainForm>(std::move(scripted));
        window->show();
    }

    QString Design(const QString& name, const char* concrete = "25") const
    {
        TDesign design = DefaultDesign();
        design.Input(TField::ConcreteStrength) = concrete;
        const QString path = folder.filePath(name);
        WriteDesignFile(path.toStdString(), design);
        return path;
    }

    // The entries of File > Open Recent, as the user sees them when the menu opens.
    QStringList RecentEntries() const
    {
        emit window->RecentMenu()->aboutToShow();
        QStringList texts;
        for (const QAction* action : window->RecentMenu()->actions()) {
            if (!action->isSeparator()) {
                texts << action->text();
            }
        }
        return texts;
    }

    QTemporaryDir folder;
    TScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<TMainForm> window;
};

TEST_F(Desktop, CommandsHaveTheDesktopsStandardShortcuts)
{
    struct Case {
        const char* action;
        QKeySequence keys;
    };
    const Case cases[] = {
        {"New", QKeySequence::New},
        {"Open", QKeySequence::Open},
        {"Save", QKeySequence::Save},
        {"SaveAs", QKeySequence::SaveAs},
        {"Print", QKeySequence::Print},
        {"Exit", QKeySequence::Quit},
        {"ExportReport", QKeySequence("Ctrl+E")},
        {"Update", QKeySequence(Qt::Key_F5)},
        {"UserGuide", QKeySequence::HelpContents},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        QAction* action = window->Action(c.action);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), c.keys);
        if (std::string(c.action) != "Update") {
            EXPECT_FALSE(action->statusTip().isEmpty()) << "every menu command explains itself";
        }
    }
}

TEST_F(Desktop, F5UpdatesTheViewsWhenAutoUpdateIsOff)
{
    const auto reportHas = [this](const std::string& text) {
        for (const TReportLine& line : window->ReportLines()) {
            if (line.text == text) {
                return true;
            }
        }
        return false;
    };
    QTest::mouseClick(window->AutoUpdateBox(), Qt::LeftButton);
    ASSERT_FALSE(window->AutoUpdateBox()->isChecked());
    QLineEdit* depth = window->Edit(TField::PileCapDepth);
    depth->selectAll();
    QTest::keyClicks(depth, "3000");
    QTest::keyClick(depth, Qt::Key_Return);
    // d = 3000 - 150 = 2850 mm for the bottom steel.
    ASSERT_FALSE(reportHas("Effective Depth +V=2850 mm")) << "without AutoUpdate the report waits";
    window->Action("Update")->trigger();
    EXPECT_TRUE(reportHas("Effective Depth +V=2850 mm"));
}

TEST_F(Desktop, OpenRecentListsTheLastEightDesignsNewestFirst)
{
    EXPECT_EQ(RecentEntries(), QStringList{"No recent designs"});
    std::vector<QString> paths;
    for (int i = 1; i <= 9; ++i) {
        paths.push_back(Design(QString("cap%1.orvane").arg(i)));
        ASSERT_TRUE(window->OpenDesign(paths.back()));
    }
    ASSERT_TRUE(window->OpenDesign(paths[4])); // opened again: moves to the top, once
    const QStringList entries = RecentEntries();
    ASSERT_EQ(entries.size(), TRecentFiles::kMost + 1) << entries.join(", ").toStdString();
    EXPECT_EQ(entries[0], "&1 cap5.orvane");
    EXPECT_EQ(entries[1], "&2 cap9.orvane");
    EXPECT_EQ(entries[7], "&8 cap2.orvane") << "cap1 fell off the end";
    EXPECT_EQ(entries.back(), "Clear Recent");

    // A design saved under a new name heads the list too, in the next session as well.
    ASSERT_TRUE(window->SaveDesignAs(folder.filePath("renamed.orvane")));
    window = std::make_unique<TMainForm>(std::make_unique<TScriptedDialogs>());
    EXPECT_EQ(RecentEntries().front(), "&1 renamed.orvane");
}

TEST_F(Desktop, ARecentDesignOpensFromTheMenuAndOneThatIsGoneIsDroppedWithAMessage)
{
    const QString kept = Design("kept.orvane", "40");
    const QString gone = Design("gone.orvane");
    ASSERT_TRUE(window->OpenDesign(kept));
    ASSERT_TRUE(window->OpenDesign(gone));
    ASSERT_TRUE(QFile::remove(gone));
    ASSERT_TRUE(window->NewDesign());

    RecentEntries();
    window->RecentMenu()->actions()[1]->trigger(); // "&2 kept.orvane"
    EXPECT_EQ(window->DesignPath(), kept);
    EXPECT_EQ(window->Edit(TField::ConcreteStrength)->text(), "40");

    RecentEntries();
    window->RecentMenu()->actions()[1]->trigger(); // now "&2 gone.orvane"
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.contains("no longer there"));
    EXPECT_EQ(window->DesignPath(), kept) << "the open design stays";
    const QStringList left = RecentEntries();
    EXPECT_EQ(left.size(), 2) << left.join(", ").toStdString(); // kept, Clear Recent
}

TEST_F(Desktop, SaveDialogsSuggestTheDesignsNameAndFolderAndExportAddsTheChosenExtension)
{
    window->Action("ExportReport")->trigger(); // cancelled: the scripted path is empty
    ASSERT_TRUE(window->OpenDesign(Design("pier3.orvane")));
    window->Action("SaveAs")->trigger();
    dialogs->savePath = folder.filePath("pier3-calc");
    dialogs->saveFilter = "Text files (*.txt)";
    window->Action("ExportReport")->trigger();

    ASSERT_EQ(dialogs->suggestions.size(), 3u);
    EXPECT_EQ(dialogs->suggestions[0], "Untitled.pdf");
    EXPECT_EQ(dialogs->suggestions[1], folder.filePath("pier3.orvane"));
    EXPECT_EQ(dialogs->suggestions[2], folder.filePath("pier3.pdf"));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("pier3-calc.txt")))
        << "a name without an extension takes the chosen filter's";
    EXPECT_TRUE(dialogs->messages.empty());

    struct Case {
        const char* path;
        const char* filter;
        const char* expected;
    };
    const Case cases[] = {
        {"/a/report", "PDF files (*.pdf)", "/a/report.pdf"},
        {"/a/report", "Text files (*.txt)", "/a/report.txt"},
        {"/a/report.txt", "PDF files (*.pdf)", "/a/report.txt"},
        {"/a/report", "", "/a/report"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithFilterExtension(c.path, c.filter), c.expected) << c.path << " " << c.filter;
    }
}

// Printing paints the same pages as the PDF export: printed to a PDF file, both have the same
// number of pages and the same first-page text.
TEST_F(Desktop, PrintingGivesThePagesOfTheExportedPdf)
{
    const QString exported = folder.filePath("export.pdf");
    ASSERT_TRUE(window->ExportReport(exported));
    EXPECT_FALSE(window->PrintReport()) << "a cancelled print dialog prints nothing";
    dialogs->printPath = folder.filePath("printed.pdf");
    ASSERT_TRUE(window->PrintReport());
    EXPECT_EQ(dialogs->printAsked, 2);

    const auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    const auto pages = [&](const QString& pdf) {
        return run("pdfinfo", {pdf}).section("Pages:", 1).section('\n', 0, 0).trimmed();
    };
    const auto firstPage = [&](const QString& pdf) {
        return run("pdftotext", {"-f", "1", "-l", "1", pdf, "-"}).simplified();
    };
    ASSERT_FALSE(pages(exported).isEmpty());
    EXPECT_EQ(pages(dialogs->printPath), pages(exported));
    EXPECT_EQ(firstPage(dialogs->printPath), firstPage(exported));
    EXPECT_TRUE(firstPage(exported).contains("Verdict:"));
}

// The Shape list: Round makes the width the diameter and computes the rest; the choice marks
// the design unsaved, is saved and comes back on reopening.
TEST_F(Desktop, ChoosingARoundColumnComputesItsLengthAndAreaAndIsSaved)
{
    QComboBox* shapes = window->ColumnShapeList();
    ASSERT_EQ(shapes->count(), 3);
    EXPECT_EQ(shapes->currentText(), "User Defined");
    const auto label = [this](const char* key) {
        return window->findChild<QLabel*>(QString(key) + "Label")->text();
    };

    shapes->setCurrentIndex(2);
    emit shapes->activated(2);
    EXPECT_EQ(shapes->currentText(), "Round");
    EXPECT_EQ(label("columnWidth"), "Diameter");
    EXPECT_TRUE(window->Edit(TField::ColumnLength)->isReadOnly());
    EXPECT_TRUE(window->Edit(TField::ColumnArea)->isReadOnly());
    EXPECT_FALSE(window->Edit(TField::ColumnWidth)->isReadOnly());
    EXPECT_EQ(window->Edit(TField::ColumnArea)->text(), "785398.1634"); // pi / 4 x 1000^2
    EXPECT_TRUE(window->isWindowModified());
    bool echoed = false;
    for (const TReportLine& line : window->ReportLines()) {
        echoed = echoed || line.text.find("round, diameter 1000 mm") != std::string::npos;
    }
    EXPECT_TRUE(echoed) << "the input echo names the round column";

    const QString path = folder.filePath("round.orvane");
    ASSERT_TRUE(window->SaveDesignAs(path));
    EXPECT_FALSE(window->isWindowModified());
    ASSERT_TRUE(window->NewDesign());
    EXPECT_EQ(shapes->currentText(), "User Defined");
    EXPECT_FALSE(window->Edit(TField::ColumnArea)->isReadOnly());
    EXPECT_EQ(label("columnWidth"), " Width");
    ASSERT_TRUE(window->OpenDesign(path));
    EXPECT_EQ(shapes->currentText(), "Round");
    EXPECT_TRUE(window->Edit(TField::ColumnArea)->isReadOnly());
}

} // namespace

namespace {

// The report is read-only but not shut: a selection in it copies with Edit > Copy (and Ctrl+C,
// the same action's shortcut), and Select All takes the whole report when it has the focus.
TEST_F(Desktop, EditCopyCopiesTheReportsSelection)
{
    QPlainTextEdit* report = window->Output();
    ShowPageOf(report);
    report->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), report);
    window->Action("SelectAll")->trigger();
    QApplication::clipboard()->clear();
    window->Action("Copy")->trigger();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains("Pile Cap Design Calculation")) << copied.left(80).toStdString();
    EXPECT_TRUE(copied.contains("Verdict: ")) << "the whole report, down to the summary";
    EXPECT_EQ(window->Action("Copy")->shortcut(), QKeySequence(QKeySequence::Copy));
}

} // namespace
