#include <benchmark/benchmark.h>

#include "units/units.h"

namespace {

// The design checks evaluate every code formula on quantities: a multiply, a divide, a square
// root and a dimension check each.
void BM_QuantityFormula(benchmark::State& state)
{
    const units::Stress fc = 25.0 * units::MPa();
    const units::Length b = 10000.0 * units::mm();
    const units::Length d = 2350.0 * units::mm();
    for (auto _ : state) {
        const units::Force vc = 2.0 * units::Sqrt(fc * units::psi()) * b * d;
        benchmark::DoNotOptimize(units::ValueIn(vc, units::kN()));
    }
}
BENCHMARK(BM_QuantityFormula);

void BM_FormatInUnit(benchmark::State& state)
{
    const units::Length depth = 2500.0 * units::mm();
    for (auto _ : state) {
        benchmark::DoNotOptimize(depth.Format(units::mm()));
    }
}
BENCHMARK(BM_FormatInUnit);

} // namespace
