#include "datatype/tolerance.h"

namespace datatype {

namespace {
// One thread runs Orvane, so the tolerances are plain doubles without a lock.
double scalarTolerance = ScalarTolerance::kInitial;
double pointTolerance = PointTolerance::kInitial;
} // namespace

double ScalarTolerance::Get() noexcept
{
    return scalarTolerance;
}
void ScalarTolerance::Set(double tolerance) noexcept
{
    scalarTolerance = tolerance;
}

double PointTolerance::Get() noexcept
{
    return pointTolerance;
}
void PointTolerance::Set(double tolerance) noexcept
{
    pointTolerance = tolerance;
}

} // namespace datatype
