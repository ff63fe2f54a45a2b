#pragma once

#include <cstdint>
#include <string>

namespace units {

// The number format of every quantity text: fixed notation with `precision` decimals while the
// decimal exponent of |x| (rounded half up) is below `sciThreshold`, otherwise scientific
// ("3.2000e+03"). A number within `zeroTolerance` of zero is written fixed. Always in the
// classic locale, whatever the user's regional settings. Changes no state.
std::string FormatNumber(double x, std::int32_t precision, std::int32_t sciThreshold,
                         double zeroTolerance);
// The same with the process-wide scalar tolerance as `zeroTolerance` (read, never changed).
std::string FormatNumber(double x, std::int32_t precision, std::int32_t sciThreshold);

// The size of the decimal exponent of |x|, rounded half up (3162 is of size 3, 3163 of size 4);
// 0 for a number within `zeroTolerance` of zero or not finite.
int DecimalSize(double x, double zeroTolerance);
// The same with the process-wide scalar tolerance as `zeroTolerance` (read, never changed).
int DecimalSize(double x);

// x in fixed notation with `precision` decimals.
std::string FormatFixed(double x, std::int32_t precision);
// x in scientific notation with `precision` decimals ("3.2000e+03").
std::string FormatScientific(double x, std::int32_t precision);

} // namespace units
