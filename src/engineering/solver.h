#pragma once

// A real function of one real variable, for the root finder.
class TSolverFunction {
public:
    virtual double operator()(double x) = 0;

protected:
    ~TSolverFunction() = default;
};

// How a search ended. A search that reached its ceiling has an answer at the top of its range
// that does not satisfy the equation: the caller must not print it as a design.
enum class TSearchOutcome {
    Converged,    // |f| < fTol or the step fell below xTol at a root inside the range
    AtCeiling,    // f stays below zero over the whole range: no root up to x2
    NotConverged, // 40 halvings left neither test met
};

// Bisection for a root of f between x1 and x2, assuming f(x1) <= 0 and f increasing. The
// answer is the last probe with f <= 0 (or x1), so it lies on the low side of the root; it is
// written to `root` on every outcome but NotConverged, which leaves `root` alone. Probes the
// interior with at most 40 halvings and, to tell a root from the ceiling, x2 once.
TSearchOutcome Bisect(TSolverFunction& f, double x1, double x2, double& root, double fTol,
                      double xTol);
