// The strict number reader on any text, with a point or a comma as the decimal separator.
// Whatever it reads as a number is finite, and its shortest text, with the same separator,
// reads back as the same number; a whole number reads back from its decimal text.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "datatype/parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const char separator = (data[0] & 1) != 0 ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    if (const auto value = datatype::ParseDouble(text, separator)) {
        if (!std::isfinite(*value)) {
            std::abort();
        }
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, *value);
        std::string printed(buffer, written.ptr);
        for (char& c : printed) {
            if (c == '.') {
                c = separator;
            }
        }
        const auto again = datatype::ParseDouble(printed, separator);
        if (!again || *again != *value) {
            std::abort();
        }
    }
    if (const auto whole = datatype::ParseInteger(text)) {
        const auto again = datatype::ParseInteger(std::to_string(*whole));
        if (!again || *again != *whole) {
            std::abort();
        }
    }
    return 0;
}
