#pragma once

#include <array>
#include <string>
#include <vector>

#include "document/columnshape.h"
#include "document/form.h"
#include "document/unitsystem.h"

// Who and what a design is for, as typed: free texts the checks never read. Any of them may
// be empty; the notes may run over several lines.
struct TProject {
    std::string project;
    std::string structure; // the part of the project, "Pier 3"
    std::string designer;
    std::string checker;
    std::string notes;

    bool operator==(const TProject&) const = default;
    bool IsEmpty() const { return *this == TProject{}; }
};

// The whole input of the window as typed: the 19 field texts, the symmetry box, the pile
// layout rows, the rows of the three load groups, where the piles come from with their
// coordinates table, the project data, and the unit system the numbers are typed in. Nothing
// is converted; the model judges the texts when it loads them.
struct TDesign {
    using Rows = std::vector<std::vector<std::string>>;

    std::array<std::string, kFieldCount> inputs; // by TField
    bool symmetricAboutXX = true;
    // How the column's width, length and area relate; files without it are UserDefined.
    TColumnShape columnShape = TColumnShape::UserDefined;
    Rows pileLayout;
    std::array<Rows, 3> loads; // factored, reduced EQ, plastic
    // True when the piles stand where `piles` puts them; false, the layout rows place them.
    bool pileCoordinates = false;
    Rows piles; // x, y, dx, dy as typed; dx and dy may be empty
    TProject project;
    TUnitSystem units = TUnitSystem::SI;
    // True when the design names its system: read from a file that has "units", or switched by
    // the user. A design that never did saves without the key, as files did before.
    bool unitsNamed = false;

    std::string& Input(TField field) { return inputs[static_cast<std::size_t>(field)]; }
    const std::string& Input(TField field) const { return inputs[static_cast<std::size_t>(field)]; }
};

// The design the program opens with, its numbers written with a point.
TDesign DefaultDesign();

// The design with every number written with `to` in place of the decimal separator `from`:
// the texts of the fields, the cells of the pile layout and the pile coordinates and the
// numbers of the load cases. A cell that reads as a number with `from` reads as the same
// number with `to`, and one that does not stays not a number: a text that would read only with
// `to` ("1,000" from a file for a comma user) has the two separators traded ("1.000"). Other
// texts (a load case's name, a mistyped value) and the project data stay as typed. Applied
// with `to` and `from` exchanged it gives the design back.
// Files keep a point; the window shows the user's separator.
TDesign WithDecimalSeparator(TDesign design, char from, char to);
