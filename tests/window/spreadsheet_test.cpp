// The window's tables as spreadsheets, its undo history, and the place it keeps between
// sessions.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "document/model.h"
#include "units/units.h"
#include "window/mainform.h"
#include "window/sheettable.h"
#include "windowtestsupport.h"

namespace {

using Rows = std::vector<std::vector<QString>>;

class Spreadsheet : public ::testing::Test {
protected:
    Spreadsheet()
    {
        EnsureApplication();
        auto scripted = std::make_unique<TScriptedDialogs>();
        dialogs = scripted.get();
        window = std::make_unique<TMainForm>(std::move(scripted));
    }
    void SetUp() override
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QTableWidget* Table(TGrid grid) const { return window->Grid(grid); }

    // The first `count` rows of a table, as shown.
    Rows TopRows(TGrid grid, int count) const
    {
        Rows rows;
        for (int r = 0; r < count; ++r) {
            rows.emplace_back();
            for (int c = 0; c < Table(grid)->columnCount(); ++c) {
                const QTableWidgetItem* item = Table(grid)->item(r, c);
                rows.back().push_back(item != nullptr ? item->text() : QString());
            }
        }
        return rows;
    }

    bool ReportHasLineStartingWith(const std::string& start) const
    {
        for (const TReportLine& line : window->ReportLines()) {
            if (line.text.rfind(start, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    // Selects the block from (top, left) to (bottom, right) with the focus on the table.
    void Select(TGrid grid, int top, int left, int bottom, int right) const
    {
        QTableWidget* table = Table(grid);
        ShowPageOf(table);
        table->setFocus();
        table->clearSelection();
        table->setCurrentCell(top, left);
        table->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
    }

    double CapDepthMm() const
    {
        return units::ValueIn(window->Model().GetPileFoundation().GetPileCapDepth(), units::mm());
    }

    TScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<TMainForm> window;
};

// One table, edited step by step from the keyboard and the menus as a spreadsheet is; after
// each step the table shows exactly the expected rows and the report has taken them.
TEST_F(Spreadsheet, EditsATableAsASpreadsheetAndCommitsEachChange)
{
    const TGrid grid = TGrid::PlasticLoads;
    QTableWidget* table = Table(grid);
    for (const auto& [row, name] : {std::pair{0, "A"}, std::pair{1, "B"}, std::pair{2, "C"}}) {
        TypeIntoCell(table, row, 0, name);
        TypeIntoCell(table, row, 1, QString::number(1000 * (row + 1)));
    }
    const int opening = table->rowCount();
    struct Step {
        const char* name;
        std::function<void()> act;
        Rows rows;         // the first four rows afterwards
        int rowsAdded = 0; // rows beyond the table's opening count
        const char* reportCase = nullptr;
    };
    const Step steps[] = {
        {"a block pasted with a cell's editor open goes to the table",
         [&] {
             ShowPageOf(table);
             table->setCurrentCell(1, 0);
             table->edit(table->currentIndex());
             auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
             ASSERT_NE(editor, nullptr);
             QTest::keyClicks(editor, "half typed");
             QApplication::clipboard()->setText("P1\t500\t5\t0\r\nP2\t600\t6\t0\r\n");
             QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
         },
         {{"A", "1000", "", ""}, {"P1", "500", "5", "0"}, {"P2", "600", "6", "0"}, {}},
         0,
         "P2"},
        {"Edit > Paste with an editor open does the same",
         [&] {
             table->setCurrentCell(3, 0);
             table->edit(table->currentIndex());
             ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
             QApplication::clipboard()->setText("P3\t700\t7\t0\n");
             window->Action("Paste")->trigger();
         },
         {{"A", "1000", "", ""},
          {"P1", "500", "5", "0"},
          {"P2", "600", "6", "0"},
          {"P3", "700", "7", "0"}},
         0,
         "P3"},
        {"one value pasted into the current cell",
         [&] {
             Select(grid, 0, 1, 0, 1);
             QApplication::clipboard()->setText("1500");
             QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
         },
         {{"A", "1500", "", ""},
          {"P1", "500", "5", "0"},
          {"P2", "600", "6", "0"},
          {"P3", "700", "7", "0"}}},
        {"Delete clears the selection",
         [&] {
             Select(grid, 1, 2, 2, 3);
             QTest::keyClick(table, Qt::Key_Delete);
         },
         {{"A", "1500", "", ""},
          {"P1", "500", "", ""},
          {"P2", "600", "", ""},
          {"P3", "700", "7", "0"}}},
        {"Backspace clears the current cell",
         [&] {
             Select(grid, 3, 3, 3, 3);
             QTest::keyClick(table, Qt::Key_Backspace);
         },
         {{"A", "1500", "", ""},
          {"P1", "500", "", ""},
          {"P2", "600", "", ""},
          {"P3", "700", "7", ""}}},
        {"Ctrl+X copies and clears",
         [&] {
             Select(grid, 3, 0, 3, 2);
             QTest::keyClick(table, Qt::Key_X, Qt::ControlModifier);
             EXPECT_EQ(QApplication::clipboard()->text(), "P3\t700\t7\n");
         },
         {{"A", "1500", "", ""}, {"P1", "500", "", ""}, {"P2", "600", "", ""}, {"", "", "", ""}}},
        {"Ctrl++ inserts a blank row above the current one",
         [&] {
             Select(grid, 1, 0, 1, 0);
             QTest::keyClick(table, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
         },
         {{"A", "1500", "", ""}, {"", "", "", ""}, {"P1", "500", "", ""}, {"P2", "600", "", ""}},
         1},
        {"Ctrl+- deletes the selected rows; the table keeps its opening size",
         [&] {
             Select(grid, 0, 0, 1, 3);
             QTest::keyClick(table, Qt::Key_Minus, Qt::ControlModifier);
         },
         {{"P1", "500", "", ""}, {"P2", "600", "", ""}, {"", "", "", ""}, {"", "", "", ""}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        QCoreApplication::processEvents();
        Rows expected = step.rows;
        for (auto& row : expected) {
            row.resize(4);
        }
        EXPECT_EQ(TopRows(grid, 4), expected);
        EXPECT_EQ(table->rowCount(), opening + step.rowsAdded);
        EXPECT_EQ(window->Sheet(grid)->OpenEditor(), nullptr) << "no editor left open";
        // Committed at once: the report shows the table as it is, in full colour.
        EXPECT_FALSE(window->Model().GetPendingEdit());
        if (step.reportCase != nullptr) {
            EXPECT_TRUE(ReportHasLineStartingWith(step.reportCase));
        }
    }
    EXPECT_FALSE(ReportHasLineStartingWith("P3")) << "the cut case left the report";
}

TEST_F(Spreadsheet, CopiesTheSelectionAsTabbedLines)
{
    QTableWidget* table = Table(TGrid::PileLayout);
    TypeIntoCell(table, 1, 0, "3");
    TypeIntoCell(table, 1, 1, "2000");
    Select(TGrid::PileLayout, 0, 0, 1, 2);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "2\t7000\t3500\n3\t2000\t\n");

    // Edit > Select All and Edit > Copy take the whole table.
    QApplication::clipboard()->clear();
    window->Action("SelectAll")->trigger();
    window->Action("Copy")->trigger();
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    ASSERT_EQ(lines.size(), table->rowCount() + 1) << "one line a row, and the last one's end";
    EXPECT_EQ(lines[0], "2\t7000\t3500");
    EXPECT_EQ(lines[2], "\t\t");
}

// A layout row is taken into the design when Enter finishes a cell, not only when the row is
// left.
TEST_F(Spreadsheet, ALayoutRowCommitsOnEnter)
{
    QTableWidget* table = Table(TGrid::PileLayout);
    const std::size_t before = window->Model().GetPileFoundation().GetPilesIn(units::mm()).size();
    ASSERT_EQ(before, 4u);
    TypeIntoCell(table, 0, 0, "3");
    EXPECT_EQ(table->currentRow(), 0) << "still on the row";
    EXPECT_EQ(window->Model().GetPileFoundation().GetPilesIn(units::mm()).size(), 6u);
}

// Each kind of committed change is one step, undone and redone, the design following.
TEST_F(Spreadsheet, UndoesAndRedoesEachKindOfStep)
{
    QUndoStack* stack = window->UndoStack();
    QTableWidget* loads = Table(TGrid::FactoredLoads);
    const auto piles = [this] {
        return window->Model().GetPileFoundation().GetPilesIn(units::mm()).size();
    };
    const auto state = [&] {
        return QString("depth %1, piles %2, cell %3, symmetric %4, source %5, rows %6")
            .arg(CapDepthMm())
            .arg(piles())
            .arg(loads->item(0, 1) != nullptr ? loads->item(0, 1)->text() : QString())
            .arg(window->SymmetricBox()->isChecked())
            .arg(window->PileSourceList()->currentIndex())
            .arg(loads->rowCount())
            .toStdString();
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::string start = state();
    const Case cases[] = {
        {"a field",
         [&] {
             QLineEdit* depth = window->Edit(TField::PileCapDepth);
             depth->selectAll();
             QTest::keyClicks(depth, "3000");
             QTest::keyClick(depth, Qt::Key_Return);
         }},
        {"a cell", [&] { TypeIntoCell(loads, 0, 1, "2500"); }},
        {"a paste",
         [&] {
             QApplication::clipboard()->setText("X\t900\t0\t0\n");
             loads->setCurrentCell(0, 0);
             window->PasteClipboardInto(TGrid::FactoredLoads);
         }},
        {"a row inserted",
         [&] {
             loads->setCurrentCell(0, 0);
             window->InsertRow(TGrid::FactoredLoads);
         }},
        {"the check box",
         [&] {
             ShowPageOf(window->SymmetricBox());
             QTest::mouseClick(window->SymmetricBox(), Qt::LeftButton);
         }},
        {"the pile source", [&] { ChooseItem(window->PileSourceList(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = state();
        const int steps = stack->count();
        c.change();
        const std::string after = state();
        ASSERT_NE(after, before);
        EXPECT_EQ(stack->count(), steps + 1) << "one step";

        window->Action("Undo")->trigger();
        EXPECT_EQ(state(), before);
        window->Action("Redo")->trigger();
        EXPECT_EQ(state(), after);
    }
    // The undone pile source shows the rows again, and the whole history unwinds.
    while (stack->canUndo()) {
        stack->undo();
    }
    EXPECT_EQ(state(), start);
    EXPECT_EQ(CapDepthMm(), 2500.0);
    EXPECT_EQ(piles(), 4u);
    EXPECT_FALSE(window->windowTitle().endsWith("*")) << "back to the start-up design";

    // A new design starts a history of its own.
    stack->redo();
    ASSERT_TRUE(stack->canUndo());
    dialogs->answer = TDialogs::Answer::Discard;
    ASSERT_TRUE(window->NewDesign());
    EXPECT_EQ(stack->count(), 0);
}

// Ctrl+Z in a field being typed undoes the typing; once committed, the design's last step.
TEST_F(Spreadsheet, CtrlZInACommittedFieldUndoesTheDesignsLastStep)
{
    QLineEdit* depth = window->Edit(TField::PileCapDepth);
    ShowPageOf(depth);
    depth->setFocus();
    depth->selectAll();
    QTest::keyClicks(depth, "3000");
    QTest::keyClick(depth, Qt::Key_Return);
    ASSERT_EQ(CapDepthMm(), 3000.0);
    QTest::keyClick(depth, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(depth->text(), "2500");
    EXPECT_EQ(CapDepthMm(), 2500.0);
}

TEST(WindowSettings, TheWindowOpensWhereItWasLeft)
{
    EnsureApplication();
    QList<int> split;
    QList<int> loadSplit;
    {
        TMainForm first(std::make_unique<TScriptedDialogs>());
        first.show();
        first.resize(1000, 700);
        QCoreApplication::processEvents();
        first.MainSplitter()->setSizes({450, 550});
        first.InputPages()->setCurrentIndex(2);
        QCoreApplication::processEvents();
        first.LoadSplitter()->setSizes({300, 100, 100});
        first.ViewPages()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        split = first.MainSplitter()->sizes();
        loadSplit = first.LoadSplitter()->sizes();
        ASSERT_TRUE(first.close());
    }
    TMainForm second(std::make_unique<TScriptedDialogs>());
    second.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(second.size(), QSize(1000, 700));
    EXPECT_EQ(second.MainSplitter()->sizes(), split);
    EXPECT_EQ(second.LoadSplitter()->sizes(), loadSplit);
    EXPECT_EQ(second.InputPages()->currentIndex(), 2);
    EXPECT_EQ(second.ViewPages()->currentIndex(), 1);
}

} // namespace
