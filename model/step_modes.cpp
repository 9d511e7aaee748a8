#include "model/step_modes.h"

#include <algorithm>
#include <cmath>

namespace {

// Nodes nearer than this fraction of their size share a group. Apart, the residues of two groups
// grow at most as its inverse, per pole; together, a group's terms stay as large as those of a
// pole repeated.
constexpr double kNear = 0.25;
// The Taylor series of exp(dt (J - c)) is summed where dt |J - c| stays below this; beyond, the
// step is halved and the result squared.
constexpr double kTaylorReach = 0.5;

double Largest(const std::vector<TComplex>& v)
{
    double largest = 0;
    for (const TComplex& x : v)
        largest = std::max(largest, std::abs(x));
    return largest;
}

// w (J - c), J bidiagonal with the nodes on its diagonal and rho above.
void TimesShifted(std::vector<TComplex>& w, const std::vector<TComplex>& nodes, TComplex c,
                  double rho = 1)
{
    for (size_t j = w.size(); j-- > 0;)
        w[j] = w[j] * (nodes[j] - c) + (j > 0 ? rho * w[j - 1] : 0.0);
}

// The divided differences of f(s) / (s - q) from those of f (w, the first row of f(J)):
// w (J - q)^-1. Those of f(s) (s - z) are TimesShifted(w, nodes, z).
void OverFactor(std::vector<TComplex>& w, const std::vector<TComplex>& nodes, TComplex q)
{
    for (size_t j = 0; j < w.size(); ++j)
        w[j] = (w[j] - (j > 0 ? w[j - 1] : 0.0)) / (nodes[j] - q);
}

// v exp(dt (J - c)) by its Taylor series, for dt |J - c| within kTaylorReach.
std::vector<TComplex> TaylorRow(const std::vector<TComplex>& v, const std::vector<TComplex>& nodes,
                                TComplex c, double rho, double dt)
{
    std::vector<TComplex> sum = v, term = v;
    for (int k = 1; k < 40; ++k) {
        TimesShifted(term, nodes, c, rho);
        for (TComplex& x : term)
            x *= dt / k;
        for (size_t j = 0; j < sum.size(); ++j)
            sum[j] += term[j];
        if (size_t(k) >= v.size() && Largest(term) <= 1e-17 * Largest(sum))
            break;
    }
    return sum;
}

double Factorial(int n)
{
    double f = 1;
    for (int k = 2; k <= n; ++k)
        f *= k;
    return f;
}

// v e in place, e an upper triangular m x m matrix row by row.
void TimesUpper(TComplex* v, const TComplex* e, size_t m)
{
    if (m == 1) {
        // The product as written, without the checks for infinities that the operator adds.
        const double re = v[0].real() * e[0].real() - v[0].imag() * e[0].imag();
        const double im = v[0].real() * e[0].imag() + v[0].imag() * e[0].real();
        v[0] = {re, im};
        return;
    }
    for (size_t j = m; j-- > 0;) {
        TComplex sum = 0;
        for (size_t i = 0; i <= j; ++i)
            sum += v[i] * e[i * m + j];
        v[j] = sum;
    }
}

// The group of each value: those nearer than kNear of their size, and chains of such.
std::vector<size_t> NearGroups(const std::vector<TComplex>& values)
{
    std::vector<size_t> groupOf(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        groupOf[i] = i;
    for (size_t i = 0; i < values.size(); ++i) {
        for (size_t j = i + 1; j < values.size(); ++j) {
            const double size = std::max(std::abs(values[i]), std::abs(values[j]));
            if (std::abs(values[i] - values[j]) >= kNear * size || groupOf[i] == groupOf[j])
                continue;
            const size_t from = groupOf[j], to = groupOf[i];
            std::replace(groupOf.begin(), groupOf.end(), from, to);
        }
    }
    return groupOf;
}

}  // namespace

TStepModes::TStepModes(const std::vector<TComplex>& poles, const std::vector<TComplex>& zeros)
{
    // The distinct nodes, 0 for the step among them, with their multiplicities.
    std::vector<TComplex> values{0.0};
    std::vector<int> counts{1};
    for (const TComplex& p : poles) {
        fastest_ = std::max(fastest_, std::abs(p));
        const auto it = std::find(values.begin(), values.end(), p);
        if (it == values.end()) {
            values.push_back(p);
            counts.push_back(1);
        } else {
            ++counts[size_t(it - values.begin())];
        }
    }
    const std::vector<size_t> groupOf = NearGroups(values);
    for (size_t g = 0; g < values.size(); ++g) {
        TGroup group{{}, 0.0, 1.0, 1.0, 0.0, 1.0, start_.size()};
        std::vector<TComplex> outside;
        for (size_t i = 0; i < values.size(); ++i) {
            std::vector<TComplex>& into = groupOf[i] == g ? group.nodes : outside;
            into.insert(into.end(), size_t(counts[i]), values[i]);
        }
        if (group.nodes.empty())
            continue;
        double imaginary = 0;
        bool mirrored = true;
        for (const TComplex& x : group.nodes) {
            group.center += x;
            imaginary += x.imag();
            mirrored = mirrored && std::find(group.nodes.begin(), group.nodes.end(),
                                             std::conj(x)) != group.nodes.end();
        }
        group.center /= double(group.nodes.size());
        // A group and its mirror image give conjugate parts: the upper one counts twice.
        if (!mirrored && imaginary < 0)
            continue;
        if (!mirrored && imaginary > 0)
            group.weight = 2;
        std::vector<TComplex> a(group.nodes.size(), 0.0);
        a[0] = 1;
        for (const TComplex& z : zeros)
            TimesShifted(a, group.nodes, z);
        for (const TComplex& q : outside)
            OverFactor(a, group.nodes, q);
        double rightmost = -HUGE_VAL;
        for (size_t j = a.size(); j-- > 0 && Largest(group.nodes) > 0;) {
            rightmost = std::max(rightmost, group.nodes[j].real());
            const int power = int(a.size() - 1 - j);
            terms_.push_back({group.weight * std::abs(a[j]) / Factorial(power), power, rightmost});
        }
        for (const TComplex& x : group.nodes)
            group.extent = std::max(group.extent, std::abs(x - group.center));
        // Ones above the diagonal of J set a time scale of 1 s, which a slow group would need
        // many halvings to step; rho = |center| gives it its own, with a scaled row.
        if (std::abs(group.center) > 0)
            group.rho = std::abs(group.center);
        for (size_t j = 0; j < a.size(); ++j)
            a[j] *= std::pow(group.rho, double(j));
        group.unscale = std::pow(group.rho, -double(a.size() - 1));
        group.extent += a.size() > 1 ? group.rho : 0;
        start_.insert(start_.end(), a.begin(), a.end());
        reads_.push_back({group.offset + a.size() - 1, group.weight * group.unscale});
        groups_.push_back(std::move(group));
    }
}

std::vector<TComplex> TStepModes::Transition(const TGroup& group, double dt) const
{
    const size_t m = group.nodes.size();
    const double reach = dt * group.extent;
    const int halvings = reach > kTaylorReach ? int(std::ceil(std::log2(reach / kTaylorReach))) : 0;
    std::vector<TComplex> e(m * m, 0.0);
    for (size_t i = 0; i < m; ++i) {
        std::vector<TComplex> row(m, 0.0);
        row[i] = 1;
        row = TaylorRow(row, group.nodes, group.center, group.rho, std::ldexp(dt, -halvings));
        std::copy(row.begin(), row.end(), e.begin() + std::ptrdiff_t(i * m));
    }
    for (int h = 0; h < halvings; ++h) {
        std::vector<TComplex> square(m * m, 0.0);
        for (size_t i = 0; i < m; ++i)
            for (size_t k = i; k < m; ++k)
                for (size_t j = k; j < m; ++j)
                    square[i * m + j] += e[i * m + k] * e[k * m + j];
        e.swap(square);
    }
    const TComplex shift = std::exp(group.center * dt);
    for (TComplex& x : e)
        x *= shift;
    return e;
}

TStepModes::TState TStepModes::Advance(const TState& state, double dt) const
{
    TState next = state;
    for (const TGroup& group : groups_) {
        const size_t m = group.nodes.size();
        const auto begin = state.begin() + std::ptrdiff_t(group.offset);
        std::vector<TComplex> v(begin, begin + std::ptrdiff_t(m));
        if (dt * group.extent <= kTaylorReach) {
            v = TaylorRow(v, group.nodes, group.center, group.rho, dt);
            const TComplex shift = std::exp(group.center * dt);
            for (TComplex& x : v)
                x *= shift;
        } else {
            TimesUpper(v.data(), Transition(group, dt).data(), m);
        }
        std::copy(v.begin(), v.end(), next.begin() + std::ptrdiff_t(group.offset));
    }
    return next;
}

double TStepModes::Value(const TState& state) const
{
    double y = 0;
    for (const TRead& read : reads_)
        y += read.factor * state[read.index].real();
    return y;
}

double TStepModes::Slope(const TState& state) const
{
    double slope = 0;
    for (const TGroup& group : groups_) {
        const size_t last = group.offset + group.nodes.size() - 1;
        TComplex d = group.nodes.back() * state[last];
        if (group.nodes.size() > 1)
            d += group.rho * state[last - 1];
        slope += group.weight * group.unscale * d.real();
    }
    return slope;
}

double TStepModes::Envelope(double t) const
{
    double bound = 0;
    for (const TTerm& term : terms_)
        bound += term.size * std::pow(t, term.power) * std::exp(term.rate * t);
    return bound;
}

double TStepModes::EnvelopeCeiling() const
{
    double ceiling = 0;
    for (const TTerm& term : terms_)
        ceiling +=
            term.size * std::pow(term.power / -term.rate, term.power) * std::exp(-term.power);
    return ceiling;
}

double TStepModes::SettledBy(double level) const
{
    double low = 0;
    for (const TTerm& term : terms_)
        low = std::max(low, term.power / -term.rate);
    if (Envelope(low) <= level)
        return low;
    double high = low + 1;
    while (Envelope(high) > level)
        high *= 2;
    while (high - low > 1e-6 * high) {
        const double mid = 0.5 * (low + high);
        (Envelope(mid) > level ? low : high) = mid;
    }
    return high;
}

TStepModes::TStepper::TStepper(const TStepModes& modes, double dt)
{
    for (const TGroup& group : modes.groups_) {
        if (group.extent == 0 && group.center == 0.0)
            continue;
        blocks_.push_back({group.offset, group.nodes.size()});
        const std::vector<TComplex> e = modes.Transition(group, dt);
        transitions_.insert(transitions_.end(), e.begin(), e.end());
    }
}

void TStepModes::TStepper::Step(TState& state) const
{
    const TComplex* e = transitions_.data();
    for (const TBlock& block : blocks_) {
        TimesUpper(state.data() + block.offset, e, block.size);
        e += block.size * block.size;
    }
}
