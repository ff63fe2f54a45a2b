#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "document/form.h"

// Where a report line says that something fails: the whole words "NG" (a table's cell) and
// "FAIL" (a summary line, the verdict). "NGx", "FAILED" or "ANG" are not marks.
struct TFailureMark {
    std::size_t start = 0; // in bytes from the start of the line
    std::size_t length = 0;
};

// The marks of one line, left to right.
std::vector<TFailureMark> FailureMarks(std::string_view line);

// The first line of the report with a mark, or nothing when no line has one.
std::optional<std::size_t> FirstFailureLine(const std::vector<TReportLine>& lines);

// The line that starts with "Verdict: ", or nothing.
std::optional<std::size_t> VerdictLine(const std::vector<TReportLine>& lines);
