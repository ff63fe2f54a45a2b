#pragma once

#include <stdexcept>

namespace units {

// Thrown when two quantities of different dimensions meet in an operation that needs one
// dimension, or when a quantity is written in a unit of another kind. A programming error:
// every dimension in Orvane is fixed by code.
class InconsistentUnits : public std::domain_error {
public:
    InconsistentUnits() : std::domain_error("Inconsistent Units") {}
};

// Thrown by the text routines when the target unit's value is zero.
class MathError : public std::runtime_error {
public:
    MathError() : std::runtime_error("Divide By Zero") {}
};

} // namespace units
