#pragma once

#include <string>

#include "document/design.h"
#include "document/form.h"
#include "document/inputunits.h"

// The labels the unit system gives the window, all made from the unit objects of `units`:
// the unit right of a field ("ksi") and a grid's heading, its word after one blank with the
// unit in brackets where the column has one (" Axial (kip)", " No. Piles").
std::string FieldUnitLabel(TField field, const TInputUnits& units);
std::string GridHeading(TGrid grid, int column, const TInputUnits& units);

// The design with every typed number converted from `design.units` to `to`, so that it
// describes the same pile cap: the field texts, the spacings and offsets of the layout rows,
// the pile coordinates and the loads. Texts that do not read as numbers with
// `decimalSeparator` (names, counts of piles, mistyped values, empty cells) stay as typed.
// The design names its system afterwards.
TDesign ConvertDesign(TDesign design, TUnitSystem to, char decimalSeparator = '.');

// The text a converted number is written with: the fewest significant digits (at most 17)
// that keep it to 1e-14, relative, in plain decimals. A number converted to the other system
// takes about 15 digits; converted back, the noise of the two conversions lies below 1e-14,
// so a number typed with up to 13 digits comes back as the same double. Either way a switch
// there and back moves no value by more than 2e-14 of itself.
std::string ConvertedNumberText(double value, char decimalSeparator = '.');

// `converted` with each number that equals, to 1e-12 relative, the number in the same place
// of `typed` (the same design as typed in the same system) written with typed's text: so that
// "450.0" converted there and back reads "450.0" again. Other places keep their text.
TDesign WithTypedTexts(TDesign converted, const TDesign& typed, char decimalSeparator = '.');

// The default design in the unit system `system`: DefaultDesign() converted.
TDesign DefaultDesign(TUnitSystem system);
