#include "model/readouts.h"

#include "model/placement.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

TComplex ValueOf(const TSystem& sys, int x, int y)
{
    return ValueAt(sys, TPoint{int16_t(x), int16_t(y)});
}

int InUse(int16_t count)
{
    return std::clamp<int>(count, 0, kMaxRoots);
}

// The first root of a kind within the hit tolerance, or -1.
int RootAt(const TPoint* roots, int count, const TSystem& sys, int x, int y)
{
    for (int i = 0; i < count; ++i) {
        if (std::abs(roots[i].x - x) <= sys.HitTolerance &&
            std::abs(roots[i].y - y) <= sys.HitTolerance)
            return i;
    }
    return -1;
}

bool InPair(const TSystem& sys, const TPoint* roots, int count, int i)
{
    for (int k = 0; k <= i;) {
        const int size = PairAt(sys, roots, count, k) ? 2 : 1;
        if (i < k + size)
            return size == 2;
        k += size;
    }
    return false;
}

std::string Complex(TComplex v)
{
    const std::string imaginary = Fixed(std::fabs(v.imag()), 3) + "j";
    return Fixed(v.real(), 3) + (v.imag() < 0 ? " - " : " + ") + imaginary;
}

std::string RootText(const char* kind, const TSystem& sys, TPoint root, bool paired)
{
    const TComplex v = ValueOf(sys, root.x, root.y);
    if (root.y != sys.OriginY && !paired)
        return std::string(kind) + " " + Complex(v);
    std::string text = std::string(kind) + " " + Fixed(v.real(), 3);
    if (paired) {
        const double natural = std::hypot(v.real(), v.imag());
        text += " ± " + Fixed(std::fabs(v.imag()), 3) + "j  ζ " + Fixed(-v.real() / natural, 3) +
                "  ωn " + Fixed(natural, 3) + " rad/s";
    } else if (v.real() != 0) {
        text += "  τ " + Fixed(1 / std::fabs(v.real()), 3) + " s";
    }
    return text;
}

}  // namespace

std::string Fixed(double value, int decimals)
{
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::string result(text, end.ptr);
    if (result.find_first_not_of("-0.") == std::string::npos && result[0] == '-')
        result.erase(0, 1);  // no "-0.000"
    return result;
}

std::string PlaneReadout(const TSystem& sys, int x, int y)
{
    const int poles = InUse(sys.NumPoles), zeros = InUse(sys.NumZeros);
    std::string text;
    if (const int pole = RootAt(sys.PolePos, poles, sys, x, y); pole >= 0) {
        text = RootText("pole", sys, sys.PolePos[pole], InPair(sys, sys.PolePos, poles, pole));
    } else if (const int zero = RootAt(sys.ZeroPos, zeros, sys, x, y); zero >= 0) {
        text = RootText("zero", sys, sys.ZeroPos[zero], InPair(sys, sys.ZeroPos, zeros, zero));
    } else {
        const int snappedY = std::abs(y - sys.OriginY) <= sys.RealAxisSnap ? sys.OriginY : y;
        text = "s = " + Complex(ValueOf(sys, x, snappedY));
    }
    return text + "    poles " + std::to_string(poles) + "/" + std::to_string(kMaxRoots) +
           "  zeros " + std::to_string(zeros) + "/" + std::to_string(kMaxRoots);
}

TMagnitudeGeometry MagnitudeGeometry(const TSystem& sys, double w)
{
    TMagnitudeGeometry geometry;
    auto distance = [&](TPoint p) {
        const TComplex v = ValueOf(sys, p.x, p.y);
        return std::hypot(v.real(), w - v.imag());
    };
    for (int i = 0; i < InUse(sys.NumZeros); ++i)
        geometry.zeroDistances *= distance(sys.ZeroPos[i]);
    for (int i = 0; i < InUse(sys.NumPoles); ++i)
        geometry.poleDistances *= distance(sys.PolePos[i]);
    geometry.magnitude = geometry.zeroDistances / geometry.poleDistances;
    return geometry;
}
