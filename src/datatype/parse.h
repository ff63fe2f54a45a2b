#pragma once

#include <optional>
#include <string_view>

namespace datatype {

// Strict, locale-independent reading of typed numbers: the whole text (blanks around it
// allowed) must be one number, or there is no value. "12", "-3.5", "1e3" are numbers;
// "", "12 mm", "1,5", "inf" and "nan" are not.
std::optional<double> ParseDouble(std::string_view text);

// A whole number in the range of long: "2", "-7"; "2.5" and "2e3" are not whole numbers.
std::optional<long> ParseInteger(std::string_view text);

} // namespace datatype
