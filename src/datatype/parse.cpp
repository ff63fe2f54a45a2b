#include "datatype/parse.h"

#include <charconv>
#include <cmath>
#include <string>

namespace datatype {

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// from_chars does not take the leading '+' people sometimes type.
std::string_view WithoutPlus(std::string_view text)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

std::optional<double> ParseDouble(std::string_view text, char decimalSeparator)
{
    text = WithoutPlus(Trimmed(text));
    std::string local;
    if (decimalSeparator != '.') {
        // The program reads numbers with a point; a point typed under another separator is not
        // the user's decimal mark.
        if (text.find('.') != std::string_view::npos) {
            return std::nullopt;
        }
        local.assign(text);
        for (char& c : local) {
            if (c == decimalSeparator) {
                c = '.';
            }
        }
        text = local;
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long> ParseInteger(std::string_view text)
{
    text = WithoutPlus(Trimmed(text));
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace datatype
