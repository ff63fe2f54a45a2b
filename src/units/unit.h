#pragma once

#include <string>

namespace units {

// The dimension of a quantity: exponents of kg, m and s (doubles, so that a square root has a
// dimension) and the display name of the unit. Two dimensions are equal when their exponents
// are exactly equal; the names take no part in any comparison.
class TUnit {
public:
    struct TUnitRep {
        std::string name;
    };

    double massExp = 0.0;
    double lengthExp = 0.0;
    double timeExp = 0.0;
    TUnitRep rep;

    TUnit() = default;
    TUnit(double massExp, double lengthExp, double timeExp)
        : massExp(massExp), lengthExp(lengthExp), timeExp(timeExp)
    {
    }

    const std::string& GetName() const { return rep.name; }
    void SetName(std::string name) { rep.name = std::move(name); }

    // Exponents add; the names are joined with one blank ("mm" and "mm" give "mm mm").
    TUnit& operator*=(const TUnit& other);
    // Exponents subtract; "kN" over "m" is named "kN (m)^-1".
    TUnit& operator/=(const TUnit& other);
    // Exponents are multiplied by p; "m" to the power 2 is named "(m)^2".
    TUnit& Pow(double p);

    friend bool operator==(const TUnit& a, const TUnit& b)
    {
        return a.massExp == b.massExp && a.lengthExp == b.lengthExp && a.timeExp == b.timeExp;
    }
    friend bool operator!=(const TUnit& a, const TUnit& b) { return !(a == b); }

    // The dimension text: "[kg^1 m^1 s^-2]" for a force, "[ m^1]" for a length, "" for a
    // dimensionless quantity. An exponent within `zeroTolerance` of zero is left out.
    std::string ToString(double zeroTolerance) const;
    // The same with the process-wide scalar tolerance as `zeroTolerance` (read, never changed).
    std::string ToString() const;
};

} // namespace units
