#include <benchmark/benchmark.h>

#include "engineering/analysis.h"
#include "engineering/engineering.h"
#include "units/units.h"

namespace {

// A cap with `rows` mirrored rows of `perRow` piles at 1.5 m: the reactions are computed once
// for the report's pile table and again by each of the seven design checks of every load case.
void SetUpCap(TPileFoundation& cap, int rows, int perRow)
{
    const units::Density kNPerM3 = units::kN() * units::Pow(units::m(), -3);
    cap.SetPileCapWidth(10000, units::mm());
    cap.SetPileCapLength(10000, units::mm());
    cap.SetPileCapDepth(2500, units::mm());
    cap.SetConcreteDensity(25, kNPerM3);
    cap.SetSoilDensity(20, kNPerM3);
    cap.SetSoilDepth(150, units::mm());
    cap.SetColumnArea(2, units::Pow(units::m(), 2));
    for (int row = 0; row < rows; ++row) {
        cap.AddPileRow(perRow, 1.5 * units::m(), (0.75 + 1.5 * row) * units::m(), true);
    }
}

void BM_CalculatePileReactions(benchmark::State& state)
{
    TPileFoundation cap;
    const int rows = static_cast<int>(state.range(0));
    SetUpCap(cap, rows, rows + 1);
    const units::Force axial = 1000.0 * units::kN();
    const units::Moment mxx = 490.0 * units::kN_m();
    const units::Moment myy = -250.0 * units::kN_m();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cap.CalculatePileReactions(axial, mxx, myy).data());
    }
    state.SetComplexityN(static_cast<std::int64_t>(cap.GetPiles().size()));
}
BENCHMARK(BM_CalculatePileReactions)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Complexity();

void SetUpSections(TPileFoundation& cap)
{
    cap.SetPileCapDepth(2500, units::mm());
    cap.SetColumnWidth(1000, units::mm());
    cap.SetColumnLength(2000, units::mm());
    cap.SetTopReinfClr(75, units::mm());
    cap.SetBottomReinfClr(150, units::mm());
    cap.SetConcreteStrength(25, units::MPa());
    cap.SetRebarYieldStrength(420, units::MPa());
}

// The seven design checks of one load case on the default-size cap, the design read once: each
// check distributes the load over the piles and sizes steel on plain numbers.
void BM_AnalyseOneLoadCase(benchmark::State& state)
{
    TPileFoundation cap;
    SetUpCap(cap, 2, 3);
    SetUpSections(cap);
    const TCapDesign design(cap);
    const TLoadCase loadCase{"LC1", 1000.0, 490.0, -250.0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Analyse(design, loadCase).checks.data());
    }
}
BENCHMARK(BM_AnalyseOneLoadCase);

// One case on groups up to 5000 piles (the most a layout holds): the cost must grow linearly
// with the number of piles.
void BM_AnalyseOneLoadCaseOnManyPiles(benchmark::State& state)
{
    TPileFoundation cap;
    const int rows = static_cast<int>(state.range(0));
    SetUpCap(cap, rows, 50);
    SetUpSections(cap);
    const TCapDesign design(cap);
    const TLoadCase loadCase{"LC1", 100000.0, 4900.0, -2500.0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Analyse(design, loadCase).checks.data());
    }
    state.SetComplexityN(static_cast<std::int64_t>(cap.GetPiles().size()));
}
BENCHMARK(BM_AnalyseOneLoadCaseOnManyPiles)->Arg(1)->Arg(10)->Arg(50)->Complexity(benchmark::oN);

// Reading a design once: the group sums, the sections' constants and the cracking steel.
void BM_ReadDesign(benchmark::State& state)
{
    TPileFoundation cap;
    SetUpCap(cap, 2, 3);
    SetUpSections(cap);
    for (auto _ : state) {
        const TCapDesign design(cap);
        benchmark::DoNotOptimize(design.piles.get());
    }
}
BENCHMARK(BM_ReadDesign);

} // namespace
