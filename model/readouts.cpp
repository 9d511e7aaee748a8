/*
 * Turns roots and pointer positions into readout text, and computes the figures quoted beside
 * them. Each PlaneReadout looks for a pole under the pointer, then for a zero, and failing both
 * gives the value a root placed there would get; the counts follow in every case. The overloads
 * differ in where the hit test and the values come from: the pixel record alone, a record standing
 * in for an exact system, or a chart's map. Root values pass through RootValueText and Fixed, so
 * they read alike in all of them.
 */
#include "model/readouts.h"

#include "model/exact_edit.h"
#include "model/exact_engine.h"

#include <charconv>
#include <cmath>

namespace {

std::string RootText(const char* kind, TComplex v, TRootShape shape)
{
    std::string text = std::string(kind) + " " + RootValueText(v, shape);
    // A lone off-axis root gets no figures, and neither does a real root at 0, whose time constant
    // 1 / |σ| would be infinite. A real root at -0.5 reads "τ 2.000 s".
    if (shape == TRootShape::Pair)
        text +=
            "  ζ " + Fixed(DampingRatio(v), 3) + "  ωn " + Fixed(NaturalFrequency(v), 3) + " rad/s";
    else if (shape == TRootShape::Real && v.real() != 0)
        text += "  τ " + Fixed(1 / std::fabs(v.real()), 3) + " s";
    return text;
}

std::string RootText(const char* kind, const TSystem& sys, TRootPixels roots, int i)
{
    return RootText(kind, ValueAt(sys, roots.at[i]), ShapeOf(sys, roots, i));
}

// The value a root placed at (x, y) would get, with its imaginary part even on the axis, as a
// lone root is written.
std::string PointerValue(const TSystem& sys, int x, int y)
{
    return "s = " + RootValueText(ValueAt(sys, TPoint{int16_t(x), int16_t(SnappedRow(sys, y))}),
                                  TRootShape::Lone);
}

std::string Counts(size_t poles, size_t zeros)
{
    return "    poles " + std::to_string(poles) + "/" + std::to_string(kMaxRoots) + "  zeros " +
           std::to_string(zeros) + "/" + std::to_string(kMaxRoots);
}

// A pair fills two neighbouring entries and is recognised from its first, so the second member is
// found by asking at i - 1. The i > 0 test keeps that unsigned index from wrapping.
TRootShape ShapeOf(const std::vector<TComplex>& roots, size_t i)
{
    if (PairAt(roots, i) || (i > 0 && PairAt(roots, i - 1)))
        return TRootShape::Pair;
    return roots[i].imag() == 0 ? TRootShape::Real : TRootShape::Lone;
}

}  // namespace

std::string Fixed(double value, int decimals)
{
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // to_chars writes no terminating zero, so the returned end bounds the text.
    std::string result(text, end.ptr);
    // The digits are tested instead of the value because rounding can make the zero: -0.0004 is
    // not 0, yet prints as "-0.000" with three decimals.
    if (result.find_first_not_of("-0.") == std::string::npos && result[0] == '-')
        result.erase(0, 1);  // no "-0.000"
    return result;
}

std::string RootValueText(TComplex s, TRootShape shape)
{
    const std::string real = Fixed(s.real(), 3);
    if (shape == TRootShape::Real)
        return real;
    // The sign stands in the operator and the imaginary part is printed as a magnitude, so either
    // member of a pair gives the same text.
    const char* sign = shape == TRootShape::Pair ? " ± " : s.imag() < 0 ? " - " : " + ";
    return real + sign + Fixed(std::fabs(s.imag()), 3) + "j";
}

// Any s off the real axis is written as a pair, without a search for its mirror image. A gain in
// this format takes at most 11 characters, as in "-1.798e+308", so the buffer suffices.
std::string LocusReadout(double k, TComplex s)
{
    char gain[32];
    const std::to_chars_result end =
        std::to_chars(gain, gain + sizeof gain, k, std::chars_format::general, 4);
    return "K " + std::string(gain, end.ptr) + "  " +
           RootText("closed-loop pole", s, s.imag() == 0 ? TRootShape::Real : TRootShape::Pair);
}

double NaturalFrequency(TComplex s)
{
    return std::hypot(s.real(), s.imag());
}

// The cosine of the angle from the negative real axis: -0.5 + 1.5j gives 0.5 / 1.581 = 0.316. It
// is 0 on the imaginary axis and negative to the right of it. s must not be 0, where the quotient
// is NaN.
double DampingRatio(TComplex s)
{
    return -s.real() / NaturalFrequency(s);
}

std::string PlaneReadout(const TSystem& sys, int x, int y)
{
    const TRootPixels poles = RootPixels(sys, true), zeros = RootPixels(sys, false);
    std::string text;
    if (const int pole = RootHit(sys, poles, x, y); pole >= 0)
        text = RootText("pole", sys, poles, pole);
    else if (const int zero = RootHit(sys, zeros, x, y); zero >= 0)
        text = RootText("zero", sys, zeros, zero);
    else
        text = PointerValue(sys, x, y);
    return text + Counts(size_t(poles.count), size_t(zeros.count));
}

// The record finds the root and sys supplies its value, so an index must mean the same root in
// both. An index past the end of sys's list counts as no hit.
std::string PlaneReadout(const TSystem& record, const TExactSystem& sys, int x, int y)
{
    const TRootPixels poles = RootPixels(record, true), zeros = RootPixels(record, false);
    std::string text;
    if (const int pole = RootHit(record, poles, x, y); pole >= 0 && size_t(pole) < sys.poles.size())
        text = RootText("pole", sys.poles[size_t(pole)], ShapeOf(sys.poles, size_t(pole)));
    else if (const int zero = RootHit(record, zeros, x, y);
             zero >= 0 && size_t(zero) < sys.zeros.size())
        text = RootText("zero", sys.zeros[size_t(zero)], ShapeOf(sys.zeros, size_t(zero)));
    else
        text = PointerValue(record, x, y);
    return text + Counts(sys.poles.size(), sys.zeros.size());
}

std::string PlaneReadout(const TExactSystem& sys, const TPlaneMap& map, TScreenPoint at,
                         double tolerance)
{
    // The first root in list order within reach wins, not the nearest. The reach is kHitTolerance
    // in pixels; the parameter tolerance only goes into the placed value.
    auto hit = [&](const std::vector<TComplex>& roots) {
        for (size_t i = 0; i < roots.size(); ++i) {
            if (WithinPixels(at, map.ToScreen(roots[i]), kHitTolerance))
                return int(i);
        }
        return -1;
    };
    std::string text;
    if (const int pole = hit(sys.poles); pole >= 0)
        text = RootText("pole", sys.poles[size_t(pole)], ShapeOf(sys.poles, size_t(pole)));
    else if (const int zero = hit(sys.zeros); zero >= 0)
        text = RootText("zero", sys.zeros[size_t(zero)], ShapeOf(sys.zeros, size_t(zero)));
    else
        text = "s = " + RootValueText(PlacedValue(map, at, tolerance), TRootShape::Lone);
    return text + Counts(sys.poles.size(), sys.zeros.size());
}

TMagnitudeGeometry MagnitudeGeometry(const std::vector<TComplex>& zeros,
                                     const std::vector<TComplex>& poles, double w)
{
    TMagnitudeGeometry geometry;
    // The distance from jw to v: for v = -0.5 + 1.5j at w = 1.5 it is 0.5. With no roots of a kind
    // the product keeps its initial 1.
    auto distance = [w](TComplex v) { return std::hypot(v.real(), w - v.imag()); };
    for (const TComplex& z : zeros)
        geometry.zeroDistances *= distance(z);
    for (const TComplex& p : poles)
        geometry.poleDistances *= distance(p);
    // Computed from the roots again, not as the quotient of the two products above.
    geometry.magnitude = std::sqrt(SquaredMagnitude(zeros, poles, w));
    return geometry;
}

TMagnitudeGeometry MagnitudeGeometry(const TSystem& sys, double w)
{
    return MagnitudeGeometry(ZeroValues(sys), PoleValues(sys), w);
}

// A magnitude of 10 gives 20 dB; 0 gives minus infinity.
double Decibels(double magnitude)
{
    return 20 * std::log10(magnitude);
}
