#include "units/numbertext.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "datatype/tolerance.h"

namespace units {

namespace {

std::string FormatIn(double x, std::int32_t precision, bool fixed)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << (fixed ? std::fixed : std::scientific) << std::setprecision(precision) << x;
    return out.str();
}

} // namespace

int DecimalSize(double x, double zeroTolerance)
{
    if (!std::isfinite(x) || std::fabs(x) < zeroTolerance) {
        return 0;
    }
    return static_cast<int>(std::fabs(std::log10(std::fabs(x))) + 0.5);
}

int DecimalSize(double x)
{
    return DecimalSize(x, datatype::ScalarTolerance::Get());
}

std::string FormatNumber(double x, std::int32_t precision, std::int32_t sciThreshold,
                         double zeroTolerance)
{
    return FormatIn(x, precision, DecimalSize(x, zeroTolerance) < sciThreshold);
}

std::string FormatNumber(double x, std::int32_t precision, std::int32_t sciThreshold)
{
    return FormatNumber(x, precision, sciThreshold, datatype::ScalarTolerance::Get());
}

std::string FormatFixed(double x, std::int32_t precision)
{
    return FormatIn(x, precision, true);
}

std::string FormatScientific(double x, std::int32_t precision)
{
    return FormatIn(x, precision, false);
}

} // namespace units
