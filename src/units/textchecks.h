#pragma once

// Checks and constants shared by the text routines of the quantity library; not part of its
// interface.

namespace units {

class Physical;

// The text routines write with full resolution: no magnitude counts as zero unless it is. They
// pass this tolerance to the number text and never through the process-wide one.
constexpr double kTextTolerance = 1e-30;
// The SI text is coarser: below 1e-20 a value is written as zero and an exponent is left out.
constexpr double kSiTextTolerance = 1e-20;

// Throws InconsistentUnits when `unit` has another dimension than q, or when one of the two is
// named as an angle and the other as a temperature; MathError when the unit's value is zero.
void CheckTextTarget(const Physical& q, const Physical& unit);

} // namespace units
