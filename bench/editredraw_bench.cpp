#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include "document/designfile.h"
#include "document/loadcases.h"
#include "document/model.h"
#include "window/dialogs.h"
#include "window/mainform.h"
#include "window/scrollcanvas.h"

#include "largedesigns.h"

namespace {

// Counts the paint events a widget receives.
class TPaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A window that asks nothing: the benchmark never meets a dialog.
class TSilentDialogs final : public TDialogs {
public:
    void ShowMessage(const QString&, const QString&, bool) override {}
    Answer AskSaveChanges(const QString&) override { return Answer::Discard; }
    bool AskOverwrite(const QString&) override { return false; }
    QString AskOpenFileName(const QString&, const QString&) override { return {}; }
    QString AskSaveFileName(const QString&, const QString&, const QString&, QString*) override
    {
        return {};
    }
    bool AskPrint(QPrinter&) override { return false; }
};

// Brings the page holding `widget` to the front, as a click on its tab would.
void ShowPageOf(QWidget* widget)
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
    QCoreApplication::processEvents();
}

// The main window on the large example (three groups of 24 cases on about 180 piles), shown on
// the current platform; null when it could not be opened.
std::unique_ptr<TMainForm> LargeExampleWindow(benchmark::State& state)
{
    auto window = std::make_unique<TMainForm>(std::make_unique<TSilentDialogs>());
    window->resize(1200, 800);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()) ||
        !window->OpenDesign(ORVANE_EXAMPLES_DIR "/large.json")) {
        state.SkipWithError("the large example did not open");
        return nullptr;
    }
    QCoreApplication::processEvents();
    if (window->ReportLines().size() < 100) {
        state.SkipWithError("the large example did not produce a report");
        return nullptr;
    }
    return window;
}

// From a committed edit to the screen: each iteration puts a new cap depth into its field and
// presses Enter, which rebuilds the results, the report and the plan, and ends once the page in

void BM_EditToRedraw(benchmark::State& state)
{
    const std::unique_ptr<TMainForm> window = LargeExampleWindow(state);
    if (!window) {
        return;
    }
    const bool reportInFront = state.range(0) == 1;
    QLineEdit* depth = window->Edit(TField::PileCapDepth);
    QWidget* text = window->Output()->viewport();
    QWidget* plan = window->Surface()->viewport();
    TPaintCounter textPaints;
    TPaintCounter planPaints;
    text->installEventFilter(&textPaints);
    plan->installEventFilter(&planPaints);
    ShowPageOf(reportInFront ? text : plan);

    const QString depths[] = {QStringLiteral("3000"), QStringLiteral("3050")};
    int n = 0;
    for (auto _ : state) {
        depth->setText(depths[++n % 2]);
        const int paintsBefore = reportInFront ? textPaints.paints : planPaints.paints;
        QTest::keyClick(depth, Qt::Key_Return);
        QCoreApplication::processEvents();
        if ((reportInFront ? textPaints.paints : planPaints.paints) == paintsBefore) {
            (reportInFront ? text : plan)->repaint();
        }
    }
    state.counters["lines"] = static_cast<double>(window->ReportLines().size());
    state.counters["textPaints"] =
        benchmark::Counter(textPaints.paints, benchmark::Counter::kAvgIterations);
    state.counters["planPaints"] =
        benchmark::Counter(planPaints.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EditToRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The report arriving in the report view, in front: the large example's report repeated to
// the given number of lines, as a design of many more cases would write it.
void BM_ReportIntoView(benchmark::State& state)
{
    const std::unique_ptr<TMainForm> window = LargeExampleWindow(state);
    if (!window) {
        return;
    }
    const std::vector<TReportLine> large = window->ReportLines();
    std::vector<TReportLine> lines;
    while (lines.size() < static_cast<std::size_t>(state.range(0))) {
        lines.push_back(large[lines.size() % large.size()]);
    }
    QWidget* text = window->Output()->viewport();
    ShowPageOf(text);
    for (auto _ : state) {
        window->SetReport(lines);
        QCoreApplication::processEvents();
        text->repaint();
    }
}
BENCHMARK(BM_ReportIntoView)->Arg(350)->Arg(20000)->Unit(benchmark::kMillisecond);

// One keystroke in a field of the large example, not committed: the field is checked and the
// title's unsaved-change mark brought up to date.
void BM_Keystroke(benchmark::State& state)
{
    const std::unique_ptr<TMainForm> window = LargeExampleWindow(state);
    if (!window) {
        return;
    }
    QLineEdit* depth = window->Edit(TField::PileCapDepth);
    depth->setFocus();
    depth->setText("300");
    for (auto _ : state) {
        QTest::keyClick(depth, Qt::Key_0);
        QTest::keyClick(depth, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

// The largest design that is accepted: 5000 piles and 1000 load cases in each group, saved to
// a file as the user would have it.
QString LargestDesignFile()
{
    const TDesign design = WithMostLoadCases(WithMostPiles(DefaultDesign()));
    const QString path = QDir::temp().filePath("orvane-largest-bench.orvane");
    WriteDesignFile(path.toStdString(), design);
    return path;
}

// Opening the largest accepted design in the window, until its report and plan are shown.
void BM_OpenLargestDesign(benchmark::State& state)
{
    auto window = std::make_unique<TMainForm>(std::make_unique<TSilentDialogs>());
    window->resize(1200, 800);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        state.SkipWithError("no window");
        return;
    }
    const QString path = LargestDesignFile();
    for (auto _ : state) {
        if (!window->OpenDesign(path)) {
            state.SkipWithError("the largest design did not open");
            return;
        }
        QCoreApplication::processEvents();
        window->Output()->viewport()->repaint();
    }
    state.counters["lines"] = static_cast<double>(window->ReportLines().size());
    QFile::remove(path);
}
BENCHMARK(BM_OpenLargestDesign)->Unit(benchmark::kMillisecond)->Iterations(2);

// A committed edit of the largest accepted design: the cap depth changes, every case of the
// three groups on 5000 piles is analysed again and the report rebuilt.
void BM_EditLargestDesign(benchmark::State& state)
{
    auto window = std::make_unique<TMainForm>(std::make_unique<TSilentDialogs>());
    window->resize(1200, 800);
    window->show();
    const QString path = LargestDesignFile();
    if (!QTest::qWaitForWindowExposed(window.get()) || !window->OpenDesign(path)) {
        state.SkipWithError("the largest design did not open");
        return;
    }
    QCoreApplication::processEvents();
    QLineEdit* depth = window->Edit(TField::PileCapDepth);
    ShowPageOf(window->Output()->viewport());
    const QString depths[] = {QStringLiteral("3000"), QStringLiteral("3050")};
    int n = 0;
    for (auto _ : state) {
        depth->setText(depths[++n % 2]);
        QTest::keyClick(depth, Qt::Key_Return);
        QCoreApplication::processEvents();
        window->Output()->viewport()->repaint();
    }
    state.counters["lines"] = static_cast<double>(window->ReportLines().size());
    QFile::remove(path);
}
BENCHMARK(BM_EditLargestDesign)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
