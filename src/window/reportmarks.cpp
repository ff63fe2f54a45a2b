#include "window/reportmarks.h"

#include <cctype>

namespace {

// A word ends where a letter, digit or underscore stops, as a reader (and a regular
// expression's \b) would see it.
bool WordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

} // namespace

std::vector<TFailureMark> FailureMarks(std::string_view line)
{
    std::vector<TFailureMark> marks;
    // Most lines hold neither word: the cheap search rules them out first.
    if (line.find("NG") == std::string_view::npos && line.find("FAIL") == std::string_view::npos) {
        return marks;
    }
    std::size_t i = 0;
    while (i < line.size()) {
        if (!WordCharacter(line[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && WordCharacter(line[end])) {
            ++end;
        }
        const std::string_view word = line.substr(i, end - i);
        if (word == "NG" || word == "FAIL") {
            marks.push_back({i, word.size()});
        }
        i = end;
    }
    return marks;
}

std::optional<std::size_t> FirstFailureLine(const std::vector<TReportLine>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!FailureMarks(lines[i].text).empty()) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> VerdictLine(const std::vector<TReportLine>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.starts_with("Verdict: ")) {
            return i;
        }
    }
    return std::nullopt;
}
