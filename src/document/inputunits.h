#pragma once

#include <string>

#include "document/unitsystem.h"
#include "units/kinds.h"

// The units in which the user types each input: plain numbers that become quantities by
// multiplication with these unit objects. Every unit label the window, the tables and the
// report show is the name of one of these objects.
struct TInputUnits {
    TUnitSystem system = TUnitSystem::SI;
    units::Length pileCapWidth;
    units::Length pileCapLength;
    units::Length pileCapDepth;
    units::Length edgeDistance;
    units::Stress concreteStrength;
    units::Stress rebarYieldStrength;
    units::Density density; // kN/m^3 or pcf: a unit weight
    units::Area columnArea; // (mm)^2 or (in)^2
    units::Length length;   // column sizes, clearances, soil depth, pile diameter
    units::Force force;     // pile capacities, axial loads
    units::Moment moment;   // load moments
    units::Length layout;   // the pile layout rows and the pile coordinates: mm or ft

    explicit TInputUnits(TUnitSystem system = TUnitSystem::SI);

    // The unit a number of `quantity` is typed in; InconsistentUnits for TQuantity::None.
    const units::Physical& Of(TQuantity quantity) const;
};

// The units in which results are reported.
struct TOutputUnits {
    TUnitSystem system = TUnitSystem::SI;
    units::Area area;
    units::Force force;
    units::Moment moment;
    units::Length length;
    units::Stress stress;
    units::Density density;
    units::Length layout;         // pile positions on the plan: mm or ft
    units::Length stirrupSpacing; // 300 mm in either system: a length, not a unit
    // Decimals in the report: steel areas in whole mm^2 or hundredths of in^2; forces and
    // moments in whole kN or tenths of a kip; plan positions in tenths of a mm or hundredths
    // of a foot.
    int areaDecimals = 0;
    int forceDecimals = 0;
    int layoutDecimals = 1;

    explicit TOutputUnits(TUnitSystem system = TUnitSystem::SI);
};

// A unit's name for people: "(mm)^2" reads "mm^2", "kN (m)^-3" reads "kN/m^3", "kN m" stays.
// Every unit label Orvane shows comes from here, so that none can disagree.
std::string UnitLabel(const units::Physical& unit);

// `value` written with `decimals` decimals, as printf's "%.*f" writes it (the nearest text, a tie
// to even), into `digits` of `size`; returns the length (0 when it does not fit). Whole numbers,
// most of a report, take a fast path.
std::size_t FixedText(double value, int decimals, char* digits, std::size_t size);

// A number for people: at most `decimals` decimals, trailing zeros dropped, never "-0".
std::string NumberForPeople(double value, int decimals = 1);

// The text of a quantity kept in the core's units, in the design's unit system, as the plan,
// the status bar and the summary write it: the number rounded to `decimals` (trailing zeros
// dropped, never "-0"), a blank and the unit ("1500 mm", "59.1 in").
// A length in metres, in the report's length unit (mm or in).
std::string FormatLength(double metres, const TOutputUnits& units, int decimals = 1);
// A plan position or spacing in metres, in the layout unit (mm or ft: "7000 mm", "22.97 ft").
std::string FormatLayoutLength(double metres, const TOutputUnits& units, int decimals = 2);
// A force in kN, in kN or kip.
std::string FormatForce(double kn, const TOutputUnits& units, int decimals = 1);
// A moment in kN m, in kN m or kip ft.
std::string FormatMoment(double knM, const TOutputUnits& units, int decimals = 1);
