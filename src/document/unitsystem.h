#pragma once

#include <optional>
#include <string_view>

// The system of units a whole design is typed and reported in. SI: mm, kN, kN m, MPa, kN/m^3,
// mm^2. US customary: in for the cap, the column, clearances and piles; decimal feet for the
// pile layout and coordinates; kip, kip ft, ksi, pcf and in^2.
enum class TUnitSystem { SI, US };

// "SI" or "US", as design files and --json write it.
constexpr const char* UnitSystemName(TUnitSystem system)
{
    return system == TUnitSystem::US ? "US" : "SI";
}

// The system named "SI" or "US", in any letter case; nothing for another text.
std::optional<TUnitSystem> ParseUnitSystem(std::string_view name);

// What a typed number measures; the unit set of a system gives each its unit. None is a count
// or a name.
enum class TQuantity {
    None,
    Length,       // cap, column, clearances, soil depth, piles: mm or in
    LayoutLength, // pile spacings, offsets and coordinates: mm or ft
    Area,         // column area: mm^2 or in^2
    Force,        // pile capacities and axial loads: kN or kip
    Moment,       // load moments: kN m or kip ft
    Stress,       // f'c and fy: MPa or ksi
    Density,      // unit weights: kN/m^3 or pcf
};
