// orvane-screenshots: takes the user guide's pictures of the window, each from a fresh window
// in a known state, so that the guide's pictures can be made again after any change to the
// window. Run by `make screenshots` under Xvfb (a real X server, so that fonts, menus and
// popups are drawn as on a desktop); writes PNG files into the folder it is given.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "document/design.h"
#include "document/designfile.h"
#include "document/model.h"
#include "window/mainform.h"
#include "window/plancasechooser.h"
#include "window/scrollcanvas.h"
#include "window/sheettable.h"
#include "window/verdictbanner.h"

namespace {

QString outFolder;
QString examples;

void Settle(int ms = 300)
{
    QTest::qWait(ms);
    QCoreApplication::processEvents();
}

std::unique_ptr<TMainForm> Window(const QString& design = {})
{
    auto window = std::make_unique<TMainForm>();
    window->resize(1280, 820);
    window->move(0, 0);
    window->show();
    if (!design.isEmpty()) {
        window->OpenDesign(examples + "/" + design);
    }
    Settle();
    return window;
}

void ShowPage(QWidget* widget)
{
    for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* pages = qobject_cast<QTabWidget*>(up)) {
            for (int i = 0; i < pages->count(); ++i) {
                if (pages->widget(i)->isAncestorOf(widget)) {
                    pages->setCurrentIndex(i);
                }
            }
        }
    }
    Settle(100);
}

void Save(const QPixmap& picture, const char* name)
{
    const QString path = outFolder + "/" + name;
    if (!picture.save(path)) {
        std::fprintf(stderr, "orvane-screenshots: cannot write %s\n", qPrintable(path));
    }
    std::printf("%s\n", qPrintable(path));
}

// The window with whatever popups stand over it, as the screen shows them.
QPixmap Screen(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    return QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(),
                                                        frame.height());
}

void MainWindow()
{
    auto window = Window("default-loads.json");
    ShowPage(window->Surface());
    Save(window->grab(), "main-window.png");
    Save(window->Surface()->parentWidget()->grab(), "plan.png");
}

void Report()
{
    auto window = Window("default-loads.json");
    ShowPage(window->Output());
    Save(window->grab(), "report-top.png");
    window->VerdictBanner()->click();
    Settle();
    Save(window->grab(), "verdict-summary.png");
}

void ProjectPage()
{
    auto window = Window("default-loads.json");
    const char* const texts[] = {"Harbour Bridge replacement", "Pier 3", "A. Engineer",
                                 "B. Checker"};
    for (std::size_t i = 0; i < 4; ++i) {
        window->ProjectEdit(i)->setText(texts[i]);
    }
    window->NotesEdit()->setPlainText("Piles to the 2026 ground investigation, borehole BH-7.");
    ShowPage(window->ProjectEdit(0));
    ShowPage(window->Output());
    Save(window->grab(), "project-page.png");
}

void AsBuilt()
{
    TDesign design = ReadDesignFile((examples + "/default-loads.json").toStdString());
    design.pileCoordinates = true;
    design.piles = {{"-3500", "3500", "600", "400"},
                    {"-3500", "-3500", "", ""},
                    {"3500", "3500", "", ""},
                    {"3500", "-3500", "", ""}};
    const QString path = QDir(outFolder).filePath("as-built.orvane");
    WriteDesignFile(path.toStdString(), design);
    auto window = std::make_unique<TMainForm>();
    window->resize(1280, 820);
    window->show();
    window->OpenDesign(path);
    QFile::remove(path);
    Settle();
    ShowPage(window->Grid(TGrid::PileCoordinates));
    ShowPage(window->Surface());
    Save(window->grab(), "as-built.png");
}

void InvalidAndUnusual()
{
    auto window = Window("default-loads.json");
    ShowPage(window->Edit(TField::RebarYieldStrength));
    ShowPage(window->Output());
    QLineEdit* fy = window->Edit(TField::RebarYieldStrength);
    fy->setFocus();
    fy->selectAll();
    QTest::keyClicks(fy, "700");
    QTest::keyClick(fy, Qt::Key_Return);
    QLineEdit* fc = window->Edit(TField::ConcreteStrength);
    fc->setFocus();
    fc->selectAll();
    QTest::keyClick(fc, Qt::Key_Backspace);
    QTest::keyClicks(fc, "-5");
    QTest::keyClick(fc, Qt::Key_Return);
    Settle();
    Save(window->grab(), "invalid-field.png");
}

void UsUnits()
{
    auto window = Window("us-four-pile.json");
    ShowPage(window->Grid(TGrid::PileLayout));
    ShowPage(window->Output());
    Save(window->grab(), "us-units.png");
}

void TableMenu()
{
    auto window = Window("default-loads.json");
    QTableWidget* table = window->Grid(TGrid::FactoredLoads);
    ShowPage(table);
    table->setFocus();
    table->setCurrentCell(1, 1);
    table->setRangeSelected(QTableWidgetSelectionRange(1, 1, 3, 3), true);
    Settle();
    const QRect cell = table->visualRect(table->model()->index(2, 2));
    // As a right click on the selection does.
    emit qobject_cast<TSheetTable*>(table)->MenuRequested(
        table->viewport()->mapToGlobal(cell.center()));
    Settle(600);
    Save(Screen(*window), "table-menu.png");
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: orvane-screenshots EXAMPLES_FOLDER OUT_FOLDER\n", stderr);
        return 2;
    }
    examples = argv[1];
    outFolder = argv[2];
    // A fresh settings file: the pictures show the window as a new user first sees it.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    for (const auto& shot :
         {MainWindow, Report, ProjectPage, AsBuilt, InvalidAndUnusual, UsUnits, TableMenu}) {
        shot();
    }
    return 0;
}
