#pragma once

// A real function of one real variable, for the root finder.
class TSolverFunction {
public:
    virtual double operator()(double x) = 0;

protected:
    ~TSolverFunction() = default;
};

// Bisection for a root of f between x1 and x2, assuming f(x1) <= 0 and f increasing. Probes
// only interior points; the answer is the last probe with f <= 0 (or x1), so it lies on the low
// side of the root. Returns true and writes `root` when a probe's |f| < fTol or the step is
// below xTol within 40 halvings; otherwise returns false and leaves `root` alone.
bool Bisect(TSolverFunction& f, double x1, double x2, double& root, double fTol, double xTol);
