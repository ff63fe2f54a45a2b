// The design-file reader on any bytes. Every input is read or refused with a TDesignFileError
// that names the file; nothing else escapes. A design means the same to a user of a point and
// to a user of a comma: each number cell reads as the same number under both, and a cell that
// is not a number under one is not a number under the other. Saved and reopened, a design
// gives the same texts and the same bytes.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "datatype/parse.h"
#include "document/designfile.h"

namespace {

bool Same(const TDesign& a, const TDesign& b)
{
    return a.inputs == b.inputs && a.symmetricAboutXX == b.symmetricAboutXX &&
           a.pileLayout == b.pileLayout && a.loads == b.loads &&
           a.pileCoordinates == b.pileCoordinates && a.piles == b.piles && a.project == b.project;
}

void ExpectSameMeaning(const std::string& point, const std::string& comma)
{
    if (datatype::ParseDouble(point, '.') != datatype::ParseDouble(comma, ',')) {
        std::abort();
    }
}

void ExpectSameMeaning(const TDesign::Rows& point, const TDesign::Rows& comma, std::size_t first)
{
    if (point.size() != comma.size()) {
        std::abort();
    }
    for (std::size_t r = 0; r < point.size(); ++r) {
        for (std::size_t c = first; c < point[r].size(); ++c) {
            ExpectSameMeaning(point[r][c], comma[r].at(c));
        }
    }
}

std::optional<TDesign> Read(const std::string& text, char separator)
{
    try {
        return ParseDesign(text, "fuzz.orvane", separator);
    } catch (const TDesignFileError& error) {
        if (std::string(error.what()).rfind("fuzz.orvane", 0) != 0) {
            std::abort();
        }
        return std::nullopt;
    }
}

void ExpectSavedAndReopened(const TDesign& design, char separator)
{
    const std::string saved = DesignText(design, separator);
    const TDesign reopened = ParseDesign(saved, "saved.orvane", separator);
    if (!Same(design, reopened) || DesignText(reopened, separator) != saved) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<TDesign> point = Read(text, '.');
    const std::optional<TDesign> comma = Read(text, ',');
    if (point.has_value() != comma.has_value()) {
        std::abort();
    }
    if (!point) {
        return 0;
    }
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        ExpectSameMeaning(point->inputs[f], comma->inputs[f]);
    }
    ExpectSameMeaning(point->pileLayout, comma->pileLayout, 0);
    ExpectSameMeaning(point->piles, comma->piles, 0);
    for (std::size_t g = 0; g < point->loads.size(); ++g) {
        // Column 0 is the load case's name.
        ExpectSameMeaning(point->loads[g], comma->loads[g], 1);
    }
    ExpectSavedAndReopened(*point, '.');
    ExpectSavedAndReopened(*comma, ',');
    if (DesignText(*point, '.') != DesignText(*comma, ',')) {
        std::abort();
    }
    return 0;
}
