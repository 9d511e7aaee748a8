#include "model/phase.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct TRootValue {
    double sigma;
    double omega;
};

TRootValue ValueOf(const TSystem& sys, TPoint p)
{
    return {sys.SigmaMin + p.x * sys.SigmaPerPixel, sys.OmegaMin + p.y * sys.OmegaPerPixel};
}

// arg(jw - r) on a branch that is continuous in w: the principal one left of the axis, [0, 2pi)
// right of it. On the axis it steps from -pi/2 to pi/2 as w passes the root.
double TermAngle(TRootValue r, double w)
{
    const double angle = std::atan2(w - r.omega, -r.sigma);
    return r.sigma > 0 && angle < 0 ? angle + 2 * kPi : angle;
}

// d/dw arg(jw - r).
double TermSlope(TRootValue r, double w)
{
    const double dw = w - r.omega;
    const double squared = r.sigma * r.sigma + dw * dw;
    return squared > 0 ? -r.sigma / squared : 0.0;
}

}  // namespace

TPhaseResponse CalcPhase(const TSystem& sys)
{
    TPhaseResponse result{};
    const int poles = std::min<int>(sys.NumPoles, kMaxRoots);
    const int zeros = std::min<int>(sys.NumZeros, kMaxRoots);
    double shift = 0;
    for (int i = 0; i < kSamples; ++i) {
        const double w = sys.FreqVector[i];
        const double previous = i > 0 ? double(sys.FreqVector[i - 1]) : w;
        double phase = 0;
        double delay = 0;
        bool crossed = false;
        for (int k = 0; k < zeros + poles; ++k) {
            const bool zero = k < zeros;
            const TRootValue r = ValueOf(sys, zero ? sys.ZeroPos[k] : sys.PolePos[k - zeros]);
            const double sign = zero ? 1.0 : -1.0;
            phase += sign * TermAngle(r, w);
            delay -= sign * TermSlope(r, w);
            crossed = crossed || (r.sigma == 0 && i > 0 && previous < r.omega && r.omega <= w);
        }
        if (i == 0)
            shift = -2 * kPi * std::ceil((phase - kPi) / (2 * kPi));
        result.PhaseDeg[i] = (phase + shift) * 180 / kPi;
        result.GroupDelay[i] = delay;
        result.BreakBefore[i] = crossed;
    }
    return result;
}
