/*
 * Checks design requirements, tests points of the s-plane against them and supplies the geometry
 * for drawing them. MeetsRegions and the half-plane's edge share SettlingSigma, so the test and
 * the line agree. Values should pass RegionsRefusal first, since the other functions do not check
 * them.
 */
#include "model/regions.h"

#include "model/axis_ticks.h"
#include "model/export.h"

#include <cmath>

bool TDesignRegions::IsSet() const
{
    return Constrains() || grid;
}

bool TDesignRegions::Constrains() const
{
    // Presence counts, not the value: a ζ min of 0 is still a requirement.
    return zetaMin || settlingTime || omegaNMin || omegaNMax;
}

bool operator==(const TDesignRegions& a, const TDesignRegions& b)
{
    return a.zetaMin == b.zetaMin && a.settlingTime == b.settlingTime &&
           a.omegaNMin == b.omegaNMin && a.omegaNMax == b.omegaNMax && a.grid == b.grid;
}

std::optional<std::string> RegionsRefusal(const TDesignRegions& r)
{
    const auto refused = [](const char* name, double value, const char* why) {
        return std::string(name) + " " + ExactText(value) + ": " + why;
    };
    // An unset value never fails; NaN and the infinities fail before the range is looked at.
    const auto fails = [](const std::optional<double>& v, bool (*holds)(double)) {
        return v && !(std::isfinite(*v) && holds(*v));
    };
    if (fails(r.zetaMin, [](double v) { return v >= 0 && v < 1; }))
        return refused("ζ min", *r.zetaMin, "must be at least 0 and below 1");
    if (fails(r.settlingTime, [](double v) { return v > 0; }))
        return refused("Ts", *r.settlingTime, "must be above 0");
    if (fails(r.omegaNMin, [](double v) { return v >= 0; }))
        return refused("ωn min", *r.omegaNMin, "must be at least 0");
    if (fails(r.omegaNMax, [](double v) { return v > 0; }))
        return refused("ωn max", *r.omegaNMax, "must be above 0");
    // Equal bounds are allowed and leave a single circle.
    if (r.omegaNMin && r.omegaNMax && *r.omegaNMin > *r.omegaNMax)
        return "ωn min " + ExactText(*r.omegaNMin) + " is above ωn max " + ExactText(*r.omegaNMax);
    return std::nullopt;
}

bool MeetsRegions(const TDesignRegions& r, TComplex s)
{
    const double radius = std::abs(s);
    // Multiplying by the radius avoids dividing by zero at the origin, where 0 < 0 is false and
    // the point passes. For -0.5 + 1.5j and ζ min 0.5, 0.5 < 0.79 refuses it.
    if (r.zetaMin && -s.real() < *r.zetaMin * radius)
        return false;
    if (r.settlingTime && s.real() > SettlingSigma(*r.settlingTime))
        return false;
    if (r.omegaNMin && radius < *r.omegaNMin)
        return false;
    return !(r.omegaNMax && radius > *r.omegaNMax);
}

TComplex WedgeEdge(double zeta)
{
    // ζ = 0.6 gives (-0.6, 0.8); beyond 1 the root would be NaN.
    return {-zeta, std::sqrt(1 - zeta * zeta)};
}

double SettlingSigma(double settlingTime)
{
    // Four time constants, after which e^-4, about 2 %, is left: Ts = 2 puts the edge at -2.
    return -4 / settlingTime;
}

std::vector<double> GridDampings()
{
    std::vector<double> zetas;
    // Dividing a whole number each time avoids the rounding that repeated addition of 0.1 would
    // pile up.
    for (int k = 1; k <= 9; ++k)
        zetas.push_back(k / 10.0);
    return zetas;
}

std::vector<double> GridFrequencies(double reach, int count)
{
    std::vector<double> omegas;
    for (const TTick& tick : LinearTicks(0, reach, count)) {
        // A tick at 0 would be an arc without radius.
        if (tick.value > 0)
            omegas.push_back(tick.value);
    }
    return omegas;
}
