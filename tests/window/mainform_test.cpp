#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include "datatype/geometry.h"
#include "document/model.h"
#include "units/units.h"
#include "window/aboutform.h"
#include "window/dialogs.h"
#include "window/editbanner.h"
#include "window/mainform.h"
#include "window/scrollcanvas.h"
#include "window/userguide.h"
#include "windowtestsupport.h"

namespace {

const QColor kPileBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kCapGrey(192, 192, 192);
const QColor kBlack(0, 0, 0);

using Cells = std::vector<std::vector<QString>>;

// The main window with the start-up design, shown and active so that focus moves as a user
// would move it.
class MainWindow : public ::testing::Test {
protected:
    MainWindow()
    {
        EnsureApplication();
        auto recording = std::make_unique<TScriptedDialogs>();
        dialogs = recording.get();
        window = std::make_unique<TMainForm>(std::move(recording));
    }

    void SetUp() override
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QLineEdit* Edit(TField field) const { return window->Edit(field); }
    QTableWidget* Grid(TGrid grid) const { return window->Grid(grid); }

    // Replaces the field's text key by key, as a user who selected it all would.
    void Type(TField field, const QString& text)
    {
        QLineEdit* edit = Edit(field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    void PressEnter(TField field) { QTest::keyClick(Edit(field), Qt::Key_Return); }

    void TypeIntoCell(TGrid grid, int tableRow, int column, const QString& text)
    {
        ::TypeIntoCell(Grid(grid), tableRow, column, text);
    }

    QString Cell(TGrid grid, int tableRow, int column) const
    {
        const QTableWidgetItem* item = Grid(grid)->item(tableRow, column);
        return item != nullptr ? item->text() : QString();
    }

    Cells AllCells(TGrid grid) const
    {
        Cells cells;
        for (int r = 0; r < Grid(grid)->rowCount(); ++r) {
            cells.emplace_back();
            for (int c = 0; c < Grid(grid)->columnCount(); ++c) {
                cells.back().push_back(Cell(grid, r, c));
            }
        }
        return cells;
    }

    std::vector<std::string> Report() const
    {
        std::vector<std::string> lines;
        for (const TMainForm::ReportLine& line : window->ReportLines()) {
            lines.push_back(line.text);
        }
        return lines;
    }

    // Blank both where the user reads it and where the export takes it from.
    bool ReportIsBlank() const
    {
        return window->ReportLines().empty() && window->Output()->toPlainText().isEmpty();
    }

    // The views keep the last results, dimmed, with a line that names the edit.
    bool ShowsLastResultsDimmed() const
    {
        const QList<TDimOverlay*> overlays = window->findChildren<TDimOverlay*>();
        return !window->ReportLines().empty() && window->EditBanner()->isVisible() &&
               !overlays.isEmpty() &&
               std::none_of(overlays.begin(), overlays.end(),
                            [](const TDimOverlay* overlay) { return overlay->isHidden(); });
    }
    // Current results in full colour: no banner, no veil.
    bool ShowsCurrentResults() const
    {
        const QList<TDimOverlay*> overlays = window->findChildren<TDimOverlay*>();
        return !window->ReportLines().empty() && window->EditBanner()->isHidden() &&
               std::all_of(overlays.begin(), overlays.end(),
                           [](const TDimOverlay* overlay) { return overlay->isHidden(); });
    }

    bool ReportHasLineStartingWith(const std::string& start) const
    {
        for (const std::string& line : Report()) {
            if (line.rfind(start, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    // The colour the user sees on the plan at a world point (millimetres), once the pending
    // repaints are done.
    QColor PlanColourAt(double x, double y) const
    {
        realscroll::TScrollCanvas* surface = window->Surface();
        QCoreApplication::processEvents();
        const datatype::GPoint<int> device = surface->Mapping().ToDevicePoint({x, y});
        const QPoint pixel = QPoint(device.x, device.y) - surface->ScrollOffset();
        const QImage& image = surface->BackingImage();
        if (!image.rect().contains(pixel)) {
            ADD_FAILURE() << "(" << x << ", " << y << ") is off the plan";
            return {};
        }
        return image.pixelColor(pixel);
    }

    static bool ShownRed(const QLineEdit* edit)
    {
        return edit->palette().color(QPalette::Text) == QColor(Qt::red);
    }

    TScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<TMainForm> window;
};

// The report's effective depth for a cap 2500 mm and 3000 mm deep: the depth less the 150 mm
// bottom cover.
const char* const kEffectiveDepth2500 = "Effective Depth +V=2350 mm";
const char* const kEffectiveDepth3000 = "Effective Depth +V=2850 mm";

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(MainWindow, OpensWithTheStartUpDesignDrawnAndReported)
{
    struct Case {
        TField field;
        const char* text;
    };
    const Case cases[] = {
        {TField::ConcreteStrength, "25"},    {TField::RebarYieldStrength, "420"},
        {TField::ConcreteDensity, "25"},     {TField::ColumnWidth, "1000"},
        {TField::ColumnLength, "2000"},      {TField::ColumnArea, "2000000"},
        {TField::PileCapWidth, "10000"},     {TField::PileCapLength, "10000"},
        {TField::PileCapDepth, "2500"},      {TField::TopReinfClr, "75"},
        {TField::BottomReinfClr, "150"},     {TField::SoilDensity, "20"},
        {TField::SoilDepth, "150"},          {TField::PileDiameter, "450.0"},
        {TField::PileEdgeDistance, "675.0"}, {TField::PileCapSerTen, "500.0"},
        {TField::PileCapSerComp, "1000.0"},  {TField::PileCapUltTen, "1000.0"},
        {TField::PileCapUltComp, "2000.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Edit(c.field)->objectName().toStdString());
        EXPECT_EQ(Edit(c.field)->text().toStdString(), c.text);
        EXPECT_FALSE(ShownRed(Edit(c.field)));
        EXPECT_FALSE(Edit(c.field)->toolTip().isEmpty()) << "every field has its hint";
    }

    const Cells layout = AllCells(TGrid::PileLayout);
    ASSERT_EQ(layout.size(), 9u);
    EXPECT_EQ(layout[0], (std::vector<QString>{"2", "7000", "3500"}));
    EXPECT_EQ(layout[1], (std::vector<QString>{"", "", ""}));
    EXPECT_EQ(Grid(TGrid::PileLayout)->horizontalHeaderItem(0)->text().toStdString(), " No. Piles");
    for (TGrid grid : kLoadGrids) {
        EXPECT_EQ(Grid(grid)->rowCount(), 24);
        EXPECT_EQ(Grid(grid)->columnCount(), 4);
        EXPECT_EQ(Grid(grid)->horizontalHeaderItem(1)->text().toStdString(), " Axial (kN)");
    }
    EXPECT_TRUE(window->AutoUpdateBox()->isChecked());
    EXPECT_TRUE(window->SymmetricBox()->isChecked());

    EXPECT_TRUE(Contains(Report(), "Footing Data"));
    EXPECT_TRUE(window->Output()->toPlainText().contains("Footing Data"));
    EXPECT_TRUE(Contains(Report(), kEffectiveDepth2500));
    // Two piles a row at +-3500 mm, mirrored about X-X: four blue piles.
    for (const auto& [x, y] : {std::pair{-3500.0, 3500.0}, std::pair{3500.0, -3500.0}}) {
        EXPECT_EQ(PlanColourAt(x, y).name(), kPileBlue.name()) << "pile at " << x << ", " << y;
    }
    EXPECT_EQ(ShownTitle(window.get()).toStdString(), "Orvane - Untitled");
    EXPECT_TRUE(window->Action("ExportReport")->isEnabled());
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(MainWindow, TypingIntoAFieldDimsTheLastResultsUntilEnterIsPressed)
{
    EXPECT_TRUE(ShowsCurrentResults());
    Type(TField::PileCapDepth, "3000");
    // Before and after can be compared: the last results stay, under a veil.
    EXPECT_TRUE(ShowsLastResultsDimmed());
    EXPECT_TRUE(Contains(Report(), kEffectiveDepth2500));
    EXPECT_EQ(PlanColourAt(3500.0, 3500.0).name(), kPileBlue.name());
    EXPECT_TRUE(window->EditBanner()->text().startsWith("Pile Cap Depth is being edited"))
        << window->EditBanner()->text().toStdString();
    EXPECT_FALSE(window->Action("ExportReport")->isEnabled());
    // A resize while the results are held keeps the plan.
    window->resize(window->width() - 40, window->height() - 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(PlanColourAt(3500.0, 3500.0).name(), kPileBlue.name());

    PressEnter(TField::PileCapDepth);
    EXPECT_TRUE(ShowsCurrentResults());
    EXPECT_TRUE(Contains(Report(), kEffectiveDepth3000));
    EXPECT_EQ(PlanColourAt(3500.0, 3500.0).name(), kPileBlue.name());
}

TEST_F(MainWindow, TheReportViewShowsTitlesInBoldIsReadOnlyAndKeepsTheReadersPlace)
{
    QPlainTextEdit* output = window->Output();
    ShowPageOf(output);
    // Every line as the view wrote it, bold exactly where the view asked for bold.
    const auto expectShown = [&] {
        const std::vector<TMainForm::ReportLine>& lines = window->ReportLines();
        ASSERT_EQ(output->document()->blockCount(), static_cast<int>(lines.size()));
        int bold = 0;
        QTextBlock block = output->document()->begin();
        for (const TMainForm::ReportLine& line : lines) {
            SCOPED_TRACE(line.text);
            EXPECT_EQ(block.text().toStdString(), line.text);
            for (auto part = block.begin(); !part.atEnd(); ++part) {
                EXPECT_EQ(part.fragment().charFormat().fontWeight() == QFont::Bold, line.bold);
            }
            bold += line.bold ? 1 : 0;
            block = block.next();
        }
        EXPECT_GT(bold, 0) << "the report has titles";
    };
    expectShown();

    QScrollBar* bar = output->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 10) << "the report fills more than the view";
    bar->setValue(bar->maximum() / 2);
    const int place = bar->value();
    Type(TField::PileCapDepth, "3000");
    PressEnter(TField::PileCapDepth);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Contains(Report(), kEffectiveDepth3000));
    expectShown();
    EXPECT_EQ(bar->value(), place) << "the rebuilt report scrolled away from the reader's place";

    const QString text = output->toPlainText();
    output->setFocus();
    QTest::keyClicks(output, "typed");
    QTest::keyClick(output, Qt::Key_Delete);
    EXPECT_EQ(output->toPlainText(), text);
}

TEST_F(MainWindow, AnUnusableNumberTurnsTheFieldRedWithItsHintUntilCorrected)
{
    struct Case {
        TField field;
        const char* rejected;
        const char* rejectedHint;
        const char* corrected;
        const char* acceptedHint;
    };
    const Case cases[] = {
        {TField::PileCapWidth, "abc", "Pile cap width (transverse): a number above 0 mm", "12000",
         "Pile cap width (transverse): a number above 0 mm"},
        {TField::PileCapDepth, "", "Pile cap depth: a number above 0 mm", "3000",
         "Pile cap depth: a number above 0 mm"},
        {TField::SoilDepth, "-5", "Soil depth: a number of 0 or more mm", "0",
         "Soil depth: a number of 0 or more mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rejected);
        Type(c.field, c.rejected);
        EXPECT_TRUE(ShownRed(Edit(c.field)));
        // An empty red field must not look like an empty normal one: its ground is red too.
        EXPECT_EQ(Edit(c.field)->palette().color(QPalette::Base), QColor(255, 220, 220));
        EXPECT_EQ(Edit(c.field)->toolTip().toStdString(), c.rejectedHint);
        PressEnter(c.field);
        EXPECT_TRUE(ShownRed(Edit(c.field)));
        EXPECT_TRUE(ShowsLastResultsDimmed());
        EXPECT_TRUE(window->EditBanner()->text().contains(Edit(c.field)->toolTip()))
            << window->EditBanner()->text().toStdString();

        // Another committed change does not bring the views back while a field is red: they
        // keep the last valid results.
        const std::vector<std::string> held = Report();
        Type(TField::ConcreteStrength, "30");
        PressEnter(TField::ConcreteStrength);
        EXPECT_TRUE(ShowsLastResultsDimmed());
        EXPECT_EQ(Report(), held);
        EXPECT_EQ(PlanColourAt(3500.0, 3500.0).name(), kPileBlue.name());

        Type(c.field, c.corrected);
        EXPECT_FALSE(ShownRed(Edit(c.field)));
        EXPECT_NE(Edit(c.field)->palette().color(QPalette::Base), QColor(255, 220, 220));
        EXPECT_EQ(Edit(c.field)->toolTip().toStdString(), c.acceptedHint);
        PressEnter(c.field);
        EXPECT_TRUE(ShowsCurrentResults());
        EXPECT_TRUE(Contains(Report(), "Footing Data"));
        EXPECT_EQ(PlanColourAt(3500.0, 3500.0).name(), kPileBlue.name());
    }
}

// A valid but unusual value is amber with its reason, and the views compute it in full colour.
TEST_F(MainWindow, AnUnusualValueIsAmberAndStillComputed)
{
    const QColor amber(255, 224, 160);
    Type(TField::PileCapDepth, "250");
    PressEnter(TField::PileCapDepth);
    EXPECT_TRUE(window->IsUnusual(TField::PileCapDepth));
    EXPECT_FALSE(ShownRed(Edit(TField::PileCapDepth)));
    EXPECT_EQ(Edit(TField::PileCapDepth)->palette().color(QPalette::Base), amber);
    EXPECT_EQ(Edit(TField::PileCapDepth)->toolTip().toStdString(),
              "Pile cap depth: 250 mm is unusual, usually at least 300 mm");
    EXPECT_TRUE(ShowsCurrentResults());
    EXPECT_TRUE(Contains(Report(), "Effective Depth +V=100 mm")) << "250 less the 150 mm cover";

    Type(TField::PileCapDepth, "2500");
    PressEnter(TField::PileCapDepth);
    EXPECT_FALSE(window->IsUnusual(TField::PileCapDepth));
    EXPECT_NE(Edit(TField::PileCapDepth)->palette().color(QPalette::Base), amber);
}

// A row that holds something but is left out of the design says so on its heading and cells.
TEST_F(MainWindow, ARowLeftOutOfTheDesignSaysSo)
{
    struct Case {
        TGrid grid;
        int column;
        const char* text;
        const char* reason; // empty: the row is used
    };
    const Case cases[] = {
        {TGrid::PileLayout, 0, "3", "a row needs a whole number of piles"},
        {TGrid::PileLayout, 1, "2000", "a row needs a whole number of piles"},
        {TGrid::PileLayout, 2, "0", ""},
        {TGrid::FactoredLoads, 1, "heavy", "Axial"},
        {TGrid::FactoredLoads, 1, "900", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        TypeIntoCell(c.grid, 1, c.column, c.text);
        // The load row below the default case is used once all three numbers are there.
        if (c.grid == TGrid::FactoredLoads && std::string(c.reason).empty()) {
            TypeIntoCell(c.grid, 1, 2, "0");
            TypeIntoCell(c.grid, 1, 3, "0");
        }
        const QTableWidgetItem* heading = Grid(c.grid)->verticalHeaderItem(1);
        const QString tip = heading != nullptr ? heading->toolTip() : QString();
        if (std::string(c.reason).empty()) {
            EXPECT_TRUE(tip.isEmpty()) << tip.toStdString();
        } else {
            EXPECT_TRUE(tip.startsWith("Row 2 is left out of the design")) << tip.toStdString();
            EXPECT_TRUE(tip.contains(c.reason)) << tip.toStdString();
            EXPECT_TRUE(Grid(c.grid)->item(1, c.column)->toolTip().contains("left out"));
        }
    }
}

TEST_F(MainWindow, LeavingAnEditedFieldCommitsIt)
{
    Edit(TField::PileCapDepth)->setFocus();
    Type(TField::PileCapDepth, "3000");
    EXPECT_TRUE(ShowsLastResultsDimmed());

    Edit(TField::PileCapWidth)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Contains(Report(), kEffectiveDepth3000));
}

TEST_F(MainWindow, LeavingAnUnchangedFieldRecomputesNothingExceptTheRebarYield)
{
    // With AutoUpdate off a notification blanks the report, so a blank report shows that one
    // happened.
    QTest::mouseClick(window->AutoUpdateBox(), Qt::LeftButton);
    QTest::mouseClick(window->UpdateButton(), Qt::LeftButton);
    ASSERT_FALSE(ReportIsBlank());

    Edit(TField::ConcreteStrength)->setFocus();
    Edit(TField::ConcreteDensity)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ReportIsBlank()) << "leaving an unchanged field notified the views";

    Edit(TField::RebarYieldStrength)->setFocus();
    Edit(TField::ConcreteDensity)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ReportIsBlank()) << "leaving the rebar yield field always commits it";
}

TEST_F(MainWindow, WithAutoUpdateOffTheUpdateButtonShowsTheReportOnce)
{
    QTest::mouseClick(window->AutoUpdateBox(), Qt::LeftButton);
    ASSERT_FALSE(window->AutoUpdateBox()->isChecked());
    EXPECT_TRUE(Contains(Report(), kEffectiveDepth2500)) << "switching off does not blank";

    Type(TField::PileCapDepth, "3000");
    PressEnter(TField::PileCapDepth);
    EXPECT_TRUE(ReportIsBlank());

    QTest::mouseClick(window->UpdateButton(), Qt::LeftButton);
    EXPECT_TRUE(Contains(Report(), kEffectiveDepth3000));
    EXPECT_EQ(PlanColourAt(3500.0, 3500.0).name(), kPileBlue.name());

    Type(TField::PileCapDepth, "2500");
    PressEnter(TField::PileCapDepth);
    EXPECT_TRUE(ReportIsBlank());

    // Switching it on recomputes at once, with no other event.
    QTest::mouseClick(window->AutoUpdateBox(), Qt::LeftButton);
    EXPECT_TRUE(Contains(Report(), kEffectiveDepth2500));

    // With AutoUpdate on the button recomputes the current input.
    QTest::mouseClick(window->UpdateButton(), Qt::LeftButton);
    EXPECT_TRUE(Contains(Report(), kEffectiveDepth2500));
}

// Each finished cell edit of a load table reaches the report: the report never shows less than
// the table (and a saved design) holds.
TEST_F(MainWindow, AnEditedLoadCaseReachesTheReportWithEachFinishedCell)
{
    const TGrid grid = TGrid::FactoredLoads;
    TypeIntoCell(grid, 0, 0, "Case A");
    EXPECT_TRUE(ReportHasLineStartingWith("Case A        not computed: Axial is empty"));
    TypeIntoCell(grid, 0, 1, "1000");
    TypeIntoCell(grid, 0, 2, "0");
    EXPECT_TRUE(ReportHasLineStartingWith("Case A        not computed: Myy is empty"));
    TypeIntoCell(grid, 0, 3, "0");
    EXPECT_TRUE(ReportHasLineStartingWith("Case A        1000"));
    EXPECT_FALSE(ReportHasLineStartingWith("Case A        not computed"));
}

TEST_F(MainWindow, CellsThatTheLayoutOrTheReportSkipAreRed)
{
    struct Case {
        const char* name;
        TGrid grid;
        int column;
        const char* text;
        bool red;
    };
    const Case cases[] = {
        {"one pile", TGrid::PileLayout, 0, "1", true},
        {"ten piles", TGrid::PileLayout, 0, "10", false},
        {"the most piles a row takes", TGrid::PileLayout, 0, "1000", false},
        {"too many piles", TGrid::PileLayout, 0, "1001", true},
        {"a fraction of a pile", TGrid::PileLayout, 0, "2.5", true},
        {"a spacing that is no number", TGrid::PileLayout, 1, "wide", true},
        {"a negative offset", TGrid::PileLayout, 2, "-1500", false},
        {"a factored load that is no number", TGrid::FactoredLoads, 1, "heavy", true},
        {"a factored moment", TGrid::FactoredLoads, 3, "-25.5", false},
        {"a factored case name", TGrid::FactoredLoads, 0, "heavy", false},
        {"a reduced EQ load that is no number", TGrid::ReducedEQLoads, 1, "heavy", true},
        {"a plastic moment that is no number", TGrid::PlasticLoads, 2, "heavy", true},
        {"an empty plastic moment", TGrid::PlasticLoads, 2, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeIntoCell(c.grid, 1, c.column, c.text);
        const QTableWidgetItem* item = Grid(c.grid)->item(1, c.column);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text().toStdString(), c.text);
        EXPECT_EQ(item->foreground().color().name(), QColor(c.red ? Qt::red : Qt::black).name());
        // A red cell says why, as a red field does; any other tip is its row's, left out.
        const QString tip = item->toolTip();
        EXPECT_EQ(!tip.isEmpty() && !tip.startsWith("Row 2 is left out"), c.red)
            << tip.toStdString();
    }
}

TEST_F(MainWindow, PastesASpreadsheetBlockIntoALoadGrid)
{
    const TGrid grid = TGrid::PlasticLoads;
    for (int column = 0; column < 4; ++column) {
        TypeIntoCell(grid, 0, column, "old");
        TypeIntoCell(grid, 3, column, "kept");
    }
    QApplication::clipboard()->setText("Pasted 1\t100\t10\t1\r\n"
                                       "Pasted 2\t200\t20\t2\r\n"
                                       "Pasted 3\t300\t30\t3\r\n");
    Grid(grid)->setCurrentCell(0, 0);
    window->PasteClipboardInto(grid);

    EXPECT_TRUE(dialogs->messages.empty());
    const Cells cells = AllCells(grid);
    EXPECT_EQ(cells[0], (std::vector<QString>{"Pasted 1", "100", "10", "1"}));
    EXPECT_EQ(cells[1], (std::vector<QString>{"Pasted 2", "200", "20", "2"}));
    EXPECT_EQ(cells[2], (std::vector<QString>{"Pasted 3", "300", "30", "3"}));
    EXPECT_EQ(cells[3], (std::vector<QString>{"kept", "kept", "kept", "kept"}));
    EXPECT_EQ(Grid(grid)->rowCount(), 24);

    // The pasted cases are taken into the design at once.
    EXPECT_TRUE(ReportHasLineStartingWith("Pasted 1"));
    EXPECT_TRUE(ReportHasLineStartingWith("Pasted 3"));
}

TEST_F(MainWindow, RefusesClipboardTextThatIsNoBlockOrDoesNotFit)
{
    const TGrid grid = TGrid::PlasticLoads;
    TypeIntoCell(grid, 0, 1, "500");
    struct Case {
        const char* name;
        QString text;
        int column;
        const char* message;
    };
    const char* const kFiveColumns = "5 columns do not fit from column 1 of a table of 4 columns";
    const Case cases[] = {
        {"four columns from column 1", "A\t1\t2\t3\r\nB\t4\t5\t6\r\nC\t7\t8\t9\r\n", 1,
         "4 columns do not fit from column 2 of a table of 4 columns"},
        {"one line five cells wide", "A\t1\t2\t3\t4", 0, kFiveColumns},
        {"a wider second line", "A\t1\r\nB\t4\t5\t6\t7\r\n", 0, kFiveColumns},
        {"more rows than a group holds", QString("A\t1\t2\t3\n").repeated(1001), 0,
         "1001 rows from row 1 would take the table past 1000 rows, the most load cases a "
         "group holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->messages.clear();
        const Cells before = AllCells(grid);
        QApplication::clipboard()->setText(c.text);
        Grid(grid)->setCurrentCell(0, c.column);
        window->PasteClipboardInto(grid);

        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].title.toStdString(), "Could Not Paste Clipboard");
        EXPECT_EQ(dialogs->messages[0].text.toStdString(), c.message);
        EXPECT_EQ(AllCells(grid), before);
    }
}

TEST_F(MainWindow, APasteBelowTheLastRowGrowsTheGrid)
{
    const TGrid grid = TGrid::ReducedEQLoads;
    QString text;
    for (int line = 1; line <= 30; ++line) {
        text += QString("Case %1\t%2\t0\t0\r\n").arg(line).arg(line * 100);
    }
    QApplication::clipboard()->setText(text);
    Grid(grid)->setCurrentCell(2, 0);
    window->PasteClipboardInto(grid);

    EXPECT_TRUE(dialogs->messages.empty());
    // Lines 1 to 30 land in rows 3 to 32; the final line break starts no row of its own.
    EXPECT_EQ(Grid(grid)->rowCount(), 32);
    EXPECT_EQ(Cell(grid, 2, 0).toStdString(), "Case 1");
    EXPECT_EQ(Cell(grid, 31, 0).toStdString(), "Case 30");
    EXPECT_EQ(Cell(grid, 31, 1).toStdString(), "3000");
    EXPECT_EQ(Cell(grid, 1, 0).toStdString(), "");
}

// The piles come from the layout rows until the user chooses the coordinates: then the
// coordinates table, filled with the piles of the rows, places them and the rows are shut.
TEST_F(MainWindow, ChoosingCoordinatesTakesTheRowsPilesIntoATableThatThenPlacesThem)
{
    QComboBox* source = window->PileSourceList();
    QTableWidget* layout = Grid(TGrid::PileLayout);
    QTableWidget* table = Grid(TGrid::PileCoordinates);
    ASSERT_EQ(source->count(), 2);
    EXPECT_EQ(source->currentText().toStdString(), "Layout from rows");
    EXPECT_EQ(source->itemText(1).toStdString(), "Coordinates");
    EXPECT_FALSE(window->IsChecked(TCheckBox::PileCoordinates));
    EXPECT_TRUE(layout->isEnabled());
    EXPECT_FALSE(table->isEnabled());
    ASSERT_EQ(table->columnCount(), 5);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text().toStdString(), " No.");
    EXPECT_EQ(table->horizontalHeaderItem(4)->text().toStdString(), " dy (mm)");
    EXPECT_EQ(AllCells(TGrid::PileCoordinates), Cells(10, std::vector<QString>(5)));

    ChooseItem(source, 1);
    EXPECT_TRUE(window->IsChecked(TCheckBox::PileCoordinates));
    EXPECT_FALSE(layout->isEnabled());
    EXPECT_FALSE(window->SymmetricBox()->isEnabled());
    EXPECT_TRUE(table->isEnabled());
    // The two rows of two piles at +-3500, mirrored about X-X, in the order the rows make them.
    const Cells piles = {{"1", "-3500", "3500", "", ""},
                         {"2", "-3500", "-3500", "", ""},
                         {"3", "3500", "3500", "", ""},
                         {"4", "3500", "-3500", "", ""}};
    const Cells cells = AllCells(TGrid::PileCoordinates);
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(Cells(cells.begin(), cells.begin() + 4), piles);
    EXPECT_EQ(cells[4], std::vector<QString>(5));
    EXPECT_FALSE(window->Model().HasAsBuilt());
    EXPECT_EQ(PlanColourAt(-3500.0, 3500.0).name(), kPileBlue.name());
    EXPECT_TRUE(Contains(Report(), kEffectiveDepth2500));

    // A finished edit moves the pile; "No." is the model's and opens no editor.
    TypeIntoCell(TGrid::PileCoordinates, 0, 1, "-2000");
    EXPECT_EQ(PlanColourAt(-2000.0, 3500.0).name(), kPileBlue.name());
    EXPECT_EQ(PlanColourAt(-3500.0, 3500.0).name(), kCapGrey.name());
    table->setCurrentCell(1, 0);
    table->edit(table->currentIndex());
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    EXPECT_EQ(Cell(TGrid::PileCoordinates, 1, 0).toStdString(), "2");

    // Back to the rows: they place the piles again, and the table keeps what it holds.
    ChooseItem(source, 0);
    EXPECT_FALSE(window->IsChecked(TCheckBox::PileCoordinates));
    EXPECT_TRUE(layout->isEnabled());
    EXPECT_FALSE(table->isEnabled());
    EXPECT_EQ(PlanColourAt(-3500.0, 3500.0).name(), kPileBlue.name());
    EXPECT_EQ(PlanColourAt(-2000.0, 3500.0).name(), kCapGrey.name());
    EXPECT_EQ(Cell(TGrid::PileCoordinates, 0, 1).toStdString(), "-2000");
    EXPECT_TRUE(dialogs->messages.empty());
}

// Pile 1 surveyed 1000 mm along x from (-3500, 3500): a ring where it was designed, a filled
// circle at (-2500, 3500) and the arrow between them along y = 3500. Points 120 mm above the
// centres lie inside the circles of 225 mm radius and clear of the arrow.
TEST_F(MainWindow, APileBuiltAwayFromItsPlaceIsARingWithAnArrowToAFilledCircle)
{
    ChooseItem(window->PileSourceList(), 1);
    TypeIntoCell(TGrid::PileCoordinates, 0, 3, "1000");
    ASSERT_TRUE(window->Model().HasAsBuilt());
    EXPECT_EQ(PlanColourAt(-3500.0, 3620.0).name(), kCapGrey.name()) << "inside the ring";
    EXPECT_EQ(PlanColourAt(-2500.0, 3620.0).name(), kPileBlue.name()) << "as built";
    EXPECT_EQ(PlanColourAt(-3000.0, 3500.0).name(), kBlack.name()) << "the arrow";
    EXPECT_EQ(PlanColourAt(3500.0, 3620.0).name(), kPileBlue.name()) << "built as designed";

    // Cleared, the offset leaves the plan as it was.
    TypeIntoCell(TGrid::PileCoordinates, 0, 3, "");
    EXPECT_FALSE(window->Model().HasAsBuilt());
    EXPECT_EQ(PlanColourAt(-3500.0, 3620.0).name(), kPileBlue.name());
    EXPECT_EQ(PlanColourAt(-2500.0, 3620.0).name(), kCapGrey.name());
    EXPECT_EQ(PlanColourAt(-3000.0, 3500.0).name(), kCapGrey.name());
}

// A survey pasted from a spreadsheet (x, y, dx, dy in mm) replaces the piles at once, by the
// context menu and by the Edit menu alike; the model numbers them.
TEST_F(MainWindow, PastesASurveyedBlockIntoThePileCoordinates)
{
    const TGrid grid = TGrid::PileCoordinates;
    ChooseItem(window->PileSourceList(), 1);
    QApplication::clipboard()->setText("-3000\t3000\t25\t-40\r\n"
                                       "3000\t3000\t\t\r\n"
                                       "-3000\t-3000\t0\t10\r\n"
                                       "3000\t-3000\t-60\t\r\n");
    Grid(grid)->setCurrentCell(0, 1);
    window->PasteClipboardInto(grid);
    EXPECT_TRUE(dialogs->messages.empty());
    const Cells cells = AllCells(grid);
    EXPECT_EQ(cells[0], (std::vector<QString>{"1", "-3000", "3000", "25", "-40"}));
    EXPECT_EQ(cells[1], (std::vector<QString>{"2", "3000", "3000", "", ""}));
    EXPECT_EQ(cells[3], (std::vector<QString>{"4", "3000", "-3000", "-60", ""}));

    // Offsets in metres, in pile order.
    const std::vector<datatype::GPoint<double>> expected = {
        {0.025, -0.040}, {0.0, 0.0}, {0.0, 0.010}, {-0.060, 0.0}};
    const std::vector<datatype::GPoint<double>>& offsets = window->Model().GetAsBuiltOffsets();
    ASSERT_EQ(offsets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(offsets[i].x, expected[i].x, 1e-12) << "pile " << i + 1;
        EXPECT_NEAR(offsets[i].y, expected[i].y, 1e-12) << "pile " << i + 1;
    }
    EXPECT_EQ(window->Model().GetPileFoundation().GetPiles().size(), 4u);

    // Edit > Paste with the table in focus: a fifth pile at the centre.
    QApplication::clipboard()->setText("0\t0\r\n");
    Grid(grid)->setFocus();
    Grid(grid)->setCurrentCell(4, 1);
    QCoreApplication::processEvents();
    window->Action("Paste")->trigger();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(AllCells(grid)[4], (std::vector<QString>{"5", "0", "0", "", ""}));
    EXPECT_EQ(window->Model().GetPileFoundation().GetPiles().size(), 5u);
    EXPECT_EQ(PlanColourAt(0.0, 120.0).name(), kPileBlue.name());

    // A block wider than the four columns from x is refused.
    QApplication::clipboard()->setText("1\t2\t3\t4\t5\r\n");
    Grid(grid)->setCurrentCell(5, 1);
    window->PasteClipboardInto(grid);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title.toStdString(), "Could Not Paste Clipboard");
    EXPECT_EQ(AllCells(grid)[5], std::vector<QString>(5));
}

TEST_F(MainWindow, PileCoordinatesThatDoNotReadAreRedWithTheirHint)
{
    ChooseItem(window->PileSourceList(), 1);
    struct Case {
        const char* name;
        int column;
        const char* text;
        bool red;
    };
    const Case cases[] = {
        {"an x that is no number", 1, "abc", true},   {"a negative x", 1, "-1500", false},
        {"a y that is no number", 2, "twelve", true}, {"a y with decimals", 2, "250.5", false},
        {"a dx that is no number", 3, "ten", true},   {"an empty dx", 3, "", false},
        {"a negative dy", 4, "-12.5", false},
    };
    const int tableRow = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeIntoCell(TGrid::PileCoordinates, tableRow, c.column, c.text);
        const QTableWidgetItem* item = Grid(TGrid::PileCoordinates)->item(tableRow, c.column);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text().toStdString(), c.text);
        EXPECT_EQ(item->foreground().color().name(), QColor(c.red ? Qt::red : Qt::black).name());
        const QString tip = item->toolTip();
        EXPECT_EQ(!tip.isEmpty() && !tip.startsWith("Row 6 is left out"), c.red)
            << tip.toStdString();
    }
    EXPECT_TRUE(window->Model().GetSkippedPileRows().empty());
    EXPECT_EQ(window->Model().GetPileFoundation().GetPiles().size(), 5u);

    // A row whose x does not read holds no pile, and says so.
    TypeIntoCell(TGrid::PileCoordinates, tableRow, 1, "abc");
    EXPECT_EQ(window->Model().GetSkippedPileRows(), std::vector<int>{tableRow + 1});
    EXPECT_EQ(window->Model().GetPileFoundation().GetPiles().size(), 4u);
    EXPECT_TRUE(Grid(TGrid::PileCoordinates)
                    ->item(tableRow, 2)
                    ->toolTip()
                    .startsWith("Row 6 is left out of the design: x and y must both be numbers"));
}

TEST_F(MainWindow, CollapsingALoadSectionHidesItsGridAndChangesNothingElse)
{
    TypeIntoCell(TGrid::ReducedEQLoads, 0, 0, "EQ 1");
    TypeIntoCell(TGrid::ReducedEQLoads, 0, 1, "800");
    TypeIntoCell(TGrid::ReducedEQLoads, 0, 2, "100");
    TypeIntoCell(TGrid::ReducedEQLoads, 0, 3, "0");
    QTest::mouseClick(window->UpdateButton(), Qt::LeftButton);
    ASSERT_TRUE(ReportHasLineStartingWith("EQ 1"));
    ShowPageOf(window->LoadPanel(0));

    for (int section = 0; section < 3; ++section) {
        SCOPED_TRACE(section);
        const TGrid grid = kLoadGrids[section];
        const std::vector<std::string> report = Report();
        const Cells cells = AllCells(grid);
        EXPECT_TRUE(window->ExpandButton(section)->isHidden());

        QTest::mouseClick(window->CollapseButton(section), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(window->LoadPanel(section)->isVisible());
        EXPECT_TRUE(window->CollapseButton(section)->isHidden());
        EXPECT_FALSE(window->ExpandButton(section)->isHidden());
        EXPECT_EQ(Report(), report);
        EXPECT_EQ(AllCells(grid), cells);

        QTest::mouseClick(window->ExpandButton(section), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->LoadPanel(section)->isVisible());
        EXPECT_GT(window->LoadPanel(section)->height(), 60) << "room for rows again";
        EXPECT_FALSE(window->CollapseButton(section)->isHidden());
        EXPECT_TRUE(window->ExpandButton(section)->isHidden());
        EXPECT_EQ(Report(), report);
        EXPECT_EQ(AllCells(grid), cells);
    }
}

TEST_F(MainWindow, AnErrorInAHandlerShowsOneMessageAndTheWindowGoesOn)
{
    window->Guarded([] { throw std::runtime_error("kN cannot be added to mm"); });
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text.toStdString(), "kN cannot be added to mm");
    EXPECT_TRUE(dialogs->messages[0].error);

    Type(TField::PileCapDepth, "3000");
    PressEnter(TField::PileCapDepth);
    EXPECT_TRUE(Contains(Report(), kEffectiveDepth3000));
    EXPECT_EQ(dialogs->messages.size(), 1u);
}

TEST_F(MainWindow, TheAboutBoxNamesTheProgramItsVersionLinksTheGuideAndIsTheSameEachTime)
{
    TAboutForm* about = window->AboutBox();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle().toStdString(), "About Orvane");
    EXPECT_FALSE(about->isVisible()) << "made hidden at start-up";

    bool title = false;
    bool notice = false;
    QString version;
    QString guide;
    for (const QLabel* label : about->findChildren<QLabel*>()) {
        title = title || label->text() == "Orvane";
        notice = notice || label->text().contains("provided as is");
        if (label->text().startsWith("Version")) {
            version = label->text();
        }
        const QRegularExpressionMatch link =
            QRegularExpression("href=\"([^\"]+)\"").match(label->text());
        if (link.hasMatch()) {
            guide = link.captured(1);
        }
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(notice);
    // The build's own version, from the project's CMake version.
    EXPECT_EQ(version, QString("Version ") + ORVANE_VERSION);
    EXPECT_EQ(guide, TUserGuide::Source());

    // Help > About twice: the first closed with its Close button, the second with its close
    // box. Each time the box shown must be the same one.
    std::vector<QWidget*> shown;
    const auto closeWith = [&](bool closeButton) {
        QTimer::singleShot(0, window.get(), [&shown, closeButton] {
            QWidget* modal = QApplication::activeModalWidget();
            shown.push_back(modal);
            if (modal == nullptr) {
                return;
            }
            QPushButton* close = nullptr;
            for (QPushButton* button : modal->findChildren<QPushButton*>()) {
                if (button->text() == "Close") {
                    close = button;
                }
            }
            if (closeButton && close != nullptr) {
                QTest::mouseClick(close, Qt::LeftButton);
            } else {
                modal->close();
            }
        });
    };
    closeWith(true);
    window->Action("About")->trigger();
    EXPECT_FALSE(about->isVisible());
    closeWith(false);
    window->Action("About")->trigger();
    EXPECT_FALSE(about->isVisible());

    EXPECT_EQ(shown, (std::vector<QWidget*>{about, about}));
    EXPECT_EQ(window->AboutBox(), about);
}

// Help > User Guide shows the guide compiled into the program, pictures and all, in one
// window that a second request raises rather than doubles.
TEST_F(MainWindow, HelpShowsTheUserGuideFromInsideTheProgram)
{
    window->Action("UserGuide")->trigger();
    const QList<TUserGuide*> guides = window->findChildren<TUserGuide*>();
    ASSERT_EQ(guides.size(), 1);
    const QTextDocument* text = guides.front()->Browser()->document();
    EXPECT_TRUE(text->toPlainText().startsWith("Orvane user guide"))
        << text->toPlainText().left(80).toStdString();
    EXPECT_TRUE(text->toPlainText().contains("Reading the report"));
    const QVariant picture =
        text->resource(QTextDocument::ImageResource, QUrl("qrc:/docs/images/main-window.png"));
    EXPECT_FALSE(picture.value<QImage>().isNull()) << "the guide's pictures are compiled in";
    window->Action("UserGuide")->trigger();
    EXPECT_EQ(window->findChildren<TUserGuide*>().size(), 1);
    EXPECT_TRUE(guides.front()->isVisible());
    guides.front()->close();
}

TEST_F(MainWindow, EditMenuPasteTypesTheClipboardIntoTheFocusedField)
{
    QLineEdit* edit = Edit(TField::PileCapDepth);
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);

    edit->selectAll();
    QApplication::clipboard()->setText("3000");
    window->Action("Paste")->trigger();
    EXPECT_EQ(edit->text().toStdString(), "3000");
    EXPECT_FALSE(ShownRed(edit));
    EXPECT_TRUE(ShowsLastResultsDimmed()) << "a paste is a typed change, not a commit";
    PressEnter(TField::PileCapDepth);
    EXPECT_TRUE(Contains(Report(), kEffectiveDepth3000));

    edit->selectAll();
    QApplication::clipboard()->setText("deep");
    window->Action("Paste")->trigger();
    EXPECT_EQ(edit->text().toStdString(), "deep");
    EXPECT_TRUE(ShownRed(edit));
    EXPECT_TRUE(ShowsLastResultsDimmed());
}

} // namespace

TEST_F(MainWindow, OpeningAMenuOrAnotherWindowKeepsTheFieldBeingTyped)
{
    Type(TField::PileCapDepth, "3000");
    ASSERT_TRUE(ShowsLastResultsDimmed());
    const auto depthMm = [this] {
        return units::ValueIn(window->Model().GetPileFoundation().GetPileCapDepth(), units::mm());
    };
    for (Qt::FocusReason reason :
         {Qt::PopupFocusReason, Qt::MenuBarFocusReason, Qt::ActiveWindowFocusReason}) {
        SCOPED_TRACE(static_cast<int>(reason));
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(Edit(TField::PileCapDepth), &out);
        EXPECT_TRUE(ShowsLastResultsDimmed());
        EXPECT_DOUBLE_EQ(depthMm(), 2500.0);
    }
    // A click elsewhere leaves the field and commits it.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(Edit(TField::PileCapDepth), &out);
    EXPECT_TRUE(ShowsCurrentResults());
    EXPECT_DOUBLE_EQ(depthMm(), 3000.0);
}
