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

void Convert(std::string& text, char from, char to)
{
    if (datatype::ParseDouble(text, from)) {
        std::replace(text.begin(), text.end(), from, to);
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
