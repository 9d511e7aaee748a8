#include "model/phase.h"

#include "model/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// arg(jw - r) on a branch that is continuous in w: the principal one left of the axis, [0, 2pi)
// right of it. On the axis it steps from -pi/2 to pi/2 as w passes the root.
double TermAngle(TComplex r, double w)
{
    const double angle = std::atan2(w - r.imag(), -r.real());
    return r.real() > 0 && angle < 0 ? angle + 2 * kPi : angle;
}

// d/dw arg(jw - r).
double TermSlope(TComplex r, double w)
{
    const double dw = w - r.imag();
    const double squared = r.real() * r.real() + dw * dw;
    return squared > 0 ? -r.real() / squared : 0.0;
}

struct TRootSums {
    double angle;  // radians
    double groupDelay;
};

// The sum of the roots' angles and the group delay at w.
TRootSums RootSums(const TSystem& sys, double w)
{
    TRootSums sums{0, 0};
    for (int k = 0; k < std::min<int>(sys.NumZeros, kMaxRoots); ++k) {
        const TComplex r = ValueAt(sys, sys.ZeroPos[k]);
        sums.angle += TermAngle(r, w);
        sums.groupDelay -= TermSlope(r, w);
    }
    for (int k = 0; k < std::min<int>(sys.NumPoles, kMaxRoots); ++k) {
        const TComplex r = ValueAt(sys, sys.PolePos[k]);
        sums.angle -= TermAngle(r, w);
        sums.groupDelay += TermSlope(r, w);
    }
    return sums;
}

// Whether a root of the record on the jw axis lies in (from, to].
bool AxisRootIn(const TSystem& sys, double from, double to)
{
    auto in = [&](const TPoint* roots, int count) {
        for (int k = 0; k < std::min(count, kMaxRoots); ++k) {
            const TComplex r = ValueAt(sys, roots[k]);
            if (r.real() == 0 && from < r.imag() && r.imag() <= to)
                return true;
        }
        return false;
    };
    return in(sys.ZeroPos, sys.NumZeros) || in(sys.PolePos, sys.NumPoles);
}

}  // namespace

TPhasePoint PhaseAt(const TSystem& sys, double w, double offset)
{
    const TRootSums sums = RootSums(sys, w);
    return {(sums.angle + offset) * 180 / kPi, sums.groupDelay};
}

TPhaseResponse CalcPhase(const TSystem& sys)
{
    TPhaseResponse result{};
    const double first = RootSums(sys, sys.FreqVector[0]).angle;
    result.Offset = -2 * kPi * std::ceil((first - kPi) / (2 * kPi));
    for (int i = 0; i < kSamples; ++i) {
        result.Omega[i] = sys.FreqVector[i];
        const TPhasePoint point = PhaseAt(sys, sys.FreqVector[i], result.Offset);
        result.PhaseDeg[i] = point.phaseDeg;
        result.GroupDelay[i] = point.groupDelay;
        result.BreakBefore[i] = i > 0 && AxisRootIn(sys, sys.FreqVector[i - 1], sys.FreqVector[i]);
    }
    return result;
}
