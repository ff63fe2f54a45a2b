#pragma once

// Checks shared by the text routines of the quantity library; not part of its interface.

namespace units {

class Physical;

// Throws InconsistentUnits when `unit` has another dimension than q, or when one of the two is
// named as an angle and the other as a temperature; MathError when the unit's value is zero.
void CheckTextTarget(const Physical& q, const Physical& unit);

} // namespace units
