#pragma once

#include <optional>
#include <string_view>

namespace datatype {

// Strict reading of typed numbers: the whole text (blanks around it allowed) must be one finite
// decimal number, or there is no value. "12", "-3.5", "1e3" are numbers; "", "12 mm", "inf",
// "nan", "0x1A" and "1e999" are not. The decimal separator is the user's: with ',' the text
// "1,5" is 1.5 and "1.5" is not a number.
std::optional<double> ParseDouble(std::string_view text, char decimalSeparator = '.');

// A whole number in the range of long: "2", "-7"; "2.5" and "2e3" are not whole numbers.
std::optional<long> ParseInteger(std::string_view text);

} // namespace datatype
