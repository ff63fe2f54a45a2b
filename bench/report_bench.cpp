#include <benchmark/benchmark.h>

#include "document/document.h"
#include "views/outputview.h"

#include "largedesigns.h"

namespace {

// What one committed edit of a load table costs: the model reads the table again, analyses every
// case of the design and the report is written from the results.
void RunCommittedEdits(benchmark::State& state, const TDesign& design)
{
    TMemoryForm form;
    TModel model(&form);
    TOutputView report(&form, &model);
    model.AddView(&report);
    model.LoadDesign(design);
    if (form.GetReport().size() < 20) {
        state.SkipWithError("the design did not produce a report");
        return;
    }
    for (auto _ : state) {
        model.ReadLoadGroup(TGrid::FactoredLoads);
        benchmark::DoNotOptimize(form.GetReport().data());
    }
    state.counters["lines"] = static_cast<double>(form.GetReport().size());
}

// The whole report of the large example: three groups of 24 cases on about 180 piles.
void BM_ReportOfLargeExample(benchmark::State& state)
{
    RunCommittedEdits(state, ReadDesignFile(ORVANE_EXAMPLES_DIR "/large.json"));
}
BENCHMARK(BM_ReportOfLargeExample)->Unit(benchmark::kMillisecond);

// The large example's cases on the largest layout a design may hold: 5000 piles at 1.5 m on a
// cap that holds them all.
void BM_ReportOf5000Piles(benchmark::State& state)
{
    RunCommittedEdits(state, WithMostPiles(ReadDesignFile(ORVANE_EXAMPLES_DIR "/large.json")));
}
BENCHMARK(BM_ReportOf5000Piles)->Unit(benchmark::kMillisecond);

// The largest design that is accepted: 5000 piles and the most load cases in each of the three
// groups. Its report must stay under about two seconds.
TDesign LargestAcceptedDesign()
{
    return WithMostLoadCases(WithMostPiles(ReadDesignFile(ORVANE_EXAMPLES_DIR "/large.json")));
}

void BM_ReportOf5000PilesAndMostLoadCases(benchmark::State& state)
{
    RunCommittedEdits(state, LargestAcceptedDesign());
}
BENCHMARK(BM_ReportOf5000PilesAndMostLoadCases)->Unit(benchmark::kMillisecond)->Iterations(2);

// A paste of 100 000 load rows is refused before any cell changes.
void BM_PasteOf100000RowsRefused(benchmark::State& state)
{
    std::string text;
    for (int r = 0; r < 100000; ++r) {
        text += "LC" + std::to_string(r) + "\t1000\t10\t20\r\n";
    }
    TMemoryForm form;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PasteIntoGrid(form, TGrid::FactoredLoads, 0, 1, text));
    }
}
BENCHMARK(BM_PasteOf100000RowsRefused)->Unit(benchmark::kMillisecond);

// A design file of nearly 16 MiB, the most that is read. Of load rows (a quarter of a million)
// it is refused for its load cases as soon as it is parsed.
void BM_Open16MiBOfLoadRows(benchmark::State& state)
{
    TDesign design = DefaultDesign();
    for (int r = 0; r < 270000; ++r) {
        design.loads[r % 3].push_back({"LC" + std::to_string(r), "1000.125", "10.5", "20.25"});
    }
    const std::string text = DesignText(design);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ParseDesign(text, "rows.orvane"));
            state.SkipWithError("the file was accepted");
        } catch (const TDesignFileError&) {
        }
    }
    state.counters["MiB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Open16MiBOfLoadRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// Nearly 16 MiB of project notes is accepted: opened and reported.
void BM_OpenAndReport16MiBOfNotes(benchmark::State& state)
{
    TDesign design = DefaultDesign();
    design.project.notes = std::string(15 * 1024 * 1024, 'n');
    const std::string text = DesignText(design);
    for (auto _ : state) {
        TMemoryForm form;
        TModel model(&form);
        TOutputView report(&form, &model);
        model.AddView(&report);
        model.LoadDesign(ParseDesign(text, "notes.orvane"));
        benchmark::DoNotOptimize(form.GetReport().data());
    }
    state.counters["MiB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenAndReport16MiBOfNotes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
