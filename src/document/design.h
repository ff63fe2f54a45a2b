#pragma once

#include <array>
#include <string>
#include <vector>

#include "document/form.h"

// The whole input of the window as typed: the 19 field texts, the symmetry box, the pile
// layout rows and the rows of the three load groups. Nothing is converted; the model judges
// the texts when it loads them.
struct TDesign {
    using Rows = std::vector<std::vector<std::string>>;

    std::array<std::string, kFieldCount> inputs; // by TField
    bool symmetricAboutXX = true;
    Rows pileLayout;
    std::array<Rows, 3> loads; // factored, reduced EQ, plastic

    std::string& Input(TField field) { return inputs[static_cast<std::size_t>(field)]; }
    const std::string& Input(TField field) const { return inputs[static_cast<std::size_t>(field)]; }
};

// The design the program opens with.
TDesign DefaultDesign();
