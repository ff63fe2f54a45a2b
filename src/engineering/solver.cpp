#include "engineering/solver.h"

#include <cmath>

TSearchOutcome Bisect(TSolverFunction& f, double x1, double x2, double& root, double fTol,
                      double xTol)
{
    constexpr int kMaxHalvings = 40;
    double rtb = x1;
    double dx = x2 - x1;
    for (int i = 0; i < kMaxHalvings; ++i) {
        dx *= 0.5;
        const double xmid = rtb + dx;
        const double fmid = f(xmid);
        if (!(fmid > 0.0)) {
            rtb = xmid;
        }
        // A probe within fTol of the root ends the search only from below: one just above it
        // would leave the answer at the last probe below, which may lie far from the root.
        if (std::fabs(dx) < xTol || (!(fmid > 0.0) && std::fabs(fmid) < fTol)) {
            root = rtb;
            // A step below xTol also ends a search that crept up to x2 without a root.
            const double top = f(x2);
            return top < 0.0 && !(std::fabs(top) < fTol) ? TSearchOutcome::AtCeiling
                                                         : TSearchOutcome::Converged;
        }
    }
    return TSearchOutcome::NotConverged;
}
