#pragma once

#include "datatype/geometry.h"
#include "units/kinds.h"

// The axial reaction of one pile, positive in compression (the pile pushes the cap up),
// negative in uplift, and where the pile stands: `location` is a number of `locationUnit`s.
struct TPileReaction {
    units::Force reaction;
    datatype::GPoint<double> location;
    units::Length locationUnit;

    TPileReaction(const units::Force& reaction, const datatype::GPoint<double>& location,
                  const units::Length& locationUnit)
        : reaction(reaction), location(location), locationUnit(locationUnit)
    {
    }

    double GetReactionIn(const units::Force& unit) const { return units::ValueIn(reaction, unit); }
};
