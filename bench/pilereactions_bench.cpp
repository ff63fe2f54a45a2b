#include <benchmark/benchmark.h>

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
    state.SetComplexityN(static_cast<std::int64_t>(cap.GetPiles().Size()));
}
BENCHMARK(BM_CalculatePileReactions)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Complexity();

// The seven design checks of one load case on the default-size cap: each recomputes the
// reactions and designs a concrete section, the flexure checks by two bisection searches.
void BM_DesignOneLoadCase(benchmark::State& state)
{
    TPileFoundation cap;
    SetUpCap(cap, 2, 3);
    cap.SetPileCapDepth(2500, units::mm());
    cap.SetColumnWidth(1000, units::mm());
    cap.SetColumnLength(2000, units::mm());
    cap.SetTopReinfClr(75, units::mm());
    cap.SetBottomReinfClr(150, units::mm());
    cap.SetConcreteStrength(25, units::MPa());
    cap.SetRebarYieldStrength(420, units::MPa());
    const units::Force axial = 1000.0 * units::kN();
    const units::Moment mxx = 490.0 * units::kN_m();
    const units::Moment myy = -250.0 * units::kN_m();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cap.DesignFlexureTopXX(axial, mxx));
        benchmark::DoNotOptimize(cap.DesignFlexureTopYY(axial, myy));
        benchmark::DoNotOptimize(cap.DesignFlexureBotXX(axial, mxx));
        benchmark::DoNotOptimize(cap.DesignFlexureBotYY(axial, myy));
        benchmark::DoNotOptimize(cap.DesignShearX(axial, mxx));
        benchmark::DoNotOptimize(cap.DesignShearY(axial, myy));
        benchmark::DoNotOptimize(cap.DesignPunching(axial));
    }
}
BENCHMARK(BM_DesignOneLoadCase);

} // namespace
