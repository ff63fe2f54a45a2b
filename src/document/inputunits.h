#pragma once

#include "units/kinds.h"

// The units in which the user types each input: plain numbers that become quantities by
// multiplication with these unit objects.
struct TInputUnits {
    units::Length pileCapWidth;
    units::Length pileCapLength;
    units::Length pileCapDepth;
    units::Length edgeDistance;
    units::Stress concreteStrength;
    units::Stress rebarYieldStrength;
    units::Density density; // kN per cubic metre, named "kN (m)^-3"
    units::Area columnArea; // square millimetres, named "(mm)^2"
    units::Length length;   // column sizes, clearances, soil depth, pile diameter, layout table
    units::Force force;     // pile capacities, axial loads
    units::Moment moment;   // load moments

    TInputUnits();
};

// The units in which results are reported.
struct TOutputUnits {
    units::Area area;
    units::Force force;
    units::Moment moment;
    units::Length length;
    units::Length stirrupSpacing; // 300 mm: a length, not a unit

    TOutputUnits();
};
