#include "model/locus.h"

#include "model/closed_loop.h"
#include "model/polynomial.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A step moves each root at most this part of its distance from the origin (or of the floor's
// share of the reach near the origin), so that points lie close on the screen at any zoom.
constexpr double kStep = 0.02;
constexpr double kFloor = 0.01;
// Roots closer than this part of their size are one: they met at a break point.
constexpr double kCoincident = 1e-6;
// Within this part of the reach a branch has reached its zero.
constexpr double kAtZero = 1e-3;
// A Newton step keeps each root well inside its own neighbourhood, so that no two swap.
constexpr double kSeparation = 0.3;
constexpr int kMaxSteps = 100000;

// p and p' at s, the products written out: std::complex's own guards against infinities,
// which the tracing never meets, would take most of its time.
void Horner(const TPolynomial& p, TComplex s, TComplex& value, TComplex& slope)
{
    const double x = s.real(), y = s.imag();
    double vr = 0, vi = 0, dr = 0, di = 0;
    for (const double c : p) {
        const double ndr = dr * x - di * y + vr, ndi = dr * y + di * x + vi;
        const double nvr = vr * x - vi * y + c, nvi = vr * y + vi * x;
        dr = ndr;
        di = ndi;
        vr = nvr;
        vi = nvi;
    }
    value = {vr, vi};
    slope = {dr, di};
}

// |a|^2 and |a| without std::abs's guards against overflow, which took most of the tracing's
// time; the roots traced are far from overflowing.
double Squared(TComplex a)
{
    return a.real() * a.real() + a.imag() * a.imag();
}

double Size(TComplex a)
{
    return std::sqrt(Squared(a));
}

// Traces den + kappa·weight·num = 0, kappa >= 0, weight the gain with the locus's sign.
class TTracer {
public:
    TTracer(const TExactSystem& open, double sign, double reach)
        : weighted(open), den(ExpandRoots(open.poles)), num(ExpandRoots(open.zeros)),
          floor(kFloor * reach)
    {
        weighted.gain = sign * open.gain;
    }

    double Weight() const { return weighted.gain; }
    double Allowed(TComplex s) const { return kStep * std::max(Size(s), floor); }
    bool Coincident(TComplex a, TComplex b) const
    {
        return Size(a - b) <= kCoincident * std::max(Size(a), floor);
    }

    // ds/dkappa at a simple root.
    TComplex Slope(double kappa, TComplex s) const
    {
        TComplex d, dd, n, dn;
        Horner(den, s, d, dd);
        Horner(num, s, n, dn);
        const TComplex derivative = dd + kappa * Weight() * dn;
        return derivative == 0.0 ? 0.0 : -Weight() * n / derivative;
    }

    bool Newton(double kappa, TComplex s, TComplex& root) const
    {
        for (int iteration = 0; iteration < 16; ++iteration) {
            TComplex d, dd, n, dn;
            Horner(den, s, d, dd);
            Horner(num, s, n, dn);
            const TComplex derivative = dd + kappa * Weight() * dn;
            if (derivative == 0.0)
                return false;
            const TComplex delta = (d + kappa * Weight() * n) / derivative;
            s -= delta;
            if (!std::isfinite(s.real()) || !std::isfinite(s.imag()))
                return false;
            const double size = std::max(Squared(s), floor * floor);
            if (Squared(delta) <= 1e-20 * size) {
                Horner(den, s, d, dd);
                Horner(num, s, n, dn);
                const TComplex last = dd + kappa * Weight() * dn;
                if (last != 0.0)
                    s -= (d + kappa * Weight() * n) / last;
                root = s;
                return true;
            }
        }
        return false;
    }

    // Each root followed from kappa0 to kappa1 by a predictor and Newton's method.
    bool NewtonStep(double kappa0, const std::vector<TComplex>& from, double kappa1,
                    std::vector<TComplex>& to) const
    {
        for (size_t i = 0; i < from.size(); ++i) {
            const TComplex predicted = from[i] + Slope(kappa0, from[i]) * (kappa1 - kappa0);
            if (!Newton(kappa1, predicted, to[i]))
                return false;
            const double moved = Squared(to[i] - from[i]);
            const double allowed = Allowed(from[i]);
            if (moved > allowed * allowed)
                return false;
            for (size_t j = 0; j < from.size(); ++j)
                if (j != i && moved > kSeparation * kSeparation * Squared(from[i] - from[j]))
                    return false;
        }
        return true;
    }

    // The roots at kappa1 solved afresh and given to the nearest branches; refused where the
    // nearest could be another (unless those roots coincide, when either is right) or a root
    // moves too far, unless forced.
    bool SolvedStep(const std::vector<TComplex>& from, double kappa1, bool forced,
                    std::vector<TComplex>& to) const
    {
        const std::vector<TComplex> roots =
            FindRoots(CharacteristicPolynomial(weighted, kappa1)).roots;
        const size_t n = from.size();
        if (roots.size() != n)
            return false;
        std::vector<bool> assigned(n, false), used(n, false);
        for (size_t round = 0; round < n; ++round) {
            size_t bestI = 0, bestJ = 0;
            double best = std::numeric_limits<double>::infinity();
            for (size_t i = 0; i < n; ++i)
                for (size_t j = 0; j < n; ++j)
                    if (!assigned[i] && !used[j] && !(std::abs(from[i] - roots[j]) >= best)) {
                        best = std::abs(from[i] - roots[j]);
                        bestI = i;
                        bestJ = j;
                    }
            assigned[bestI] = used[bestJ] = true;
            to[bestI] = roots[bestJ];
        }
        if (forced)
            return true;
        for (size_t i = 0; i < n; ++i) {
            const double moved = std::abs(to[i] - from[i]);
            if (moved > Allowed(from[i]))
                return false;
            for (size_t j = 0; j < n; ++j) {
                if (j == i || Coincident(from[i], from[j]) || Coincident(to[i], to[j]))
                    continue;
                const double swapped =
                    std::min(std::abs(from[i] - to[j]), std::abs(from[j] - to[i]));
                if (swapped < 2 * std::max(moved, std::abs(to[j] - from[j])))
                    return false;
            }
        }
        return true;
    }

    bool HasCoincident(const std::vector<TComplex>& roots) const
    {
        for (size_t i = 0; i < roots.size(); ++i)
            for (size_t j = i + 1; j < roots.size(); ++j)
                if (Coincident(roots[i], roots[j]))
                    return true;
        return false;
    }

    // Where den + kappa·weight·num has a multiple root: den·num' = den'·num there.
    std::vector<std::pair<double, TComplex>> MultipleRoots() const
    {
        TPolynomial w(std::max(den.size() + num.size(), size_t(2)) - 2, 0.0);
        const TPolynomial dden = Derivative(den), dnum = Derivative(num);
        Accumulate(w, den, dnum, 1);
        Accumulate(w, dden, num, -1);
        double largest = 0;
        for (const double c : w)
            largest = std::max(largest, std::abs(c));
        // The leading terms cancel where G has as many zeros as poles.
        const auto first = std::find_if(w.begin(), w.end(),
                                        [&](double c) { return std::abs(c) > 1e-13 * largest; });
        w.erase(w.begin(), first);
        std::vector<std::pair<double, TComplex>> found;
        if (w.size() < 2)
            return found;
        // Of degree up to twice the record's.
        for (const TComplex& s : FindRoots(w, int(w.size()) - 1).roots) {
            TComplex d, dd, n, dn;
            Horner(den, s, d, dd);
            Horner(num, s, n, dn);
            if (n == 0.0)
                continue;
            const TComplex kappa = -d / (Weight() * n);
            if (std::abs(kappa.imag()) <= 1e-6 * std::abs(kappa) && kappa.real() > 0 &&
                std::isfinite(kappa.real()) && std::abs(d) > 1e-10 * Bound(den, s))
                found.emplace_back(kappa.real(), s);
        }
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return found;
    }

private:
    // What rounding makes of p's value at s: the sum of its terms' sizes.
    static double Bound(const TPolynomial& p, TComplex s)
    {
        double bound = 0;
        for (const double c : p)
            bound = bound * std::abs(s) + std::abs(c);
        return bound;
    }
    // into += sign·a·b, aligned at the lowest power.
    static void Accumulate(TPolynomial& into, const TPolynomial& a, const TPolynomial& b,
                           double sign)
    {
        for (size_t i = 0; i < a.size(); ++i)
            for (size_t j = 0; j < b.size(); ++j) {
                const size_t power = (a.size() - 1 - i) + (b.size() - 1 - j);
                if (power < into.size())
                    into[into.size() - 1 - power] += sign * a[i] * b[j];
            }
    }

    TExactSystem weighted;
    TPolynomial den, num;
    double floor;
};

// Where each branch crosses the jw axis (the upper half-plane's crossings and those on the real
// axis), refined by bisection in K, each root found from the chord between the bracket's ends.
template <typename Shown>
std::vector<TLocusCrossing>
Crossings(const TTracer& tracer, const std::vector<std::vector<TLocusPoint>>& branches, Shown shown)
{
    std::vector<TLocusCrossing> crossings;
    for (const std::vector<TLocusPoint>& branch : branches) {
        for (size_t i = 1; i < branch.size(); ++i) {
            TLocusPoint a = branch[i - 1], b = branch[i];
            if (b.s.real() == 0 && a.s.real() != 0) {
                if (b.s.imag() >= 0)
                    crossings.push_back({b.k, std::abs(b.s.imag())});
                continue;
            }
            if (a.s.real() == 0 || b.s.real() == 0 || (a.s.real() < 0) == (b.s.real() < 0))
                continue;
            double ka = std::abs(a.k), kb = std::abs(b.k);
            const bool leftAtA = a.s.real() < 0;
            while (true) {
                const double mid = ka + (kb - ka) / 2;
                if (mid <= ka || mid >= kb)
                    break;
                TComplex s;
                if (!tracer.Newton(mid, a.s + (b.s - a.s) * ((mid - ka) / (kb - ka)), s))
                    break;
                if ((s.real() < 0) == leftAtA) {
                    ka = mid;
                    a.s = s;
                } else {
                    kb = mid;
                    b.s = s;
                }
            }
            const bool atA = std::abs(a.s.real()) <= std::abs(b.s.real());
            const TComplex s = atA ? a.s : b.s;
            if (s.imag() >= 0)
                crossings.push_back({shown(atA ? ka : kb), std::abs(s.imag())});
        }
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const TLocusCrossing& a, const TLocusCrossing& b) {
                  return std::abs(a.k) < std::abs(b.k);
              });
    return crossings;
}

}  // namespace

std::optional<TLocus> RootLocus(const TExactSystem& open, const TLocusOptions& options)
{
    const size_t n = open.poles.size(), m = open.zeros.size();
    if (m > n)
        return std::nullopt;
    const double sign = options.negative ? -1 : 1;
    const double reach = options.reach;
    const TTracer tracer(open, sign, reach);
    const double weight = tracer.Weight();

    TLocus locus;
    if (n > m) {
        TComplex sum = 0.0;
        for (const TComplex& p : open.poles)
            sum += p;
        for (const TComplex& z : open.zeros)
            sum -= z;
        const int excess = int(n - m);
        locus.centroid = sum.real() / excess;
        for (int q = 0; q < excess; ++q)
            locus.asymptoteAnglesDeg.push_back((weight > 0 ? 2 * q + 1 : 2 * q) * 180.0 / excess);
    }

    double kappaEnd = options.kMax.value_or(std::numeric_limits<double>::infinity());
    if (n == m && weight < 0)
        kappaEnd = std::min(kappaEnd, -1 / weight * (1 - 1e-6));
    const std::vector<std::pair<double, TComplex>> meetings = tracer.MultipleRoots();

    // The gain at which |K·G| is about 1 on the view's edge sets the first step.
    const TComplex probe = reach * TComplex(0.6, 0.8);
    TComplex d = 1.0, n0 = 1.0, unused;
    Horner(ExpandRoots(open.poles), probe, d, unused);
    Horner(ExpandRoots(open.zeros), probe, n0, unused);
    double scale = std::abs(d / (weight * n0));
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1;

    const auto finished = [&](const std::vector<TComplex>& roots) {
        return std::all_of(roots.begin(), roots.end(), [&](TComplex s) {
            if (std::abs(s.real()) > reach || std::abs(s.imag()) > reach)
                return true;
            return std::any_of(open.zeros.begin(), open.zeros.end(),
                               [&](TComplex z) { return Size(s - z) <= kAtZero * reach; });
        });
    };
    const auto shown = [sign](double kappa) { return kappa == 0 ? 0.0 : sign * kappa; };

    std::vector<TComplex> roots = open.poles, next(n);
    locus.branches.resize(n);
    for (size_t i = 0; i < n; ++i)
        locus.branches[i].push_back({0, roots[i]});
    double kappa = 0, step = 1e-4 * scale;
    size_t meeting = 0;
    for (int steps = 0; n > 0 && kappa < kappaEnd && steps < kMaxSteps; ++steps) {
        if (!options.kMax && kappa > 0 && finished(roots))
            break;
        while (meeting < meetings.size() && meetings[meeting].first <= kappa)
            ++meeting;
        const bool nodeAhead = meeting < meetings.size() && meetings[meeting].first < kappaEnd;
        const double target = nodeAhead ? meetings[meeting].first : kappaEnd;
        const bool landing = step >= target - kappa;
        const double kappa1 = landing ? target : kappa + step;
        // Roots that coincide, where branches meet, are parted by solving afresh; the others
        // are followed by Newton's method, far cheaper.
        double reached = kappa1;
        bool taken = tracer.HasCoincident(roots) ? tracer.SolvedStep(roots, kappa1, false, next)
                                                 : tracer.NewtonStep(kappa, roots, kappa1, next);
        // Branches that meet are joined at their meeting point once it is near.
        if (!taken && nodeAhead && !landing && target - kappa <= 4 * step &&
            tracer.SolvedStep(roots, target, false, next)) {
            taken = true;
            reached = target;
        }
        if (!taken) {
            const bool stuck = kappa1 - kappa <= 1e-14 * std::max(kappa, scale);
            if (!stuck) {
                step = (kappa1 - kappa) / 2;
                continue;
            }
            // Only a meeting the search missed stops the steps: leap past it, each branch to
            // the nearest root.
            reached = std::min(target, kappa + 1e-6 * std::max(kappa, scale));
            if (!tracer.SolvedStep(roots, reached, true, next))
                break;
            step = reached - kappa;
        }
        if (!landing && reached == kappa1) {
            double largest = 0;
            for (size_t i = 0; i < n; ++i)
                largest = std::max(largest, Size(next[i] - roots[i]) / tracer.Allowed(roots[i]));
            step *= largest > 0 ? std::min(2.0, 0.8 / largest) : 2.0;
        }
        kappa = reached;
        roots = next;
        for (size_t i = 0; i < n; ++i)
            locus.branches[i].push_back({shown(kappa), roots[i]});
    }

    for (const auto& [at, s] : meetings)
        if (at <= kappa)
            locus.breakPoints.push_back({shown(at), s});

    locus.crossings = Crossings(tracer, locus.branches, shown);
    return locus;
}
