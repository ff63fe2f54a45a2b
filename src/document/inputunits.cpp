#include "document/inputunits.h"

#include "units/unitclasses.h"

TInputUnits::TInputUnits()
    : pileCapWidth(units::mm()), pileCapLength(units::mm()), pileCapDepth(units::mm()),
      edgeDistance(units::mm()), concreteStrength(units::MPa()), rebarYieldStrength(units::MPa()),
      density(units::kN() * units::Pow(units::m(), -3)), columnArea(units::Pow(units::mm(), 2)),
      length(units::mm()), force(units::kN()), moment(units::kN_m())
{
}

TOutputUnits::TOutputUnits()
    : area(units::Pow(units::mm(), 2)), force(units::kN()), moment(units::kN_m()),
      length(units::mm()), stirrupSpacing(300.0 * units::mm())
{
}
