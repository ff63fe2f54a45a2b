#include "document/design.h"

#include <algorithm>

#include "datatype/parse.h"
#include "document/fields.h"

TDesign DefaultDesign()
{
    TDesign design;
    for (const TFieldRule& rule : FieldRules()) {
        design.Input(rule.field) = rule.defaultText;
    }
    design.symmetricAboutXX = true;
    design.pileLayout = {{"2", "7000", "3500"}};
    return design;
}

namespace {

// A number read with `from` reads as the same number with `to` once the two separators trade
// places. A text that is a number only with `to` ("1,000" in a file, "0.5" typed under a
// comma) trades them too, so that it stays not a number: a design means the same in every
// locale and after every save and reopen. Any other text stays as typed.
void Convert(std::string& text, char from, char to)
{
    if (datatype::ParseDouble(text, from) || datatype::ParseDouble(text, to)) {
        for (char& c : text) {
            c = c == from ? to : c == to ? from : c;
        }
    }
}

} // namespace

TDesign WithDecimalSeparator(TDesign design, char from, char to)
{
    if (from == to) {
        return design;
    }
    for (std::string& input : design.inputs) {
        Convert(input, from, to);
    }
    for (auto& row : design.pileLayout) {
        for (std::string& cell : row) {
            Convert(cell, from, to);
        }
    }
    for (auto& row : design.piles) {
        for (std::string& cell : row) {
            Convert(cell, from, to);
        }
    }
    for (auto& group : design.loads) {
        for (auto& row : group) {
            // Column 0 is the load case's name.
            for (std::size_t c = 1; c < row.size(); ++c) {
                Convert(row[c], from, to);
            }
        }
    }
    return design;
}
