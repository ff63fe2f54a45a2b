#include "units/numbertext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "datatype/tolerance.h"

namespace units {

namespace {

// std::to_chars with a precision writes what printf's %.*f and %.*e write in the C locale, which
// is what a classic-locale stream writes too: the same rounding of the exact binary value, "-0"
// for negative zero, at least two exponent digits, "inf", "-inf", "nan" and "-nan". The stream
// stays for what the buffer cannot hold and for a negative precision, which the stream replaces
// by its default of 6.
constexpr std::int32_t kMaxCharsPrecision = 60;
// Sign, 309 integer digits of the largest double, the point and the decimals.
constexpr std::size_t kBufferSize = 1 + 309 + 1 + kMaxCharsPrecision + 1;

std::string StreamText(double x, std::int32_t precision, bool fixed)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << (fixed ? std::fixed : std::scientific) << std::setprecision(precision) << x;
    return out.str();
}

std::string FormatIn(double x, std::int32_t precision, bool fixed)
{
    if (precision < 0 || precision > kMaxCharsPrecision) {
        return StreamText(x, precision, fixed);
    }
    std::array<char, kBufferSize> buffer;
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                      fixed ? std::chars_format::fixed : std::chars_format::scientific, precision);
    if (error != std::errc()) {
        return StreamText(x, precision, fixed);
    }
    return std::string(buffer.data(), end);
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
