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

// Areas, section moduli and unit weights name a power of a unit on every use: mm², m³, kN/m³.
void BM_UnitPowerNames(benchmark::State& state)
{
    for (auto _ : state) {
        const units::Area area = units::Pow(units::mm(), 2);
        const units::Physical modulus = units::Pow(units::mm(), 3);
        const units::Density weight = units::kN() / units::Pow(units::m(), 3);
        benchmark::DoNotOptimize(area.GetName().size() + modulus.GetName().size() +
                                 weight.GetName().size());
    }
}
BENCHMARK(BM_UnitPowerNames);

void BM_FormatInUnit(benchmark::State& state)
{
    const units::Length depth = 2500.0 * units::mm();
    for (auto _ : state) {
        benchmark::DoNotOptimize(depth.Format(units::mm()));
    }
}
BENCHMARK(BM_FormatInUnit);

// A large value switches to scientific notation ("3.5000e+04 kN").
void BM_FormatScientific(benchmark::State& state)
{
    const units::Force reaction = 35000.0 * units::kN();
    for (auto _ : state) {
        benchmark::DoNotOptimize(reaction.Format(units::kN()));
    }
}
BENCHMARK(BM_FormatScientific);

// The SI text writes every exponent of the dimension ("1.0000e+06 [kg^1 m^-1 s^-2]").
void BM_FormatSi(benchmark::State& state)
{
    const units::Stress fc = 25.0 * units::MPa();
    for (auto _ : state) {
        benchmark::DoNotOptimize(fc.Format());
    }
}
BENCHMARK(BM_FormatSi);

void BM_FormatFeetInches(benchmark::State& state)
{
    const units::Length width = 3.2 * units::m();
    for (auto _ : state) {
        benchmark::DoNotOptimize(width.Format(units::ft_in()));
    }
}
BENCHMARK(BM_FormatFeetInches);

void BM_FormatBearing(benchmark::State& state)
{
    const units::Angle azimuth = 135.5 * units::deg();
    for (auto _ : state) {
        benchmark::DoNotOptimize(azimuth.Format(units::brg()));
    }
}
BENCHMARK(BM_FormatBearing);

} // namespace
