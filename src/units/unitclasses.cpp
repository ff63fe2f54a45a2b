#include "units/unitclasses.h"

namespace units {

// Derived units are computed with quantity arithmetic, not tabulated, and then carry their own
// symbol rather than the composed name the arithmetic would give.

kip::kip() : Force("kip", (lbf() * 1000.0).GetValue())
{
}

kN_m::kN_m() : Moment("kN m", (m() * kN()).GetValue())
{
}

kip_ft::kip_ft() : Moment("kip ft", (kip() * ft()).GetValue())
{
}

psi::psi() : Stress("psi", (lbf() / units::Pow(in(), 2)).GetValue())
{
}

ksi::ksi() : Stress("ksi", (kip() / units::Pow(in(), 2)).GetValue())
{
}

kN_m3::kN_m3() : Density("kN/m^3", (kN() / units::Pow(m(), 3)).GetValue())
{
}

pcf::pcf() : Density("pcf", (lbf() / units::Pow(ft(), 3)).GetValue())
{
}

} // namespace units
