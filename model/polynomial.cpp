#include "model/polynomial.h"

#include <unsupported/Eigen/Polynomials>

#include <algorithm>
#include <charconv>
#include <cmath>

std::optional<TRefusal> ParseCoefficients(std::string_view text, TPolynomial& coefficients)
{
    coefficients.clear();
    const char* at = text.data();
    const char* end = at + text.size();
    const auto skipSpaces = [end](const char* p) {
        while (p != end && (*p == ' ' || *p == '\t'))
            ++p;
        return p;
    };
    while (true) {
        double value = 0;
        const auto [number, error] = std::from_chars(skipSpaces(at), end, value);
        const char* stop = skipSpaces(number);
        if (error != std::errc() || (stop != end && *stop != ','))
            return TRefusal{TRefusal::NotCoefficients, std::string(text)};
        coefficients.push_back(value);
        if (stop == end)
            return std::nullopt;
        at = stop + 1;
    }
}

TPolynomial ExpandRoots(const std::vector<TComplex>& roots)
{
    std::vector<TComplex> product{1.0};
    for (const TComplex& root : roots) {
        product.push_back(0.0);
        for (size_t k = product.size() - 1; k > 0; --k)
            product[k] -= root * product[k - 1];
    }
    TPolynomial real(product.size());
    std::transform(product.begin(), product.end(), real.begin(),
                   [](TComplex c) { return c.real(); });
    return real;
}

TComplex Evaluate(const TPolynomial& p, TComplex s)
{
    TComplex value = 0.0;
    for (double c : p)
        value = value * s + c;
    return value;
}

TRootsFound FindRoots(const TPolynomial& p)
{
    if (p.empty())
        return {{}, TRefusal{TRefusal::NoCoefficients, {}}};
    if (!std::all_of(p.begin(), p.end(), [](double c) { return std::isfinite(c); }))
        return {{}, TRefusal{TRefusal::NotFinite, {}}};
    if (p.front() == 0.0)
        return {{}, TRefusal{TRefusal::LeadingZero, {}}};
    const int degree = int(p.size()) - 1;
    if (degree > kMaxDegree)
        return {{}, TRefusal{TRefusal::DegreeTooHigh, std::to_string(degree)}};
    if (degree == 0)
        return {};
    Eigen::VectorXd lowestFirst(degree + 1);
    for (int k = 0; k <= degree; ++k)
        lowestFirst[k] = p[size_t(degree - k)];
    Eigen::PolynomialSolver<double, Eigen::Dynamic> solver(lowestFirst);
    std::vector<TComplex> roots(solver.roots().begin(), solver.roots().end());
    // Real input gives conjugates equal up to rounding; make each pair exact.
    for (TComplex& r : roots) {
        if (r.imag() < 0) {
            const auto partner =
                std::min_element(roots.begin(), roots.end(), [&](TComplex a, TComplex b) {
                    return std::abs(a - std::conj(r)) < std::abs(b - std::conj(r));
                });
            r = std::conj(*partner);
        }
    }
    return {roots, std::nullopt};
}
