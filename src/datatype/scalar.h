#pragma once

#include <cmath>

#include "datatype/tolerance.h"

namespace datatype {

// A number with tolerant equality: two scalars are equal when they differ by less than the
// process-wide scalar tolerance, or by less than the tolerance given to Equals. Ordering (<, >)
// is exact; <= and >= accept tolerant equality.
template <typename T> class GScalar {
public:
    GScalar() = default;
    GScalar(T value) : value(value) {} // NOLINT: a scalar stands in for its number
    GScalar(const GScalar&) = default;
    GScalar& operator=(const GScalar&) = default;
    virtual ~GScalar() = default;

    T GetValue() const { return value; }
    explicit operator T() const { return value; }

    // |this - other| < tolerance, whatever the process-wide tolerance is.
    bool Equals(const GScalar& other, double tolerance) const
    {
        return std::fabs(static_cast<double>(value) - static_cast<double>(other.value)) < tolerance;
    }

    friend bool operator==(const GScalar& a, const GScalar& b)
    {
        return a.Equals(b, ScalarTolerance::Get());
    }
    friend bool operator!=(const GScalar& a, const GScalar& b) { return !(a == b); }
    friend bool operator<(const GScalar& a, const GScalar& b) { return a.value < b.value; }
    friend bool operator>(const GScalar& a, const GScalar& b) { return a.value > b.value; }
    friend bool operator<=(const GScalar& a, const GScalar& b) { return a == b || a < b; }
    friend bool operator>=(const GScalar& a, const GScalar& b) { return a == b || a > b; }

    // Rounds to n decimals (n = 2: hundredths; n = -1: whole numbers; n = -2: tens); n = 0
    // leaves the value alone. Halves round away from zero, symmetrically for negative values.
    GScalar& RoundDecimals(int n)
    {
        if (n == 0) {
            return *this;
        }
        const int k = n > 0 ? n : n + 1;
        const double scale = std::pow(10.0, k);
        const double magnitude = std::trunc(std::fabs(static_cast<double>(value)) * scale + 0.5);
        const double rounded = magnitude / scale;
        value = static_cast<T>(value < 0 ? -rounded : rounded);
        return *this;
    }

private:
    T value{};
};

} // namespace datatype
