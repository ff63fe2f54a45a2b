#include "engineering/solver.h"

#include <cmath>

bool Bisect(TSolverFunction& f, double x1, double x2, double& root, double fTol, double xTol)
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
        if (std::fabs(dx) < xTol || std::fabs(fmid) < fTol) {
            root = rtb;
            return true;
        }
    }
    return false;
}
