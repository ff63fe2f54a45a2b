#pragma once

#include "engineering/engineering.h"
#include "units/units.h"

// The design the program opens with, typed into the cap the way the model types it: each value
// with its input unit (mm, MPa, kN/m^3, mm^2, kN) and one layout row of two piles at 7000 mm
// spacing and 3500 mm offset, mirrored about X-X (four piles at (+-3.5, +-3.5) m).
inline void SetDefaultDesign(TPileFoundation& cap)
{
    const units::Length mm = units::mm();
    const units::Stress mpa = units::MPa();
    const units::Density knPerM3 = units::kN() * units::Pow(units::m(), -3);
    const units::Area mm2 = units::Pow(units::mm(), 2);
    const units::Force kn = units::kN();

    cap.SetUsUnits(false);
    cap.SetConcreteStrength(25, mpa);
    cap.SetRebarYieldStrength(420, mpa);
    cap.SetConcreteDensity(25, knPerM3);
    cap.SetColumnLength(2000, mm);
    cap.SetColumnWidth(1000, mm);
    cap.SetColumnArea(2000000, mm2);
    cap.SetPileCapWidth(10000, mm);
    cap.SetPileCapLength(10000, mm);
    cap.SetPileCapDepth(2500, mm);
    cap.SetTopReinfClr(75, mm);
    cap.SetBottomReinfClr(150, mm);
    cap.SetSoilDensity(20, knPerM3);
    cap.SetSoilDepth(150, mm);
    cap.SetPileDiameter(450.0, mm);
    cap.SetEdgeDistance(675.0, mm);
    cap.SetServiceTension(500.0, kn);
    cap.SetServiceCompression(1000.0, kn);
    cap.SetUltimateTension(1000.0, kn);
    cap.SetUltimateCompression(2000.0, kn);

    cap.ClearPiles();
    cap.AddPileRow(2, 7000 * mm, 3500 * mm, true);
}
