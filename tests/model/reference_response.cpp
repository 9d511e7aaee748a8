// The response calculation exactly as it was before it was made faster, kept as the
// reference that the faster one must match bit for bit.
#include "reference_response.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "model/system.h"

namespace reference {

namespace {

// NaN becomes 0 and anything beyond the float32 range the nearest end of it.
inline float FiniteFloat(double v)
{
    if (std::isnan(v))
        return 0.0f;
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(v);
}

constexpr int kMaxCoefs = kMaxRoots + 2;  // a full polynomial plus the step factor
constexpr int kMaxOrder = kMaxCoefs - 1;  // states of the companion form
// 2^j stays a finite float32; in-pane roots never need more than 11.
constexpr int kMaxScaling = 127;

struct Complex {
    double re;
    double im;
};

Complex Mul(Complex a, Complex b)
{
    return {a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im};
}

Complex Add(Complex a, Complex b)
{
    return {a.re + b.re, a.im + b.im};
}

// No scaling against overflow: the denominator is formed once, as the results are defined.
Complex Div(Complex a, Complex b)
{
    const double scale = b.re * b.re + b.im * b.im;
    const Complex p = Mul(a, Complex{b.re, -b.im});
    return {p.re / scale, p.im / scale};
}

struct Roots {
    Complex poles[kMaxRoots];
    Complex zeros[kMaxRoots];
    int numPoles;
    int numZeros;
};

Roots RootValues(const TSystem& sys)
{
    Roots r;
    r.numPoles = sys.NumPoles;
    r.numZeros = sys.NumZeros;
    for (int k = 0; k < r.numPoles; ++k)
        r.poles[k] = {sys.PolePos[k].x * sys.SigmaPerPixel + sys.SigmaMin,
                      sys.PolePos[k].y * sys.OmegaPerPixel + sys.OmegaMin};
    for (int k = 0; k < r.numZeros; ++k)
        r.zeros[k] = {sys.ZeroPos[k].x * sys.SigmaPerPixel + sys.SigmaMin,
                      sys.ZeroPos[k].y * sys.OmegaPerPixel + sys.OmegaMin};
    return r;
}

// The 128 products of one kind, as separate real and imaginary rows.
struct Products {
    double re[kSamples];
    double im[kSamples];
};

// The products run frequency by frequency inside each root so that the 128 independent
// products proceed side by side; each is the complex product written out as Mul.
void MultiplyFactors(Products& product, const float* omega, const Complex* roots, int count)
{
    for (int i = 0; i < kSamples; ++i) {
        product.re[i] = 1.0;
        product.im[i] = 0.0;
    }
    for (int k = 0; k < count; ++k) {
        const double factorRe = 0.0 - roots[k].re;
        for (int i = 0; i < kSamples; ++i) {
            const double factorIm = omega[i] - roots[k].im;
            const double re = product.re[i] * factorRe - product.im[i] * factorIm;
            const double im = product.im[i] * factorRe + product.re[i] * factorIm;
            product.re[i] = re;
            product.im[i] = im;
        }
    }
}

void MagnitudeResponse(TSystem& sys, const Roots& roots)
{
    Products num;
    Products den;
    MultiplyFactors(num, sys.FreqVector, roots.zeros, roots.numZeros);
    MultiplyFactors(den, sys.FreqVector, roots.poles, roots.numPoles);
    double magnitude[kSamples];
    for (int i = 0; i < kSamples; ++i) {
        const Complex q = Div({num.re[i], num.im[i]}, {den.re[i], den.im[i]});
        magnitude[i] = std::sqrt(q.re * q.re + q.im * q.im);
    }
    for (int i = 0; i < kSamples; ++i)
        sys.MagVector[i] = FiniteFloat(magnitude[i]);
}

// Real parts of the monic polynomial of the roots, highest power first; returns the count.
int Expand(const Complex* roots, int count, float* coef)
{
    Complex u[kMaxRoots + 1];
    u[0] = {1.0, 0.0};
    int m = 1;
    if (count > 0)
        u[m++] = {-roots[0].re, -roots[0].im};
    for (int k = 1; k < count; ++k) {
        const Complex minus{-roots[k].re, -roots[k].im};
        u[m] = Mul(minus, u[m - 1]);
        for (int i = m - 1; i >= 1; --i)
            u[i] = Add(Mul(minus, u[i - 1]), u[i]);
        ++m;
    }
    for (int i = 0; i < m; ++i)
        coef[i] = FiniteFloat(u[i].re);
    return m;
}

// Divides out the polynomial part into QuotientCoef; the numerator becomes the remainder.
void DividePolynomialPart(TSystem& sys, float* num, int& nn, const float* den, int nd)
{
    const int quotient = nn - nd + 1;
    if (nn >= nd) {
        float rem[kMaxCoefs];
        float prod[kMaxCoefs];
        for (int i = 0; i < nd; ++i)
            rem[i] = num[i];
        for (int d = 0; d <= nn - nd; ++d) {
            sys.QuotientCoef[d] = FiniteFloat(rem[0] / den[0]);
            for (int i = 0; i < nd; ++i)
                prod[i] = den[i] * sys.QuotientCoef[d];
            for (int i = 0; i < nd - 1; ++i)
                rem[i] = rem[i + 1] - prod[i + 1];
            if (d < nn - nd)
                rem[nd - 1] = num[d + nd];
        }
        for (int i = 0; i < nd - 1; ++i)
            num[i] = rem[i];
        nn = nd - 1;
    }
    sys.NumQuotient = static_cast<int16_t>(quotient < 0 ? 0 : quotient);
}

struct HardwareFma {
    static float Apply(float a, float b, float c) { return std::fma(a, b, c); }
};

struct SoftwareFmaOp {
    static float Apply(float a, float b, float c) { return SoftwareFma(a, b, c); }
};

// Matrix sizes are template parameters so that each order gets loops of fixed length whose
// sums stay in registers. Rows are padded to whole vectors of 8: a product's column depends on
// the same column of its right factor only, so the padding columns never reach the real ones.
template <int size>
constexpr int kWidth = (size + 7) / 8 * 8;

template <int size>
using Matrix = float[size][kWidth<size>];

// Largest column sum of magnitudes, each column summed downwards in float32.
template <int size>
float Norm(const Matrix<size>& x)
{
    float best = 0.0f;
    for (int q = 0; q < size; ++q) {
        float sum = 0.0f;
        for (int r = 0; r < size; ++r)
            sum += std::fabs(x[r][q]);
        if (sum > best)
            best = sum;
    }
    return best;
}

// Every element a sum over l ascending; the row's sums proceed side by side. GCC unrolls short
// fixed loops fully before it vectorises, and then keeps the sums scalar: hence "unroll 1".
template <class Fma, int size>
void Multiply(const Matrix<size>& a, const Matrix<size>& b, Matrix<size>& c)
{
    for (int r = 0; r < size; ++r) {
        float acc[kWidth<size>] = {};
        for (int l = 0; l < size; ++l) {
#pragma GCC unroll 1
            for (int q = 0; q < kWidth<size>; ++q)
                acc[q] = Fma::Apply(a[r][l], b[l][q], acc[q]);
        }
        std::memcpy(c[r], acc, sizeof acc);
    }
}

// e^M by scaling, a Taylor series and squaring; M is scaled in place.
template <class Fma, int size>
void Exponential(Matrix<size>& m, Matrix<size>& x)
{
    const float norm = Norm<size>(m);
    const float mu = norm > 1e-20f ? norm : 1e-20f;
    const double scalingCount = std::floor(std::log(static_cast<double>(mu)) / std::log(2.0) + 2);
    int j = 0;
    if (scalingCount > 0)
        j = scalingCount < kMaxScaling ? static_cast<int>(scalingCount) : kMaxScaling;
    float scale = 1.0f;
    for (int i = 0; i < j; ++i)
        scale = scale + scale;
    for (auto& row : m)
        for (float& v : row)
            v = v / scale;

    Matrix<size> term = {};
    Matrix<size> next;
    std::memset(x, 0, sizeof(Matrix<size>));
    for (int r = 0; r < size; ++r)
        term[r][r] = 1.0f;
    // Written as "continue while above" so that a NaN norm ends the series too.
    for (int k = 1; static_cast<double>(Norm<size>(term)) > 1e-12; ++k) {
        for (int r = 0; r < size; ++r)
            for (int q = 0; q < kWidth<size>; ++q)
                x[r][q] = x[r][q] + term[r][q];
        Multiply<Fma, size>(m, term, next);
        const float divisor = static_cast<float>(k);
        for (int r = 0; r < size; ++r)
            for (int q = 0; q < kWidth<size>; ++q)
                term[r][q] = next[r][q] / divisor;
    }
    for (int i = 0; i < j; ++i) {
        Multiply<Fma, size>(x, x, next);
        std::memcpy(x, next, sizeof(Matrix<size>));
    }
}

// The strictly proper part of order n: companion form, transition matrix, 128 samples.
// den holds n + 1 coefficients, num the n + 1 of the aligned numerator (num[0] is 0).
template <class Fma, int n>
void SampleOrder(const float* den, const float* num, float* out)
{
    constexpr int size = n + 1;
    // [[A T, B T], [0, 0]] with A the companion matrix and B = (1, 0, ..., 0).
    Matrix<size> m = {};
    for (int q = 0; q < n; ++q)
        m[0][q] = -den[q + 1] * kSampleTime;
    for (int r = 1; r < n; ++r)
        m[r][r - 1] = 1.0f * kSampleTime;
    m[0][n] = 1.0f * kSampleTime;
    Matrix<size> x;
    Exponential<Fma, size>(m, x);

    // Phi is the top-left n x n block of x. Each step is one chain of n dependent sums per
    // entry; fully unrolled, the state stays in registers. states[i][k] is entry i at sample k.
    float states[n][kSamples];
    float state[n] = {1.0f};
    for (int k = 0; k < kSamples; ++k) {
        float advanced[n];
#pragma GCC unroll 16
        for (int r = 0; r < n; ++r) {
            states[r][k] = state[r];
            float acc = 0.0f;
#pragma GCC unroll 16
            for (int l = 0; l < n; ++l)
                acc = Fma::Apply(x[r][l], state[l], acc);
            advanced[r] = acc;
        }
#pragma GCC unroll 16
        for (int r = 0; r < n; ++r)
            state[r] = advanced[r];
    }
    float samples[kSamples] = {};
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < kSamples; ++k)
            samples[k] = Fma::Apply(states[i][k], num[i + 1], samples[k]);
    for (int k = 0; k < kSamples; ++k)
        out[k] = FiniteFloat(samples[k]);
}

template <class Fma, int... orders>
void SampleAnyOrder(int n, const float* den, const float* num, float* out,
                    std::integer_sequence<int, orders...>)
{
    ((n == orders + 1 ? SampleOrder<Fma, orders + 1>(den, num, out) : void()), ...);
}

template <class Fma>
void TimeResponse(TSystem& sys, int16_t showStep, const Roots& roots)
{
    float den[kMaxCoefs];
    float num[kMaxCoefs];
    int nd = Expand(roots.poles, roots.numPoles, den);
    int nn = Expand(roots.zeros, roots.numZeros, num);
    if (showStep != 0)
        den[nd++] = 0.0f;
    DividePolynomialPart(sys, num, nn, den, nd);
    if (nd == 1) {
        for (float& v : sys.OutputVector)
            v = 0.0f;
        return;
    }
    float aligned[kMaxCoefs] = {};
    for (int i = nd - nn; i < nd; ++i)
        aligned[i] = num[i - (nd - nn)];
    SampleAnyOrder<Fma>(nd - 1, den, aligned, sys.OutputVector,
                        std::make_integer_sequence<int, kMaxOrder>());
}

template <class Fma>
void Calculate(TSystem& sys, int16_t showStep)
{
    const Roots roots = RootValues(sys);
    MagnitudeResponse(sys, roots);
    TimeResponse<Fma>(sys, showStep, roots);
}

#if defined(__x86_64__) || defined(__i386__)
// Compiled for FMA whatever the build targets, everything inlined into it; called only where
// the CPU has it.
__attribute__((target("avx2,fma"), flatten)) void CalculateOnHardware(TSystem& sys,
                                                                      int16_t showStep)
{
    Calculate<HardwareFma>(sys, showStep);
}

bool CpuHasFma()
{
    __builtin_cpu_init();  // may run before the CPU model is known, from a static constructor
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
#else
void CalculateOnHardware(TSystem& sys, int16_t showStep)
{
    Calculate<HardwareFma>(sys, showStep);
}

// Elsewhere std::fma is the instruction or an exact library call.
bool CpuHasFma()
{
    return true;
}
#endif

}  // namespace

float SoftwareFma(float a, float b, float c)
{
    const double product = static_cast<double>(a) * static_cast<double>(b);  // exact: 48 bits
    const double addend = c;
    double sum = product + addend;
    const double back = sum - product;
    const double error = (product - (sum - back)) + (addend - back);
    // Round to odd: an inexact sum with an even last bit steps one unit towards the exact value,
    // so that the final rounding to float32 cannot be a second, different one.
    if (error != 0.0 && std::isfinite(sum)) {
        uint64_t bits;
        std::memcpy(&bits, &sum, sizeof bits);
        if ((bits & 1) == 0) {
            bits = std::signbit(sum) == std::signbit(error) ? bits + 1 : bits - 1;
            std::memcpy(&sum, &bits, sizeof bits);
        }
    }
    return static_cast<float>(sum);
}

bool HardwareFmaAvailable()
{
    static const bool available = CpuHasFma();
    return available;
}

void CalcResponses(TSystem& sys, int16_t ShowStep, FmaPath path)
{
    if (path == FmaPath::Hardware && HardwareFmaAvailable())
        CalculateOnHardware(sys, ShowStep);
    else
        Calculate<SoftwareFmaOp>(sys, ShowStep);
}

}  // namespace reference
