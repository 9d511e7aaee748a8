#include "model/time_at.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace {

using Polynomial = std::vector<double>;  // coefficients, the constant first

// prod (s - r) over the roots in use, with real coefficients.
Polynomial Expand(const TSystem& sys, const TPoint* roots, int count)
{
    std::vector<std::complex<double>> coef = {1.0};
    for (int k = 0; k < std::clamp(count, 0, kMaxRoots); ++k) {
        const std::complex<double> r(sys.SigmaMin + roots[k].x * sys.SigmaPerPixel,
                                     sys.OmegaMin + roots[k].y * sys.OmegaPerPixel);
        coef.insert(coef.begin(), 0.0);
        for (size_t i = 0; i + 1 < coef.size(); ++i)
            coef[i] -= r * coef[i + 1];
    }
    Polynomial real;
    for (const auto& c : coef)
        real.push_back(c.real());
    return real;
}

// The remainder of num / den, den monic: the strictly proper part's numerator.
Polynomial Remainder(Polynomial num, const Polynomial& den)
{
    const size_t n = den.size() - 1;
    for (size_t top = num.size(); top-- > n;) {
        const double q = num[top];
        for (size_t i = 0; i <= n; ++i)
            num[top - n + i] -= q * den[i];
    }
    num.resize(std::min(num.size(), n));
    num.resize(n, 0.0);
    return num;
}

using Matrix = std::vector<std::vector<double>>;

Matrix Multiply(const Matrix& a, const Matrix& b)
{
    const size_t n = a.size();
    Matrix c(n, std::vector<double>(n, 0.0));
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < n; ++k)
            for (size_t j = 0; j < n; ++j)
                c[i][j] += a[i][k] * b[k][j];
    return c;
}

// e^m by scaling and squaring a Taylor series.
Matrix Exponential(Matrix m)
{
    const size_t n = m.size();
    double norm = 0;
    for (const auto& row : m) {
        double sum = 0;
        for (double v : row)
            sum += std::fabs(v);
        norm = std::max(norm, sum);
    }
    const int squarings = norm > 0.5 ? int(std::ceil(std::log2(norm / 0.5))) : 0;
    for (auto& row : m)
        for (double& v : row)
            v = std::ldexp(v, -squarings);
    Matrix result(n, std::vector<double>(n, 0.0)), term = result;
    for (size_t i = 0; i < n; ++i)
        result[i][i] = term[i][i] = 1;
    for (int k = 1; k <= 24; ++k) {
        term = Multiply(term, m);
        for (auto& row : term)
            for (double& v : row)
                v /= k;
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j)
                result[i][j] += term[i][j];
    }
    for (int s = 0; s < squarings; ++s)
        result = Multiply(result, result);
    return result;
}

}  // namespace

double ResponseAt(const TSystem& sys, int16_t showStep, double t)
{
    Polynomial den = Expand(sys, sys.PolePos, sys.NumPoles);
    if (showStep)
        den.insert(den.begin(), 0.0);  // the step's 1/s
    const Polynomial num = Remainder(Expand(sys, sys.ZeroPos, sys.NumZeros), den);
    const size_t n = den.size() - 1;
    if (n == 0)
        return 0.0;
    // The companion form: x' = A x + B u, y = C x, with B the last unit vector.
    Matrix a(n, std::vector<double>(n, 0.0));
    for (size_t i = 0; i + 1 < n; ++i)
        a[i][i + 1] = t;
    for (size_t j = 0; j < n; ++j)
        a[n - 1][j] = -den[j] * t;
    const Matrix e = Exponential(a);
    double y = 0;
    for (size_t j = 0; j < n; ++j)
        y += num[j] * e[j][n - 1];
    return y;
}
