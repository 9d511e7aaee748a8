#include "model/margins.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPointsPerDecade = 100;
// Beyond this factor from every root, L follows its asymptotes and no new crossover appears.
constexpr double kBeyondRoots = 1e3;

double Log10Gain(const TExactSystem& open, double omega)
{
    double sum = std::log(std::abs(open.gain));
    const TComplex s(0, omega);
    for (const TComplex& z : open.zeros)
        sum += std::log(std::abs(s - z));
    for (const TComplex& p : open.poles)
        sum -= std::log(std::abs(s - p));
    return sum / std::log(10.0);
}

// L(jw) / |L(jw)|, as a product of unit factors so that nothing overflows.
TComplex Direction(const TExactSystem& open, double omega)
{
    TComplex u = open.gain < 0 ? -1.0 : 1.0;
    const TComplex s(0, omega);
    for (const TComplex& z : open.zeros)
        u *= (s - z) / std::abs(s - z);
    for (const TComplex& p : open.poles)
        u *= std::conj(s - p) / std::abs(s - p);
    return u;
}

// The frequencies that bracket every crossover: log-spaced over the band the roots and the
// asymptotes span, denser about each lightly damped root, and close on both sides of a root on
// the axis.
std::vector<double> Grid(const TExactSystem& open, const std::vector<double>& onAxis)
{
    double lo = std::numeric_limits<double>::infinity(), hi = 0;
    std::vector<TComplex> roots = open.poles;
    roots.insert(roots.end(), open.zeros.begin(), open.zeros.end());
    for (const TComplex& r : roots) {
        if (r != 0.0) {
            lo = std::min(lo, std::abs(r));
            hi = std::max(hi, std::abs(r));
        }
    }
    if (hi == 0)
        lo = hi = 1;
    double logLo = std::log10(lo / kBeyondRoots), logHi = std::log10(hi * kBeyondRoots);
    // Where the asymptotes |gain| w^(m-n) (high) and C w^r (low, r zeros less poles at the
    // origin) reach 1.
    const auto include = [&](double logOmega) {
        logOmega = std::clamp(logOmega, -300.0, 300.0);
        logLo = std::min(logLo, logOmega - 1);
        logHi = std::max(logHi, logOmega + 1);
    };
    const int excess = int(open.poles.size()) - int(open.zeros.size());
    if (excess != 0)
        include(std::log10(std::abs(open.gain)) / excess);
    double logC = std::log10(std::abs(open.gain));
    int atOrigin = 0;
    for (const TComplex& z : open.zeros)
        z == 0.0 ? void(++atOrigin) : void(logC += std::log10(std::abs(z)));
    for (const TComplex& p : open.poles)
        p == 0.0 ? void(--atOrigin) : void(logC -= std::log10(std::abs(p)));
    if (atOrigin != 0)
        include(-logC / atOrigin);
    std::vector<double> grid;
    const int steps = int(std::ceil((logHi - logLo) * kPointsPerDecade));
    for (int k = 0; k <= steps; ++k)
        grid.push_back(std::pow(10.0, logLo + (logHi - logLo) * k / steps));
    for (const TComplex& r : roots) {
        const double w = std::abs(r.imag()), sigma = std::abs(r.real());
        if (w == 0 || sigma >= w)
            continue;
        // Quarter octaves from a quarter of the damping up to the root's own frequency.
        for (double offset = std::max(sigma, w * 1e-12) / 4; offset < w; offset *= 1.189207115)
            grid.insert(grid.end(), {w - offset, w + offset});
    }
    for (const double w : onAxis)
        for (double offset = w / 2; offset > w * 1e-13; offset /= 2)
            grid.insert(grid.end(), {w - offset, w + offset});
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    return grid;
}

// The frequency where f changes sign between a and b, to the last bit.
template <typename F>
double Bisected(double a, double b, F f)
{
    const bool negativeAtA = f(a) < 0;
    while (true) {
        const double mid = a + (b - a) / 2;
        if (mid <= a || mid >= b)
            return mid;
        const double value = f(mid);
        if (value == 0)
            return mid;
        (value < 0) == negativeAtA ? a = mid : b = mid;
    }
}

// Each frequency of the grid where f changes sign, outside the spans that hold a root on the
// axis (L jumps there).
template <typename F>
std::vector<double> SignChanges(const std::vector<double>& grid, const std::vector<double>& onAxis,
                                F f)
{
    std::vector<double> values(grid.size());
    std::transform(grid.begin(), grid.end(), values.begin(), f);
    const auto splits = [&](size_t i, size_t j) {
        return std::any_of(onAxis.begin(), onAxis.end(),
                           [&](double w) { return grid[i] < w && w < grid[j]; });
    };
    std::vector<double> found;
    for (size_t i = 0; i + 1 < grid.size(); ++i) {
        if (values[i] == 0)
            continue;
        size_t j = i + 1;
        // A grid point on the crossover itself.
        if (values[j] == 0 && j + 1 < grid.size() && (values[j + 1] < 0) != (values[i] < 0) &&
            values[j + 1] != 0 && !splits(i, j + 1)) {
            found.push_back(grid[j]);
            continue;
        }
        if (values[j] != 0 && (values[j] < 0) != (values[i] < 0) && !splits(i, j))
            found.push_back(Bisected(grid[i], grid[j], f));
    }
    return found;
}

double Degrees(TComplex direction)
{
    return std::atan2(direction.imag(), direction.real()) * 180 / kPi;
}

// The margin smallest in size, or the answer when there is none.
void Smallest(const std::vector<TMarginCrossing>& crossings, bool undefined,
              std::optional<double>& margin, std::optional<double>& omega)
{
    if (crossings.empty()) {
        if (!undefined)
            margin = std::numeric_limits<double>::infinity();
        return;
    }
    const auto least = std::min_element(crossings.begin(), crossings.end(),
                                        [](const TMarginCrossing& a, const TMarginCrossing& b) {
                                            return std::abs(a.margin) < std::abs(b.margin);
                                        });
    margin = least->margin;
    omega = least->omega;
}

}  // namespace

TMargins MarginsOf(const TExactSystem& open)
{
    std::vector<double> onAxis;
    for (const std::vector<TComplex>* roots : {&open.poles, &open.zeros})
        for (const TComplex& r : *roots)
            if (r.real() == 0 && r.imag() > 0)
                onAxis.push_back(r.imag());
    const std::vector<double> grid = Grid(open, onAxis);
    // Within rounding of 0 is 0, so that an all-pass loop shows no crossovers of noise.
    const double rounding = 16 * std::numeric_limits<double>::epsilon() *
                            double(1 + open.poles.size() + open.zeros.size());
    const auto flush = [rounding](double v) { return std::abs(v) <= rounding ? 0.0 : v; };
    const auto logGain = [&](double w) { return flush(Log10Gain(open, w)); };
    const auto sine = [&](double w) { return flush(Direction(open, w).imag()); };

    TMargins margins;
    for (const double w : SignChanges(grid, onAxis, sine)) {
        if (Direction(open, w).real() < 0)
            margins.phaseCrossovers.push_back({w, -20 * Log10Gain(open, w)});
    }
    for (const double w : SignChanges(grid, onAxis, logGain))
        margins.gainCrossovers.push_back({w, Degrees(-Direction(open, w))});

    // A phase of exactly -180 at a frequency that is no crossover holds over a span.
    const bool phaseFlat = std::any_of(grid.begin(), grid.end(), [&](double w) {
        return sine(w) == 0 && Direction(open, w).real() < 0;
    });
    const bool gainFlat =
        std::all_of(grid.begin(), grid.end(), [&](double w) { return logGain(w) == 0; });
    Smallest(margins.phaseCrossovers, phaseFlat, margins.gainMarginDb, margins.phaseCrossover);
    Smallest(margins.gainCrossovers, gainFlat, margins.phaseMarginDeg, margins.gainCrossover);
    return margins;
}
