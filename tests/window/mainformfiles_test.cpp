#include <csignal>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "document/design.h"
#include "document/designfile.h"
#include "document/grids.h"
#include "document/model.h"
#include "window/dialogs.h"
#include "window/mainform.h"
#include "windowtestsupport.h"

namespace {

// A window with the dialogs that answer for it.
struct TWindow {
    TScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<TMainForm> form;

    TWindow()
    {
        EnsureApplication();
        auto scripted = std::make_unique<TScriptedDialogs>();
        dialogs = scripted.get();
        form = std::make_unique<TMainForm>(std::move(scripted));
        form->show();
    }
    TMainForm* operator->() const { return form.get(); }
    std::string Title() const { return ShownTitle(form.get()).toStdString(); }

    void Type(TField field, const QString& text) const
    {
        QLineEdit* edit = form->Edit(field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    void Commit(TField field, const QString& text) const
    {
        Type(field, text);
        QTest::keyClick(form->Edit(field), Qt::Key_Return);
    }

    void TypeIntoCell(TGrid grid, int tableRow, int column, const QString& text) const
    {
        ::TypeIntoCell(form->Grid(grid), tableRow, column, text);
    }

    // Every text the user can see in the fields and tables, the symmetry box and the pile
    // source, one "where=what" line each, so that a difference names its place.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (std::size_t f = 0; f < kFieldCount; ++f) {
            const QLineEdit* edit = form->Edit(static_cast<TField>(f));
            texts.push_back(edit->objectName().toStdString() + "=" + edit->text().toStdString());
        }
        texts.push_back(std::string("symmetric=") +
                        (form->SymmetricBox()->isChecked() ? "on" : "off"));
        texts.push_back("pileSource=" + form->PileSourceList()->currentText().toStdString());
        for (const TGridRule& rule : GridRules()) {
            const QTableWidget* table = form->Grid(rule.grid);
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    const QTableWidgetItem* item = table->item(r, c);
                    texts.push_back(std::string(rule.key) + "[" + std::to_string(r) + "][" +
                                    std::to_string(c) +
                                    "]=" + (item != nullptr ? item->text().toStdString() : ""));
                }
            }
        }
        return texts;
    }

    bool ReportMentions(const std::string& text) const
    {
        for (const TMainForm::ReportLine& line : form->ReportLines()) {
            if (line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class DesignFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.form.get()));
    }

    QString Path(const QString& name) const { return folder.filePath(name); }

    // A design on disk whose concrete strength is 40 MPa.
    QString OtherDesign() const
    {
        TDesign design = DefaultDesign();
        design.Input(TField::ConcreteStrength) = "40";
        const QString path = Path("other.orvane");
        WriteDesignFile(path.toStdString(), design);
        return path;
    }

    QTemporaryDir folder;
    TWindow window;
};

TEST_F(DesignFiles, SavingAndReopeningGivesBackEveryText)
{
    // An invalid field, a cleared symmetry box, and tables with a gap, a case without a name,
    // a name of blanks and a load that is no number: all are kept as typed.
    window.Commit(TField::ConcreteStrength, "abc");
    window.Commit(TField::PileCapWidth, "12000");
    QTest::mouseClick(window->SymmetricBox(), Qt::LeftButton);
    const struct {
        TGrid grid;
        int row;
        std::vector<QString> cells;
    } rows[] = {
        {TGrid::PileLayout, 1, {"3", "2000", "0"}},
        {TGrid::FactoredLoads, 0, {"Dead+Live", "1500", "120", "-40"}},
        {TGrid::FactoredLoads, 1, {"", "900", "0", "0"}},
        {TGrid::FactoredLoads, 3, {"Wind", "800", "0", "300"}},
        {TGrid::ReducedEQLoads, 0, {"   ", "700", "50", "50"}},
        {TGrid::PlasticLoads, 0, {"P1", "2500", "x", "0"}},
    };
    for (const auto& row : rows) {
        for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
            window.TypeIntoCell(row.grid, row.row, c, row.cells[static_cast<std::size_t>(c)]);
        }
    }
    ASSERT_TRUE(window->SaveDesignAs(Path("round")));
    const QString path = Path("round.orvane");
    EXPECT_EQ(window.Title(), "Orvane - round.orvane");

    TWindow reopened;
    ASSERT_TRUE(reopened->OpenDesign(path));
    EXPECT_EQ(reopened.Texts(), window.Texts());
    EXPECT_TRUE(reopened.dialogs->messages.empty());
    EXPECT_EQ(reopened->Edit(TField::ConcreteStrength)->palette().color(QPalette::Text),
              QColor(Qt::red));
    EXPECT_EQ(reopened.Title(), "Orvane - round.orvane");
    EXPECT_EQ(reopened->DesignPath(), path);

    // Saving what was opened writes the same bytes.
    ASSERT_TRUE(reopened->SaveDesignAs(Path("copy.orvane")));
    EXPECT_EQ(Bytes(Path("copy.orvane")), Bytes(path));
}

TEST_F(DesignFiles, TheTitleMarksUnsavedChanges)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"a field", [&] { window.Commit(TField::ConcreteStrength, "30"); },
         [&] { window.Commit(TField::ConcreteStrength, "25"); }},
        {"a field still being typed", [&] { window.Type(TField::SoilDepth, "1500"); },
         [&] { window.Commit(TField::SoilDepth, "150"); }},
        {"a table cell", [&] { window.TypeIntoCell(TGrid::FactoredLoads, 0, 1, "1200"); },
         [&] { window.TypeIntoCell(TGrid::FactoredLoads, 0, 1, ""); }},
        {"the symmetry box",
         [&] {
             ShowPageOf(window->SymmetricBox());
             QTest::mouseClick(window->SymmetricBox(), Qt::LeftButton);
         },
         [&] { QTest::mouseClick(window->SymmetricBox(), Qt::LeftButton); }},
        {"a paste",
         [&] {
             QApplication::clipboard()->setText("Pasted\t100\t0\t0\r\n");
             window->Grid(TGrid::PlasticLoads)->setCurrentCell(0, 0);
             window->PasteClipboardInto(TGrid::PlasticLoads);
         },
         [&] {
             QApplication::clipboard()->setText("\t\t\t\r\n");
             window->PasteClipboardInto(TGrid::PlasticLoads);
         }},
        // The grid grows by the rows pasted below its last one; blank rows are no change.
        {"a paste that grows a grid",
         [&] {
             QApplication::clipboard()->setText(QString("Case\t100\t0\t0\r\n").repeated(30));
             window->Grid(TGrid::ReducedEQLoads)->setCurrentCell(2, 0);
             window->PasteClipboardInto(TGrid::ReducedEQLoads);
         },
         [&] {
             QApplication::clipboard()->setText(QString("\t\t\t\r\n").repeated(30));
             window->PasteClipboardInto(TGrid::ReducedEQLoads);
         }},
    };
    window.dialogs->answer = TDialogs::Answer::Discard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(window.Title(), "Orvane - Untitled");
        c.change();
        EXPECT_EQ(window.Title(), "Orvane - Untitled*");
        c.undo();
        EXPECT_EQ(window.Title(), "Orvane - Untitled") << "back to the start-up design";
        window->NewDesign(); // whatever the case left behind
    }

    // AutoUpdate is how the window computes, not part of the design.
    QTest::mouseClick(window->AutoUpdateBox(), Qt::LeftButton);
    EXPECT_EQ(window.Title(), "Orvane - Untitled");
    QTest::mouseClick(window->AutoUpdateBox(), Qt::LeftButton);

    window.Commit(TField::ConcreteStrength, "30");
    ASSERT_TRUE(window->SaveDesignAs(Path("cap.orvane")));
    EXPECT_EQ(window.Title(), "Orvane - cap.orvane");
    window.Commit(TField::ConcreteStrength, "35");
    EXPECT_EQ(window.Title(), "Orvane - cap.orvane*");
    window->Action("Save")->trigger();
    EXPECT_EQ(window.Title(), "Orvane - cap.orvane");
    EXPECT_EQ(window.dialogs->saveAsked, 0) << "a design with a file saves without asking";
    EXPECT_EQ(ReadDesignFile(Path("cap.orvane").toStdString()).Input(TField::ConcreteStrength),
              "35");
}

// The pile source and the coordinates table belong to the design: each change of either
// marks it unsaved, a change undone clears the mark, and a save keeps both.
TEST_F(DesignFiles, ThePileSourceAndThePileCoordinatesMarkTheTitleAndAreSaved)
{
    // Piles placed by an empty coordinates table: choosing the rows changes no cell, only the
    // choice.
    TDesign empty = DefaultDesign();
    empty.pileCoordinates = true;
    WriteDesignFile(Path("empty.orvane").toStdString(), empty);
    ASSERT_TRUE(window->OpenDesign(Path("empty.orvane")));
    EXPECT_EQ(window->PileSourceList()->currentIndex(), 1);
    EXPECT_EQ(window.Title(), "Orvane - empty.orvane");
    ChooseItem(window->PileSourceList(), 0);
    EXPECT_EQ(window.Title(), "Orvane - empty.orvane*");
    window.dialogs->answer = TDialogs::Answer::Discard;
    ASSERT_TRUE(window->NewDesign());

    ChooseItem(window->PileSourceList(), 1);
    EXPECT_EQ(window.Title(), "Orvane - Untitled*");
    ASSERT_TRUE(window->SaveDesignAs(Path("survey.orvane")));
    EXPECT_EQ(window.Title(), "Orvane - survey.orvane");

    window.TypeIntoCell(TGrid::PileCoordinates, 0, 3, "25");
    EXPECT_EQ(window.Title(), "Orvane - survey.orvane*");
    window.TypeIntoCell(TGrid::PileCoordinates, 0, 3, "");
    EXPECT_EQ(window.Title(), "Orvane - survey.orvane");

    // A pile added and taken away again: its "No." comes and goes with it.
    window.TypeIntoCell(TGrid::PileCoordinates, 4, 1, "0");
    window.TypeIntoCell(TGrid::PileCoordinates, 4, 2, "0");
    EXPECT_EQ(window.Title(), "Orvane - survey.orvane*");
    window.TypeIntoCell(TGrid::PileCoordinates, 4, 1, "");
    window.TypeIntoCell(TGrid::PileCoordinates, 4, 2, "");
    EXPECT_EQ(window.Title(), "Orvane - survey.orvane");

    // Back to the rows, the table untouched: only the choice differs.
    ChooseItem(window->PileSourceList(), 0);
    EXPECT_EQ(window.Title(), "Orvane - survey.orvane*");
    ChooseItem(window->PileSourceList(), 1);
    EXPECT_EQ(window.Title(), "Orvane - survey.orvane");

    window.TypeIntoCell(TGrid::PileCoordinates, 2, 4, "-30");
    ASSERT_TRUE(window->SaveDesign());
    TWindow reopened;
    ASSERT_TRUE(reopened->OpenDesign(Path("survey.orvane")));
    EXPECT_EQ(reopened.Texts(), window.Texts());
    EXPECT_EQ(reopened.Title(), "Orvane - survey.orvane");
    EXPECT_TRUE(reopened->Model().HasAsBuilt());
    EXPECT_TRUE(reopened.dialogs->messages.empty());
}

// The Project page is part of the design: typing there marks it unsaved, a save keeps every
// line of it, and Open and New show the project data of the design they bring.
TEST_F(DesignFiles, TheProjectPageIsSavedAndReopenedWithTheDesign)
{
    const QString lines[] = {"Route 9", "Pier 3", "A. Tan", "R. Osei"};
    const TProject expected{"Route 9", "Pier 3", "A. Tan", "R. Osei",
                            "Skewed 15 degrees.\nSee sheet 4."};
    ShowPageOf(window->NotesEdit());
    QTest::keyClicks(window->ProjectEdit(0), lines[0]);
    EXPECT_EQ(window.Title(), "Orvane - Untitled*");
    for (std::size_t line = 1; line < std::size(lines); ++line) {
        QTest::keyClicks(window->ProjectEdit(line), lines[line]);
    }
    QTest::keyClicks(window->NotesEdit(), "Skewed 15 degrees.");
    QTest::keyClick(window->NotesEdit(), Qt::Key_Return);
    QTest::keyClicks(window->NotesEdit(), "See sheet 4.");
    EXPECT_EQ(window->Model().GetProject(), expected);

    ASSERT_TRUE(window->SaveDesignAs(Path("pier3.orvane")));
    const QString path = Path("pier3.orvane");
    EXPECT_EQ(window.Title(), "Orvane - pier3.orvane");
    EXPECT_EQ(ReadDesignFile(path.toStdString()).project, expected);

    TWindow reopened;
    ASSERT_TRUE(reopened->OpenDesign(path));
    for (std::size_t line = 0; line < std::size(lines); ++line) {
        EXPECT_EQ(reopened->ProjectEdit(line)->text(), lines[line]) << "line " << line;
    }
    EXPECT_EQ(reopened->NotesEdit()->toPlainText(), "Skewed 15 degrees.\nSee sheet 4.");
    EXPECT_EQ(reopened.Title(), "Orvane - pier3.orvane") << "showing the page is no edit";

    // Typed back to the saved text, the design is unchanged again.
    ShowPageOf(reopened->ProjectEdit(1));
    QTest::keyClick(reopened->ProjectEdit(1), Qt::Key_Backspace);
    EXPECT_EQ(reopened.Title(), "Orvane - pier3.orvane*");
    QTest::keyClicks(reopened->ProjectEdit(1), "3");
    EXPECT_EQ(reopened.Title(), "Orvane - pier3.orvane");

    // An unsaved note is asked about before New empties the page.
    QTest::keyClick(reopened->NotesEdit(), Qt::Key_Return);
    reopened.dialogs->answer = TDialogs::Answer::Discard;
    ASSERT_TRUE(reopened->NewDesign());
    EXPECT_EQ(reopened.dialogs->questions, std::vector<QString>{"pier3.orvane"});
    for (std::size_t line = 0; line < std::size(lines); ++line) {
        EXPECT_EQ(reopened->ProjectEdit(line)->text(), "") << "line " << line;
    }
    EXPECT_EQ(reopened->NotesEdit()->toPlainText(), "");
    EXPECT_TRUE(reopened->Model().GetProject().IsEmpty());
    EXPECT_EQ(reopened.Title(), "Orvane - Untitled");
    EXPECT_TRUE(reopened.dialogs->messages.empty());
}

TEST_F(DesignFiles, NewOpenAndCloseAskBeforeDiscardingChanges)
{
    const QString other = OtherDesign();
    struct Action {
        const char* name;
        std::function<void(TWindow&)> run;
        std::function<bool(const TWindow&)> done;
    };
    const Action actions[] = {
        {"New", [](TWindow& w) { w->Action("New")->trigger(); },
         [](const TWindow& w) {
             return w->Edit(TField::ConcreteStrength)->text() == "25" &&
                    ShownTitle(w.form.get()) == "Orvane - Untitled";
         }},
        {"Open", [](TWindow& w) { w->Action("Open")->trigger(); },
         [](const TWindow& w) {
             return w->Edit(TField::ConcreteStrength)->text() == "40" &&
                    ShownTitle(w.form.get()) == "Orvane - other.orvane";
         }},
        {"close box", [](TWindow& w) { w->close(); },
         [](const TWindow& w) { return !w->isVisible(); }},
        {"Exit", [](TWindow& w) { w->Action("Exit")->trigger(); },
         [](const TWindow& w) { return !w->isVisible(); }},
    };
    struct Answer {
        const char* name;
        bool edited;
        TDialogs::Answer answer;
        bool chooseFile; // in the Save As dialog that Save opens for an untitled design
        bool proceeds;
        bool saves;
    };
    const Answer answers[] = {
        {"nothing to lose", false, TDialogs::Answer::Cancel, true, true, false},
        {"Cancel", true, TDialogs::Answer::Cancel, true, false, false},
        {"Discard", true, TDialogs::Answer::Discard, true, true, false},
        {"Save", true, TDialogs::Answer::Save, true, true, true},
        {"Save, then cancel the file dialog", true, TDialogs::Answer::Save, false, false, false},
    };
    int n = 0;
    for (const Action& action : actions) {
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(action.name) + ", " + a.name);
            const QString savePath = Path(QString("saved-%1.orvane").arg(++n));
            TWindow w;
            w.dialogs->answer = a.answer;
            w.dialogs->openPath = other;
            w.dialogs->savePath = a.chooseFile ? savePath : QString();
            if (a.edited) {
                w.Commit(TField::ConcreteStrength, "30");
            }

            action.run(w);

            EXPECT_EQ(w.dialogs->questions,
                      a.edited ? std::vector<QString>{"Untitled"} : std::vector<QString>{});
            EXPECT_EQ(action.done(w), a.proceeds);
            EXPECT_TRUE(w.dialogs->messages.empty());
            if (!a.proceeds) {
                EXPECT_EQ(w->Edit(TField::ConcreteStrength)->text().toStdString(), "30");
                EXPECT_EQ(w.Title(), "Orvane - Untitled*");
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(w.dialogs->openAsked, 0) << "asked for a file to open after all";
            }
            EXPECT_EQ(QFileInfo::exists(savePath), a.saves);
            if (a.saves) {
                EXPECT_EQ(ReadDesignFile(savePath.toStdString()).Input(TField::ConcreteStrength),
                          "30");
            }
        }
    }
}

TEST_F(DesignFiles, AnUnreadableFileLeavesTheDesignUntouchedWithOneMessage)
{
    window.Commit(TField::PileCapDepth, "3000");
    ASSERT_TRUE(window->SaveDesignAs(Path("current.orvane")));
    window.Commit(TField::PileCapWidth, "11000");
    QDir(folder.path()).mkdir("folder.orvane");

    struct Case {
        const char* name;
        const char* file;
        const char* content; // null: the file is not written
    };
    const Case cases[] = {
        {"cut-off JSON", "cut.orvane", "{ \"inputs\": { \"pileCapWidth\": "},
        {"a misspelt key", "misspelt.orvane", "{ \"inputs\": { \"pileCapWidht\": \"1\" } }"},
        {"a layout that is no table", "layout.orvane", "{ \"pileLayout\": \"2, 7000\" }"},
        {"a load row of five cells", "wide.orvane",
         "{ \"loads\": { \"factored\": [[\"A\", \"1\", \"2\", \"3\", \"4\"]] } }"},
        {"another program's file", "list.orvane", "[1, 2, 3]"},
        {"an empty file", "empty.orvane", ""},
        {"a missing file", "missing.orvane", nullptr},
        {"a folder", "folder.orvane", nullptr},
    };
    const std::vector<std::string> before = window.Texts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(c.file);
        if (c.content != nullptr) {
            ASSERT_TRUE(Write(path, c.content));
        }
        window.dialogs->messages.clear();

        EXPECT_FALSE(window->OpenDesign(path));

        ASSERT_EQ(window.dialogs->messages.size(), 1u);
        EXPECT_TRUE(window.dialogs->messages[0].error);
        EXPECT_TRUE(window.dialogs->messages[0].text.contains(c.file))
            << window.dialogs->messages[0].text.toStdString();
        EXPECT_EQ(window.Texts(), before);
        EXPECT_EQ(window->DesignPath(), Path("current.orvane"));
        EXPECT_EQ(window.Title(), "Orvane - current.orvane*");
        EXPECT_TRUE(window.ReportMentions("Footing Data"));
    }
}

// Makes every write beyond a few bytes fail for the whole process, as a full disk would, until
// it goes out of scope. The kernel enforces it for root as well.
class TFileSizeLimit {
public:
    TFileSizeLimit()
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit tight = saved;
        tight.rlim_cur = 64;
        // Past the limit the kernel sends SIGXFSZ, which would end the program.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = SIG_DFL;
};

TEST_F(DesignFiles, AFailedSaveShowsTheReasonAndLeavesThePreviousFileWhole)
{
    const QString kept = Path("kept.orvane");
    ASSERT_TRUE(window->SaveDesignAs(kept));
    const QByteArray before = Bytes(kept);
    window.Commit(TField::ConcreteStrength, "30");

    // Root writes into a read-only folder regardless, so where the permission does not stop
    // this process the write is cut off part-way by a file size limit instead; either way
    // the new text never reaches the disk whole.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(Path("probe"));
    const bool readOnlyHolds = !probe.open(QIODevice::WriteOnly);
    probe.remove();
    {
        std::unique_ptr<TFileSizeLimit> limit;
        if (!readOnlyHolds) {
            limit = std::make_unique<TFileSizeLimit>();
        }
        EXPECT_FALSE(window->SaveDesign());
    }
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(Bytes(kept).toStdString(), before.toStdString())
        << "the previous design was overwritten";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"kept.orvane"})
        << "a half-written file was left behind";
    EXPECT_EQ(window.Title(), "Orvane - kept.orvane*");
    ASSERT_EQ(window.dialogs->messages.size(), 1u);
    EXPECT_TRUE(window.dialogs->messages[0].error);
    EXPECT_TRUE(window.dialogs->messages[0].text.startsWith(kept + ": cannot write: "))
        << window.dialogs->messages[0].text.toStdString();
}

TEST_F(DesignFiles, SavingWhereNoFileCanBeShowsTheReason)
{
    ASSERT_TRUE(Write(Path("plain-file"), "not a folder"));
    QDir(folder.path()).mkdir("folder.orvane");
    window.Commit(TField::ConcreteStrength, "30");
    struct Case {
        const char* name;
        const char* path;
    };
    // Both fail for root too, unlike a read-only folder.
    const Case cases[] = {
        {"inside a regular file", "plain-file/cap.orvane"},
        {"over a folder", "folder.orvane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.dialogs->messages.clear();
        EXPECT_FALSE(window->SaveDesignAs(Path(c.path)));
        ASSERT_EQ(window.dialogs->messages.size(), 1u);
        EXPECT_TRUE(window.dialogs->messages[0].text.startsWith(Path(c.path) + ": cannot write"))
            << window.dialogs->messages[0].text.toStdString();
        EXPECT_TRUE(window->DesignPath().isEmpty());
        EXPECT_EQ(window.Title(), "Orvane - Untitled*");
    }
    EXPECT_TRUE(QFileInfo(Path("folder.orvane")).isDir());
    EXPECT_EQ(Bytes(Path("plain-file")), "not a folder");
}

TEST_F(DesignFiles, SaveAsAddsTheDesignExtensionToANameWithoutOne)
{
    QDir(folder.path()).mkdir("v1.2");
    struct Case {
        const char* typed;
        const char* saved;
    };
    const Case cases[] = {
        {"pilecap", "pilecap.orvane"},
        {"pilecap.orvane", "pilecap.orvane"},
        {"pilecap.json", "pilecap.json"},
        {"v1.2/cap", "v1.2/cap.orvane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        window.dialogs->savePath = Path(c.typed);
        window->Action("SaveAs")->trigger();
        EXPECT_EQ(window->DesignPath(), Path(c.saved));
        EXPECT_EQ(window.Title(),
                  ("Orvane - " + QFileInfo(Path(c.saved)).fileName()).toStdString());
        EXPECT_NO_THROW(ReadDesignFile(Path(c.saved).toStdString()));
    }
    EXPECT_FALSE(QFileInfo::exists(Path("pilecap.json.orvane")));
    EXPECT_TRUE(window.dialogs->messages.empty());
}

TEST_F(DesignFiles, ExportsTheReportAsPdfWithThePlan)
{
    const QString path = Path("report.pdf");
    ASSERT_TRUE(window->ExportReport(path));
    const QByteArray pdf = Bytes(path);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The plan image alone is far larger than a text-only page.
    EXPECT_GT(pdf.size(), 4096);
    EXPECT_TRUE(window.dialogs->messages.empty());
}

TEST_F(DesignFiles, TheTextExportIsTheCommandLineReportOfTheSavedDesign)
{
    // Both reports take their date from SOURCE_DATE_EPOCH, so that they can be compared.
    struct EpochGuard {
        EpochGuard() { qputenv("SOURCE_DATE_EPOCH", "1765574400"); }
        ~EpochGuard() { qunsetenv("SOURCE_DATE_EPOCH"); }
    } epoch;
    window.Commit(TField::PileCapDepth, "2000");
    const std::vector<std::vector<QString>> cases = {
        {"Dead+Live", "4000", "250", "-100"},
        {"  ", "1500", "0", "0"},
        {"Uplift", "-900", "0", "0"},
    };
    for (int r = 0; r < static_cast<int>(cases.size()); ++r) {
        for (int c = 0; c < 4; ++c) {
            window.TypeIntoCell(TGrid::FactoredLoads, r, c,
                                cases[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        }
    }
    window.TypeIntoCell(TGrid::PlasticLoads, 0, 0, "Overstrength");
    window.TypeIntoCell(TGrid::PlasticLoads, 0, 1, "6000");
    window.TypeIntoCell(TGrid::PlasticLoads, 0, 2, "900");
    window.TypeIntoCell(TGrid::PlasticLoads, 0, 3, "900");
    QTest::keyClick(window->Grid(TGrid::PlasticLoads), Qt::Key_Down);
    ASSERT_TRUE(window.ReportMentions("Overstrength"));

    const QString design = Path("loads.orvane");
    const QString text = Path("loads.txt");
    ASSERT_TRUE(window->SaveDesignAs(design));
    ASSERT_TRUE(window->ExportReport(text));

    QProcess report;
    report.start(QCoreApplication::applicationDirPath() + "/orvane-report", {design});
    ASSERT_TRUE(report.waitForFinished(60000)) << report.errorString().toStdString();
    EXPECT_EQ(report.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(report.exitCode(), 0) << report.readAllStandardError().toStdString();
    const QByteArray expected = report.readAllStandardOutput();
    EXPECT_TRUE(expected.contains("Dead+Live"));
    EXPECT_TRUE(expected.contains("Row 2")) << "the case named with blanks";
    EXPECT_EQ(Bytes(text).toStdString(), expected.toStdString());
}

TEST_F(DesignFiles, ExportIsRefusedWhileTheReportIsBlank)
{
    QAction* exportAction = window->Action("ExportReport");
    ASSERT_TRUE(exportAction->isEnabled());

    window.Type(TField::PileCapDepth, "3000");
    EXPECT_FALSE(exportAction->isEnabled()) << "while a field is being typed";
    window.Commit(TField::PileCapDepth, "deep");
    EXPECT_FALSE(exportAction->isEnabled()) << "while a field is red";

    const QString path = Path("blank.txt");
    EXPECT_FALSE(window->ExportReport(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(window.dialogs->messages.size(), 1u);

    window.Commit(TField::PileCapDepth, "3000");
    EXPECT_TRUE(exportAction->isEnabled());

    // A name that chooses neither format writes nothing.
    window.dialogs->messages.clear();
    EXPECT_FALSE(window->ExportReport(Path("report.doc")));
    EXPECT_FALSE(QFileInfo::exists(Path("report.doc")));
    EXPECT_EQ(window.dialogs->messages.size(), 1u);
}

} // namespace

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of a cell being edited, not yet handed to the grid by Enter or a click elsewhere.
void TypeWithoutLeaving(TMainForm& form, TGrid grid, int tableRow, int column, const QString& text)
{
    QTableWidget* table = form.Grid(grid);
    ShowPageOf(table);
    table->setFocus();
    table->setCurrentCell(tableRow, column);
    table->edit(table->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no cell editor opened";
    QTest::keyClicks(editor, text);
}

} // namespace

TEST_F(DesignFiles, SaveAsAsksBeforeReplacingTheFileItsExtensionNames)
{
    ASSERT_TRUE(window->SaveDesignAs(Path("cap.orvane")));
    const QByteArray before = ReadBytes(Path("cap.orvane"));
    window->NewDesign();
    window.Commit(TField::PileCapDepth, "3000");

    // Typed without the extension, the name the dialog checked was "cap", not "cap.orvane".
    window.dialogs->overwrite = false;
    EXPECT_FALSE(window->SaveDesignAs(Path("cap")));
    EXPECT_EQ(window.dialogs->overwriteQuestions, std::vector<QString>{"cap.orvane"});
    EXPECT_EQ(ReadBytes(Path("cap.orvane")), before);

    window.dialogs->overwrite = true;
    EXPECT_TRUE(window->SaveDesignAs(Path("cap")));
    EXPECT_NE(ReadBytes(Path("cap.orvane")), before);
    EXPECT_EQ(window->DesignPath(), Path("cap.orvane"));
}

TEST_F(DesignFiles, TheTextOfACellBeingEditedIsNeitherLostOnCloseNorLeftOutOfASave)
{
    ASSERT_TRUE(window->SaveDesignAs(Path("loads.orvane")));
    TypeWithoutLeaving(*window.form, TGrid::FactoredLoads, 0, 0, "Dead load");
    window.dialogs->answer = TDialogs::Answer::Cancel;
    EXPECT_FALSE(window->close());
    EXPECT_EQ(window.dialogs->questions.size(), 1u);

    TypeWithoutLeaving(*window.form, TGrid::FactoredLoads, 1, 0, "Live load");
    ASSERT_TRUE(window->SaveDesign());
    const TDesign saved = ReadDesignFile(Path("loads.orvane").toStdString());
    ASSERT_GE(saved.loads[0].size(), 2u);
    EXPECT_EQ(saved.loads[0][0][0], "Dead load");
    EXPECT_EQ(saved.loads[0][1][0], "Live load");
}

namespace {

// View > Units switches the whole window: labels, headings and report in the other system,
// the design unchanged, and a switch back gives back every text; the file names its system
// and opens in it.
TEST_F(DesignFiles, ViewUnitsSwitchesTheWholeWindowAndTheFileKeepsTheSystem)
{
    const char* const load[] = {"LC1", "5000", "1200", "-800"};
    for (int column = 0; column < 4; ++column) {
        window.TypeIntoCell(TGrid::FactoredLoads, 0, column, load[column]);
    }
    ASSERT_TRUE(window->SaveDesignAs(Path("si.orvane")));
    const std::vector<std::string> typed = window.Texts();
    const double reactionKn =
        window->Model().GetResults().groups[0].front().result->reactionsKn.front();

    EXPECT_EQ(window->Action("UnitsUS")->text(), "&US Customary (in, ft, kip, kip ft, ksi, pcf)");
    EXPECT_EQ(window->Action("UnitsSI")->text(), "&SI (mm, kN, kN m, MPa, kN/m^3)");
    window->Action("UnitsUS")->trigger();
    EXPECT_TRUE(window->Action("UnitsUS")->isChecked());
    EXPECT_FALSE(window->Action("UnitsSI")->isChecked());
    EXPECT_EQ(window->UnitLabel(TField::ConcreteStrength)->text(), "ksi");
    EXPECT_EQ(window->UnitLabel(TField::ConcreteDensity)->text(), "pcf");
    EXPECT_EQ(window->UnitLabel(TField::PileCapWidth)->text(), "in");
    EXPECT_EQ(window->Grid(TGrid::FactoredLoads)->horizontalHeaderItem(1)->text(), " Axial (kip)");
    EXPECT_EQ(window->Grid(TGrid::PileLayout)->horizontalHeaderItem(1)->text(), " X Spacing (ft)");
    EXPECT_TRUE(window.ReportMentions("Pile Results (kip)"));
    EXPECT_FALSE(window.ReportMentions("(kN)"));
    EXPECT_EQ(window.Title(), "Orvane - si.orvane*");
    EXPECT_NEAR(window->Model().GetResults().groups[0].front().result->reactionsKn.front(),
                reactionKn, 1e-9 * std::fabs(reactionKn))
        << "the same pile cap";

    ASSERT_TRUE(window->SaveDesignAs(Path("us.orvane")));
    EXPECT_EQ(ReadDesignFile(Path("us.orvane").toStdString()).units, TUnitSystem::US);

    window->Action("UnitsSI")->trigger();
    EXPECT_EQ(window.Texts(), typed);
    EXPECT_EQ(window.Title(), "Orvane - us.orvane*") << "the file holds the design in US units";
    EXPECT_EQ(window->UnitLabel(TField::ConcreteStrength)->text(), "MPa");
    EXPECT_TRUE(window.ReportMentions("Pile Results (kN)"));

    window.dialogs->answer = TDialogs::Answer::Discard;
    ASSERT_TRUE(window->OpenDesign(Path("us.orvane")));
    EXPECT_TRUE(window->Action("UnitsUS")->isChecked());
    EXPECT_EQ(window->UnitLabel(TField::ColumnArea)->text(), "in^2");
    EXPECT_EQ(window.Title(), "Orvane - us.orvane");
    window->NewDesign();
    EXPECT_EQ(window->Model().GetUnitSystem(), TUnitSystem::US) << "a new design keeps the system";
}

} // namespace
