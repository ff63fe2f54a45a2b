#pragma once

#include <optional>
#include <string>

#include "document/form.h"
#include "document/inputunits.h"
#include "units/physical.h"

// The tool-tip texts of the input fields, made from the field table and the unit each field is
// typed in, so that a new field or another unit system needs no text of its own.

// The field's name in a sentence: "Concrete strength".
std::string FieldName(TField field);

// What the field accepts, in its unit: "Concrete strength: a number above 0 MPa". A clearance
// says that it is measured to the bar centres.
std::string AcceptanceHint(TField field, const TInputUnits& units);
// The hint for a number of the right sign refused for its size (above 10^9 of its unit, or a
// positive one below 10^-6): "Pile cap depth: a number from 10^-6 to 10^9 mm".
std::string MagnitudeHint(TField field, const TInputUnits& units);

// For an accepted value outside what is usually built: why it is marked, in the field's unit,
// e.g. "Concrete strength: 80 MPa is unusual, usually 14 to 70 MPa". Nothing for a usual value
// or a field without such a range.
std::optional<std::string> PlausibilityHint(TField field, double typed, const TInputUnits& units);
