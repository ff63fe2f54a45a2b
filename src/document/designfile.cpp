#include "document/designfile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "document/designunits.h"
#include "document/fields.h"
#include "document/grids.h"
#include "document/loadcases.h"
#include "document/savefile.h"
#include "engineering/pilelayout.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kFormat = "orvane-design";
// Version 2 adds where the piles come from and their coordinates table; a design that uses
// neither is written as version 1, so that older programs still open it.
constexpr int kVersion = 1;
constexpr int kPileCoordinatesVersion = 2;
constexpr const char* kPileSourceKey = "pileSource";
constexpr const char* kColumnShapeKey = "columnShape";
// "SI" or "US"; a file without it is SI, and a design that never named its system writes none,
// so that an older file saves to the same bytes.
constexpr const char* kUnitsKey = "units";
constexpr const char* kRowsSource = "rows";
constexpr const char* kCoordinatesSource = "coordinates";
// The file holds x, y, dx, dy of each pile; the grid's "No." column is the model's.
constexpr int kPileCells = RuleOf(TGrid::PileCoordinates).columnCount - 1;
static_assert(kPileCells == 4);
// A design file is a few kilobytes; anything this large is not one.
constexpr std::size_t kMaxDesignBytes = 16 * 1024 * 1024;
static_assert(std::size(kLoadGrids) == std::tuple_size_v<decltype(TDesign::loads)>);

// The keys of the "project" object, in the order they are written.
struct TProjectKey {
    const char* key;
    std::string TProject::*text;
};
constexpr TProjectKey kProjectKeys[] = {
    {"project", &TProject::project},   {"structure", &TProject::structure},
    {"designer", &TProject::designer}, {"checker", &TProject::checker},
    {"notes", &TProject::notes},
};

class Reader {
public:
    explicit Reader(std::string name) : name(std::move(name)) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const
    {
        throw TDesignFileError(name + ": " + (path.empty() ? "" : path + ": ") + what);
    }

    // A string as it stands; a number as its shortest text that reads back the same.
    std::string Text(const Json& value, const std::string& path) const
    {
        if (value.is_string()) {
            return value.get<std::string>();
        }
        if (value.is_number_integer()) {
            return value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                              : std::to_string(value.get<std::int64_t>());
        }
        if (value.is_number_float()) {
            // Plain decimals for the magnitudes people type (2000000, not 2e+06), the
            // exponent form beyond them; either way the shortest text that reads back the same.
            char buffer[400];
            const double number = value.get<double>();
            const double magnitude = std::fabs(number);
            const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e15);
            const auto result =
                std::to_chars(buffer, buffer + sizeof buffer, number,
                              plain ? std::chars_format::fixed : std::chars_format::general);
            return std::string(buffer, result.ptr);
        }
        Fail(path, "expected a string or a number, found " + std::string(value.type_name()));
    }

    TDesign::Rows Rows(const Json& value, const std::string& path, int columns) const
    {
        if (!value.is_array()) {
            Fail(path, "expected an array of rows, found " + std::string(value.type_name()));
        }
        TDesign::Rows rows;
        for (std::size_t r = 0; r < value.size(); ++r) {
            const std::string rowPath = path + "[" + std::to_string(r) + "]";
            const Json& row = value[r];
            if (!row.is_array()) {
                Fail(rowPath, "expected a row of cells, found " + std::string(row.type_name()));
            }
            if (row.size() > static_cast<std::size_t>(columns)) {
                Fail(rowPath, std::to_string(row.size()) + " cells, but the table has " +
                                  std::to_string(columns) + " columns");
            }
            std::vector<std::string> cells;
            for (std::size_t c = 0; c < row.size(); ++c) {
                cells.push_back(Text(row[c], rowPath + "[" + std::to_string(c) + "]"));
            }
            cells.resize(static_cast<std::size_t>(columns)); // short rows get empty cells
            rows.push_back(std::move(cells));
        }
        return rows;
    }

    TDesign Design(const Json& root) const
    {
        if (!root.is_object()) {
            Fail("", "expected a design object, found " + std::string(root.type_name()));
        }
        // The unit system comes first: the inputs a file leaves out take the defaults of the
        // system its numbers are written in.
        const auto units = root.find(kUnitsKey);
        TDesign design = DefaultDesign(units == root.end() ? TUnitSystem::SI : UnitSystem(*units));
        design.unitsNamed = units != root.end();
        design.loads = {};
        for (const auto& [key, value] : root.items()) {
            if (key == kUnitsKey) {
                continue;
            }
            if (key == "format") {
                if (!value.is_string() || value.get<std::string>() != kFormat) {
                    Fail(key, "expected \"" + std::string(kFormat) + "\"");
                }
            } else if (key == "version") {
                if (!value.is_number_integer() ||
                    (value.get<std::int64_t>() != kVersion &&
                     value.get<std::int64_t>() != kPileCoordinatesVersion)) {
                    Fail(key, "expected " + std::to_string(kVersion) + " or " +
                                  std::to_string(kPileCoordinatesVersion) + ", found " +
                                  value.dump());
                }
            } else if (key == "inputs") {
                Inputs(value, design);
            } else if (key == "symmetricAboutXX") {
                if (!value.is_boolean()) {
                    Fail(key, "expected true or false, found " + std::string(value.type_name()));
                }
                design.symmetricAboutXX = value.get<bool>();
            } else if (key == kColumnShapeKey) {
                const TColumnShapeRule* shape =
                    value.is_string() ? FindColumnShapeByKey(value.get<std::string>()) : nullptr;
                if (shape == nullptr) {
                    Fail(key, "expected \"userDefined\", \"rectangular\" or \"round\", found " +
                                  value.dump());
                }
                design.columnShape = shape->shape;
            } else if (key == RuleOf(TGrid::PileLayout).key) {
                design.pileLayout = Rows(value, key, RuleOf(TGrid::PileLayout).columnCount);
            } else if (key == kPileSourceKey) {
                design.pileCoordinates = PileSource(value);
            } else if (key == RuleOf(TGrid::PileCoordinates).key) {
                if (value.is_array() && value.size() > static_cast<std::size_t>(kMaxPiles)) {
                    Fail(key, std::to_string(value.size()) + " rows; a design holds at most " +
                                  std::to_string(kMaxPiles) + " piles");
                }
                design.piles = Rows(value, key, kPileCells);
            } else if (key == "loads") {
                Loads(value, design);
            } else if (key == "project") {
                Project(value, design.project);
            } else {
                Fail("", "unknown key \"" + key + "\"");
            }
        }
        return design;
    }

private:
    std::string name;

    TUnitSystem UnitSystem(const Json& value) const
    {
        const std::optional<TUnitSystem> system =
            value.is_string() ? ParseUnitSystem(value.get<std::string>()) : std::nullopt;
        if (!system || value.get<std::string>() != UnitSystemName(*system)) {
            Fail(kUnitsKey, "expected \"SI\" or \"US\", found " + value.dump());
        }
        return *system;
    }

    void Inputs(const Json& inputs, TDesign& design) const
    {
        if (!inputs.is_object()) {
            Fail("inputs", "expected an object, found " + std::string(inputs.type_name()));
        }
        for (const auto& [key, value] : inputs.items()) {
            const TFieldRule* rule = FindFieldByKey(key);
            if (rule == nullptr) {
                Fail("inputs", "unknown key \"" + key + "\"");
            }
            design.Input(rule->field) = Text(value, "inputs." + key);
        }
    }

    // True for the coordinates table, false for the layout rows.
    bool PileSource(const Json& value) const
    {
        if (value.is_string() && value.get<std::string>() == kCoordinatesSource) {
            return true;
        }
        if (value.is_string() && value.get<std::string>() == kRowsSource) {
            return false;
        }
        Fail(kPileSourceKey, "expected \"" + std::string(kRowsSource) + "\" or \"" +
                                 kCoordinatesSource + "\", found " + value.dump());
    }

    // Free texts: a number here is more likely a mistake than a name, so only strings are read.
    void Project(const Json& value, TProject& project) const
    {
        if (!value.is_object()) {
            Fail("project", "expected an object, found " + std::string(value.type_name()));
        }
        for (const auto& item : value.items()) {
            // A named copy, not a structured binding: clang 14 (the fuzzers' compiler) cannot
            // capture one in a lambda.
            const std::string& key = item.key();
            const Json& text = item.value();
            const auto* entry =
                std::find_if(std::begin(kProjectKeys), std::end(kProjectKeys),
                             [&key](const TProjectKey& known) { return key == known.key; });
            if (entry == std::end(kProjectKeys)) {
                Fail("project", "unknown key \"" + key + "\"");
            }
            if (!text.is_string()) {
                Fail("project." + key, "expected a string, found " + std::string(text.type_name()));
            }
            project.*(entry->text) = text.get<std::string>();
        }
    }

    void Loads(const Json& loads, TDesign& design) const
    {
        if (!loads.is_object()) {
            Fail("loads", "expected an object, found " + std::string(loads.type_name()));
        }
        for (const auto& [key, value] : loads.items()) {
            std::size_t group = std::size(kLoadGrids);
            for (std::size_t g = 0; g < std::size(kLoadGrids); ++g) {
                if (key == RuleOf(kLoadGrids[g]).key) {
                    group = g;
                }
            }
            if (group == std::size(kLoadGrids)) {
                Fail("loads", "unknown key \"" + key + "\"");
            }
            // Refused here, before a hundred thousand rows fill the window's table.
            if (value.is_array() && value.size() > static_cast<std::size_t>(kMaxLoadCases)) {
                Fail("loads." + key, std::to_string(value.size()) +
                                         " rows; a group holds at most " +
                                         std::to_string(kMaxLoadCases) + " load cases");
            }
            design.loads[group] =
                Rows(value, "loads." + key, RuleOf(kLoadGrids[group]).columnCount);
        }
    }
};

// Line and column (from 1) of the byte before `offset`, where the parser stopped.
std::string Place(const std::string& text, std::size_t offset)
{
    std::size_t line = 1;
    std::size_t column = 1;
    const std::size_t end = std::min(offset > 0 ? offset - 1 : 0, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// The parser's own description, without its exception prefix and position.
std::string SyntaxProblem(const std::string& what)
{
    std::string problem = what;
    const std::size_t column = what.find("column ");
    if (column != std::string::npos) {
        const std::size_t colon = what.find(": ", column);
        problem = colon == std::string::npos ? what : what.substr(colon + 2);
    } else if (const std::size_t bracket = what.find("] "); bracket != std::string::npos) {
        problem = what.substr(bracket + 2);
    }
    return "not valid JSON: " + problem;
}

// The parser quotes what it read, which may not be UTF-8: such bytes become '?'.
std::string Printable(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80           ? 1
                             : (byte >> 5) == 0x6  ? 2
                             : (byte >> 4) == 0xE  ? 3
                             : (byte >> 3) == 0x1E ? 4
                                                   : 0;
        for (std::size_t k = 1; length > 0 && k < length; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) {
                length = 0;
            }
        }
        if (length == 0) {
            out += '?';
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

// Invalid UTF-8 cannot reach a file: it is written as U+FFFD.
std::string Quoted(const std::string& text)
{
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// One table row a line: [["2", "7000", "3500"], ...].
void WriteRows(std::string& out, const TDesign::Rows& rows, const std::string& indent)
{
    if (rows.empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += indent + "  [";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            out += (c > 0 ? ", " : "") + Quoted(rows[r][c]);
        }
        out += r + 1 < rows.size() ? "],\n" : "]\n";
    }
    out += indent + "]";
}

} // namespace

TDesign ParseDesign(const std::string& text, const std::string& name, char decimalSeparator)
{
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw TDesignFileError(name + ":" + Place(text, error.byte) + ": " +
                               Printable(SyntaxProblem(error.what())));
    } catch (const Json::exception& error) {
        // A number beyond the range of a double, for example.
        throw TDesignFileError(name + ": " + Printable(SyntaxProblem(error.what())));
    }
    // Files write numbers with a point; the form shows the user's separator.
    return WithDecimalSeparator(Reader(name).Design(root), '.', decimalSeparator);
}

std::string DesignText(const TDesign& typed, char decimalSeparator)
{
    // Numbers are written with a point, so the file reads the same in every locale.
    const TDesign design = WithDecimalSeparator(typed, decimalSeparator, '.');
    const bool carriesPiles = design.pileCoordinates || !design.piles.empty();
    std::string out = "{\n";
    out += "  \"format\": " + Quoted(kFormat) + ",\n";
    out += "  \"version\": " + std::to_string(carriesPiles ? kPileCoordinatesVersion : kVersion) +
           ",\n";
    if (design.unitsNamed || design.units != TUnitSystem::SI) {
        out += "  " + Quoted(kUnitsKey) + ": " + Quoted(UnitSystemName(design.units)) + ",\n";
    }
    // A design without project data writes no "project" object, so that a file saved before
    // there was any saves again to the same bytes.
    if (!design.project.IsEmpty()) {
        out += "  \"project\": {\n";
        for (std::size_t k = 0; k < std::size(kProjectKeys); ++k) {
            out += "    " + Quoted(kProjectKeys[k].key) + ": " +
                   Quoted(design.project.*(kProjectKeys[k].text));
            out += k + 1 < std::size(kProjectKeys) ? ",\n" : "\n";
        }
        out += "  },\n";
    }
    out += "  \"inputs\": {\n";
    for (std::size_t i = 0; i < kReadingOrder.size(); ++i) {
        const TField field = kReadingOrder[i];
        out += "    " + Quoted(RuleOf(field).key) + ": " + Quoted(design.Input(field));
        out += i + 1 < kReadingOrder.size() ? ",\n" : "\n";
    }
    out += "  },\n";
    out += std::string("  \"symmetricAboutXX\": ") + (design.symmetricAboutXX ? "true" : "false") +
           ",\n";
    // Only a chosen shape is written: a file of free column fields keeps its bytes.
    if (design.columnShape != TColumnShape::UserDefined) {
        out += "  " + Quoted(kColumnShapeKey) + ": " + Quoted(RuleOf(design.columnShape).key) +
               ",\n";
    }
    out += "  " + Quoted(RuleOf(TGrid::PileLayout).key) + ": ";
    WriteRows(out, design.pileLayout, "  ");
    if (carriesPiles) {
        out += ",\n  " + Quoted(kPileSourceKey) + ": " +
               Quoted(design.pileCoordinates ? kCoordinatesSource : kRowsSource);
        out += ",\n  " + Quoted(RuleOf(TGrid::PileCoordinates).key) + ": ";
        WriteRows(out, design.piles, "  ");
    }
    out += ",\n  \"loads\": {\n";
    for (std::size_t g = 0; g < std::size(kLoadGrids); ++g) {
        out += "    " + Quoted(RuleOf(kLoadGrids[g]).key) + ": ";
        WriteRows(out, design.loads[g], "    ");
        out += g + 1 < std::size(kLoadGrids) ? ",\n" : "\n";
    }
    out += "  }\n}\n";
    return out;
}

TDesign ReadDesign(std::istream& in, const std::string& name, char decimalSeparator)
{
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxDesignBytes) {
            throw TDesignFileError(name + ": too large for a design file (more than " +
                                   std::to_string(kMaxDesignBytes / (1024 * 1024)) + " MiB)");
        }
    }
    if (in.bad()) {
        throw TDesignFileError(name + ": cannot read: " + std::strerror(errno));
    }
    return ParseDesign(text, name, decimalSeparator);
}

TDesign ReadDesignFile(const std::string& path, char decimalSeparator)
{
    std::error_code kindError;
    if (std::filesystem::is_directory(path, kindError)) {
        throw TDesignFileError(path + ": cannot read: Is a directory");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw TDesignFileError(path + ": cannot open: " + std::strerror(errno));
    }
    return ReadDesign(in, path, decimalSeparator);
}

void WriteDesignFile(const std::string& path, const TDesign& design, char decimalSeparator)
{
    const std::string failure = SaveFileWhole(path, DesignText(design, decimalSeparator));
    if (!failure.empty()) {
        throw TDesignFileError(path + ": cannot write: " + failure);
    }
}
