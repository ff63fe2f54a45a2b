// The whole model on fuzzer-chosen texts: the default design with some of its field texts,
// pile layout rows, pile coordinate rows and load rows replaced, loaded as a file is opened,
// then the full report and the JSON results. While no field is refused the report is written
// whole; no number in it is "nan" or "inf", and the JSON results read back as JSON.

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include "document/document.h"
#include "views/jsonreport.h"
#include "views/outputview.h"

namespace {

// A word "nan" or "inf" (any case, any sign), as printf writes a number that is not finite.
bool HasNonFiniteWord(const std::string& text)
{
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        if (i > 0 && std::isalpha(static_cast<unsigned char>(text[i - 1]))) {
            continue;
        }
        std::string word;
        std::size_t end = i;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[end])));
            ++end;
        }
        if (word == "nan" || word == "inf" || word == "infinity") {
            return true;
        }
    }
    return false;
}

// Names what failed and the line it failed on, so that a crash log explains itself.
[[noreturn]] void Fail(const char* what, const std::string& line)
{
    std::fprintf(stderr, "fuzz_model: %s: \"%s\"\n", what, line.c_str());
    std::abort();
}

// A cell or field text made of what numbers are made of, and a few other characters. No
// letters of "nan" or "inf": the report quotes texts it cannot read, and a quoted "inf" is the
// user's, not a number the program wrote.
std::string Cell(FuzzedDataProvider& input)
{
    static constexpr char kAlphabet[] = "0123456789012345.,-+eE \tx9";
    std::string text = input.ConsumeRandomLengthString(24);
    for (char& c : text) {
        c = kAlphabet[static_cast<unsigned char>(c) % (sizeof kAlphabet - 1)];
    }
    return text;
}

TDesign::Rows FuzzedRows(FuzzedDataProvider& input, std::size_t columns)
{
    TDesign::Rows rows(input.ConsumeIntegralInRange<std::size_t>(0, 6));
    for (auto& row : rows) {
        row.resize(columns);
        for (std::string& cell : row) {
            cell = Cell(input);
        }
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    TDesign design = DefaultDesign();
    const char separator = input.ConsumeBool() ? ',' : '.';
    design = WithDecimalSeparator(design, '.', separator);
    const int fieldEdits = input.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < fieldEdits; ++i) {
        const auto field =
            static_cast<TField>(input.ConsumeIntegralInRange<std::size_t>(0, kFieldCount - 1));
        design.Input(field) = Cell(input);
    }
    design.symmetricAboutXX = input.ConsumeBool();
    if (input.ConsumeBool()) {
        design.pileLayout = FuzzedRows(input, 3);
    }
    design.pileCoordinates = input.ConsumeBool();
    if (design.pileCoordinates || input.ConsumeBool()) {
        design.piles = FuzzedRows(input, 4);
    }
    for (auto& group : design.loads) {
        group = FuzzedRows(input, 4);
    }
    // Taken last, so that the seeds written before them keep their meaning.
    design.columnShape = static_cast<TColumnShape>(input.ConsumeIntegralInRange(0, 2));
    design.units = input.ConsumeBool() ? TUnitSystem::US : TUnitSystem::SI;
    const bool switchUnits = input.ConsumeBool();

    // Replaying one input with FUZZ_MODEL_DESIGN=path writes its design as a file, for
    // orvane-report and the window.
    if (const char* path = std::getenv("FUZZ_MODEL_DESIGN")) {
        std::ofstream(path, std::ios::binary) << DesignText(design, separator);
    }

    TMemoryForm form;
    TModel model(&form);
    model.SetDecimalSeparator(separator);
    TOutputView report(&form, &model);
    report.SetContext({"fuzz.orvane", "2026-01-01 00:00 UTC"});
    model.AddView(&report);
    model.LoadDesign(design);
    if (switchUnits) {
        // Every typed number converted to the other system: the report must stay whole.
        model.SetUnitSystem(design.units == TUnitSystem::US ? TUnitSystem::SI : TUnitSystem::US);
    }

    if (model.HasInvalidInput()) {
        return 0;
    }
    const auto& lines = form.GetReport();
    if (lines.empty()) {
        Fail("no report while no field is refused", "");
    }
    for (const TReportLine& line : lines) {
        if (HasNonFiniteWord(line.text)) {
            Fail("a number that is not finite", line.text);
        }
    }
    const std::string json = JsonReport(model);
    if (!nlohmann::json::accept(json)) {
        Fail("the JSON results do not read", json.substr(0, 200));
    }
    return 0;
}
