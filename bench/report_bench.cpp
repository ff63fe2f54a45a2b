#include <benchmark/benchmark.h>

#include "document/document.h"
#include "views/outputview.h"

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
    TDesign design = ReadDesignFile(ORVANE_EXAMPLES_DIR "/large.json");
    design.Input(TField::PileCapLength) = "152000";
    design.Input(TField::PileCapWidth) = "76000";
    design.symmetricAboutXX = true;
    design.pileLayout.clear();
    for (int row = 0; row < 25; ++row) {
        design.pileLayout.push_back({"100", "1500", std::to_string(750 + 1500 * row)});
    }
    RunCommittedEdits(state, design);
}
BENCHMARK(BM_ReportOf5000Piles)->Unit(benchmark::kMillisecond);

} // namespace
