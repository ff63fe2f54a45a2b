#include <benchmark/benchmark.h>

#include "document/document.h"
#include "views/outputview.h"

namespace {

// The whole report of the large example (three groups of 24 cases on about 180 piles): what one
// committed edit costs, since the report is rebuilt from scratch every time.
void BM_ReportOfLargeExample(benchmark::State& state)
{
    TMemoryForm form;
    TModel model(&form);
    TOutputView report(&form, &model);
    model.AddView(&report);
    model.LoadDesign(ReadDesignFile(ORVANE_EXAMPLES_DIR "/large.json"));
    if (form.GetReport().size() < 100) {
        state.SkipWithError("the large example did not produce a report");
        return;
    }
    for (auto _ : state) {
        report.Update();
        benchmark::DoNotOptimize(form.GetReport().data());
    }
    state.counters["lines"] = static_cast<double>(form.GetReport().size());
}
BENCHMARK(BM_ReportOfLargeExample)->Unit(benchmark::kMillisecond);

} // namespace
