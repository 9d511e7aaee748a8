#include "model/response.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

// The AVX kernels on x86; the scalar ones on std::fma elsewhere, and in the build that keeps
// them compiling there (ZENTRIX_PORTABLE_KERNELS).
#if (defined(__x86_64__) || defined(__i386__)) && !defined(ZENTRIX_PORTABLE_KERNELS)
#define ZENTRIX_AVX_KERNELS
#include <immintrin.h>
#endif

#include "model/finite.h"
#include "model/geometry.h"
#include "model/system.h"

namespace {

constexpr int kMaxCoefs = kMaxRoots + 2;  // a full polynomial plus the step factor
constexpr int kMaxOrder = kMaxCoefs - 1;  // states of the companion form
// 2^j stays a finite float32; in-pane roots never need more than 11.
constexpr int kMaxScaling = 127;
static_assert(kMaxScaling < std::numeric_limits<float>::max_exponent);
// The polynomial part of a full numerator over a constant denominator.
static_assert(kMaxRoots + 1 <= kMaxQuotient);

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

struct Roots {
    Complex poles[kMaxRoots];
    Complex zeros[kMaxRoots];
    int numPoles;
    int numZeros;
};

// Every writer of a record keeps its counts within its arrays; the polynomials and the orders
// of the time response have a body for those counts alone.
[[maybe_unused]] bool CountsFit(const TSystem& sys)
{
    return sys.NumPoles >= 0 && sys.NumPoles <= kMaxRoots && sys.NumZeros >= 0 &&
           sys.NumZeros <= kMaxRoots;
}

Roots RootValues(const TSystem& sys)
{
    assert(CountsFit(sys));
    Roots r;
    r.numPoles = sys.NumPoles;
    r.numZeros = sys.NumZeros;
    auto value = [&](TPoint pixel) {
        const TComplex s = ResponseValueAt(sys, pixel);
        return Complex{s.real(), s.imag()};
    };
    for (int k = 0; k < r.numPoles; ++k)
        r.poles[k] = value(sys.PolePos[k]);
    for (int k = 0; k < r.numZeros; ++k)
        r.zeros[k] = value(sys.ZeroPos[k]);
    return r;
}

// Four frequencies side by side, each lane the scalar arithmetic in double.
typedef double Quad __attribute__((vector_size(32)));
typedef float FloatQuad __attribute__((vector_size(16)));
constexpr int kLanes = 4;
static_assert(sizeof(Quad) == kLanes * sizeof(double));
static_assert(sizeof(FloatQuad) == kLanes * sizeof(float));
// The magnitude is written a whole block of lanes at a time.
static_assert(kSamples % kLanes == 0);

// The complex products of one kind for four frequencies.
struct Products {
    Quad re;
    Quad im;
};

// The magnitude in small slices, one before each step of the recurrence, so that its work sits
// in the out-of-order window beside the step and fills the units the step's chain leaves idle.
// Four steps make a block of four frequencies: zeros 0-3, zeros 4-7, poles 0-3, then poles 4-7
// and the quotient.
template <class Kernels>
class MagnitudeSlices {
    static_assert(kLanes == 4, "the four cases below are the four steps of a block");

public:
    MagnitudeSlices(TSystem& sys, const Roots& roots) : sys_(sys), roots_(roots) {}

    void operator()(int k)
    {
        const int first = k / kLanes * kLanes;
        switch (k % kLanes) {
        case 0:
            omega_ = __builtin_convertvector(Load(sys_.FreqVector + first), Quad);
            num_ = {Quad{} + 1.0, Quad{}};
            MultiplyBy(num_, roots_.zeros, 0, std::min(roots_.numZeros, kLanes));
            break;
        case 1: MultiplyBy(num_, roots_.zeros, kLanes, roots_.numZeros); break;
        case 2:
            den_ = {Quad{} + 1.0, Quad{}};
            MultiplyBy(den_, roots_.poles, 0, std::min(roots_.numPoles, kLanes));
            break;
        default:
            MultiplyBy(den_, roots_.poles, kLanes, roots_.numPoles);
            Quad magnitude;
            Magnitude(magnitude);
            Kernels::Finite(magnitude, sys_.MagVector + first);
        }
    }

private:
    static FloatQuad Load(const float* values)
    {
        FloatQuad v;
        std::memcpy(&v, values, sizeof v);
        return v;
    }

    // Each lane the complex product written out as Mul.
    void MultiplyBy(Products& product, const Complex* roots, int from, int to) const
    {
        for (int k = from; k < to; ++k) {
            const double factorRe = 0.0 - roots[k].re;
            const Quad factorIm = omega_ - roots[k].im;
            const Quad re = product.re * factorRe - product.im * factorIm;
            const Quad im = product.im * factorRe + product.re * factorIm;
            product = {re, im};
        }
    }

    // |num / den|: the complex quotient, its denominator formed once without scaling against
    // overflow, as the results are defined; then the square root of the sum of squares.
    void Magnitude(Quad& magnitude) const
    {
        const Quad scale = den_.re * den_.re + den_.im * den_.im;
        const Quad conjugate = -den_.im;
        const Quad re = num_.re * den_.re - num_.im * conjugate;
        const Quad im = num_.im * den_.re + num_.re * conjugate;
        const Quad qre = re / scale;
        const Quad qim = im / scale;
        magnitude = qre * qre + qim * qim;
        Kernels::Sqrt(magnitude);
    }

    TSystem& sys_;
    const Roots& roots_;
    Quad omega_ = {};
    Products num_ = {};
    Products den_ = {};
};

// Real parts of the monic polynomial of the roots, highest power first; returns the count.
// One body for each count, so that the loops unroll and the coefficients stay in registers;
// unrolled, no loop vectoriser fuses its complex products (see CMakeLists.txt).
template <int count>
int ExpandOf(const Complex* roots, float* coef)
{
    Complex u[count + 1];
    u[0] = {1.0, 0.0};
    if constexpr (count > 0)
        u[1] = {-roots[0].re, -roots[0].im};
#pragma GCC unroll 8
    for (int k = 1; k < count; ++k) {
        const Complex minus{-roots[k].re, -roots[k].im};
        u[k + 1] = Mul(minus, u[k]);
#pragma GCC unroll 8
        for (int i = k; i >= 1; --i)
            u[i] = Add(Mul(minus, u[i - 1]), u[i]);
    }
    for (int i = 0; i <= count; ++i)
        coef[i] = FiniteFloat(u[i].re);
    return count + 1;
}

template <int... counts>
int ExpandAnyCount(const Complex* roots, int count, float* coef,
                   std::integer_sequence<int, counts...>)
{
    int m = 0;
    ((count == counts ? m = ExpandOf<counts>(roots, coef) : 0), ...);
    return m;
}

int Expand(const Complex* roots, int count, float* coef)
{
    return ExpandAnyCount(roots, count, coef, std::make_integer_sequence<int, kMaxRoots + 1>());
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

// Matrix sizes are template parameters so that each order gets loops of fixed length whose
// sums stay in registers. Rows are padded to whole vectors of 8: a product's column depends on
// the same column of its right factor only, so the padding columns never reach the real ones.
template <int size>
constexpr int kWidth = (size + 7) / 8 * 8;

template <int size>
using Matrix = float[size][kWidth<size>];

// The largest of the first size sums; a sum that is NaN never becomes the largest.
template <int size>
float Largest(const float* sums)
{
    float best = 0.0f;
    for (int q = 0; q < size; ++q)
        best = sums[q] > best ? sums[q] : best;
    return best;
}

// Largest column sum of magnitudes, each column summed downwards in float32. The columns are
// summed side by side; a sum that is NaN never becomes the largest.
template <int size>
float Norm(const Matrix<size>& x)
{
    float sums[kWidth<size>] = {};
    for (int r = 0; r < size; ++r) {
#pragma GCC unroll 1
        for (int q = 0; q < kWidth<size>; ++q)
            sums[q] = sums[q] + std::fabs(x[r][q]);
    }
    return Largest<size>(sums);
}

// A term of the series divided by k. For a power of two 1/k is exact, and the product is the one
// rounding of the same value as the quotient.
template <int size>
void DivideTerm(Matrix<size>& term, int k)
{
    const float divisor = static_cast<float>(k);
    if ((k & (k - 1)) == 0) {
        const float reciprocal = 1.0f / divisor;
        for (auto& row : term)
            for (float& v : row)
                v = v * reciprocal;
    } else {
        for (auto& row : term)
            for (float& v : row)
                v = v / divisor;
    }
}

struct FusedMultiplyAdd {
    static float Apply(float a, float b, float c) { return std::fma(a, b, c); }
};

struct SoftwareMultiplyAdd {
    static float Apply(float a, float b, float c) { return SoftwareFma(a, b, c); }
};

// One sample: the state weighed by num[1..n], summed over the entries ascending.
template <class MultiplyAdd, int n>
float Weigh(const float* state, const float* num)
{
    float sample = 0.0f;
    for (int i = 0; i < n; ++i)
        sample = MultiplyAdd::Apply(state[i], num[i + 1], sample);
    return sample;
}

// The matrix product and the sampling one multiply-add at a time.
template <class MultiplyAdd>
struct ScalarKernels {
    static void Finite(const Quad& values, float* out)
    {
        for (int i = 0; i < kLanes; ++i)
            out[i] = FiniteFloat(values[i]);
    }

    static void Sqrt(Quad& values)
    {
        for (int i = 0; i < kLanes; ++i)
            values[i] = std::sqrt(values[i]);
    }

    // Every element a sum over l ascending; the padding columns are left as they are.
    template <int size>
    static void Multiply(const Matrix<size>& a, const Matrix<size>& b, Matrix<size>& c)
    {
        for (int r = 0; r < size; ++r) {
            float acc[size] = {};
            for (int l = 0; l < size; ++l)
                for (int q = 0; q < size; ++q)
                    acc[q] = MultiplyAdd::Apply(a[r][l], b[l][q], acc[q]);
            for (int q = 0; q < size; ++q)
                c[r][q] = acc[q];
        }
    }

    // One step of the series: x plus the term, the next term m times the term divided by k,
    // and its norm. m is the companion form of Exponential.
    template <int size>
    static float SeriesStep(const Matrix<size>& m, const Matrix<size>& term, Matrix<size>& next,
                            Matrix<size>& x, int k)
    {
        for (int r = 0; r < size; ++r)
            for (int q = 0; q < kWidth<size>; ++q)
                x[r][q] = x[r][q] + term[r][q];
        float first[size] = {};
        for (int l = 0; l < size; ++l)
            for (int q = 0; q < size; ++q)
                first[q] = MultiplyAdd::Apply(m[0][l], term[l][q], first[q]);
        for (int q = 0; q < size; ++q)
            next[0][q] = first[q];
        for (int r = 1; r < size - 1; ++r)
            for (int q = 0; q < size; ++q)
                next[r][q] = MultiplyAdd::Apply(m[1][0], term[r - 1][q], 0.0f);
        for (int q = 0; q < size; ++q)
            next[size - 1][q] = 0.0f;
        DivideTerm<size>(next, k);
        return Norm<size>(next);
    }

    // The state advances by the top-left n x n block of x, each entry a sum over l ascending.
    template <int n, class Beside>
    static void Sample(const Matrix<n + 1>& x, const float* num, float* samples, Beside& beside)
    {
        float state[n] = {1.0f};
        for (int k = 0;; ++k) {
            beside(k);
            samples[k] = Weigh<MultiplyAdd, n>(state, num);
            if (k == kSamples - 1)
                return;
            float advanced[n];
            for (int r = 0; r < n; ++r) {
                float acc = 0.0f;
                for (int l = 0; l < n; ++l)
                    acc = MultiplyAdd::Apply(x[r][l], state[l], acc);
                advanced[r] = acc;
            }
            for (int r = 0; r < n; ++r)
                state[r] = advanced[r];
        }
    }
};

using SoftwareKernels = ScalarKernels<SoftwareMultiplyAdd>;

#ifdef ZENTRIX_AVX_KERNELS
// The same sums in the lanes of AVX vectors, each still over its index ascending; compiled for
// FMA whatever the build targets and called only where the CPU has it.
struct HardwareKernels {
    // FiniteFloat four at a time. Maximum and minimum pass a NaN in their second operand on,
    // to the mask that makes it 0.
    __attribute__((target("avx2,fma"))) static void Finite(const Quad& values, float* out)
    {
        const __m256d clamped =
            _mm256_min_pd(_mm256_set1_pd(FLT_MAX), _mm256_max_pd(_mm256_set1_pd(-FLT_MAX), values));
        const __m128 rounded = _mm256_cvtpd_ps(clamped);
        _mm_storeu_ps(out, _mm_and_ps(rounded, _mm_cmp_ps(rounded, rounded, _CMP_ORD_Q)));
    }

    __attribute__((target("avx2,fma"))) static void Sqrt(Quad& values)
    {
        values = _mm256_sqrt_pd(values);
    }

    // One step of the series in one pass over the rows: x plus the term, the next term m times
    // the term divided by k, and its norm. m is the companion form of Exponential; the padding
    // columns of the next term are computed as the real ones.
    template <int size>
    __attribute__((target("avx2,fma"))) static float
    SeriesStep(const Matrix<size>& m, const Matrix<size>& term, Matrix<size>& next, Matrix<size>& x,
               int k)
    {
        constexpr int vectors = kWidth<size> / 8;
        const bool exact = (k & (k - 1)) == 0;
        const __m256 divisor = _mm256_set1_ps(static_cast<float>(k));
        const __m256 reciprocal = _mm256_set1_ps(1.0f / static_cast<float>(k));
        const __m256 zero = _mm256_setzero_ps();
        const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
        __m256 sums[vectors];
        __m256 first[vectors];
#pragma GCC unroll 2
        for (int v = 0; v < vectors; ++v)
            first[v] = zero;
#pragma GCC unroll 10
        for (int l = 0; l < size; ++l) {
            const __m256 factor = _mm256_broadcast_ss(&m[0][l]);
#pragma GCC unroll 2
            for (int v = 0; v < vectors; ++v)
                first[v] = _mm256_fmadd_ps(factor, _mm256_loadu_ps(&term[l][8 * v]), first[v]);
        }
#pragma GCC unroll 2
        for (int v = 0; v < vectors; ++v) {
            const __m256 divided =
                exact ? _mm256_mul_ps(first[v], reciprocal) : _mm256_div_ps(first[v], divisor);
            _mm256_storeu_ps(&next[0][8 * v], divided);
            sums[v] = _mm256_add_ps(zero, _mm256_and_ps(divided, magnitude));
        }
        const __m256 below = _mm256_set1_ps(m[1][0]);
#pragma GCC unroll 10
        for (int r = 1; r < size - 1; ++r)
#pragma GCC unroll 2
            for (int v = 0; v < vectors; ++v) {
                const __m256 product =
                    _mm256_fmadd_ps(below, _mm256_loadu_ps(&term[r - 1][8 * v]), zero);
                const __m256 divided =
                    exact ? _mm256_mul_ps(product, reciprocal) : _mm256_div_ps(product, divisor);
                _mm256_storeu_ps(&next[r][8 * v], divided);
                sums[v] = _mm256_add_ps(sums[v], _mm256_and_ps(divided, magnitude));
            }
#pragma GCC unroll 2
        for (int v = 0; v < vectors; ++v)
            _mm256_storeu_ps(&next[size - 1][8 * v], zero);
#pragma GCC unroll 10
        for (int r = 0; r < size; ++r)
#pragma GCC unroll 2
            for (int v = 0; v < vectors; ++v)
                _mm256_storeu_ps(&x[r][8 * v], _mm256_add_ps(_mm256_loadu_ps(&x[r][8 * v]),
                                                             _mm256_loadu_ps(&term[r][8 * v])));
        // The zero last row leaves the sums as they are.
        alignas(32) float columns[8 * vectors];
#pragma GCC unroll 2
        for (int v = 0; v < vectors; ++v)
            _mm256_store_ps(&columns[8 * v], sums[v]);
        return Largest<size>(columns);
    }

    // Rows in blocks whose sums all stay in registers.
    template <int size>
    __attribute__((target("avx2,fma"))) static void Multiply(const Matrix<size>& a,
                                                             const Matrix<size>& b, Matrix<size>& c)
    {
        if constexpr (kWidth<size> == 8)
            MultiplyNarrow<size>(a, b, c);
        else
            MultiplyWide<size>(a, b, c);
    }

    // Rows of one vector, 8 at a time.
    template <int size>
    __attribute__((target("avx2,fma"))) static void
    MultiplyNarrow(const Matrix<size>& a, const Matrix<size>& b, Matrix<size>& c)
    {
        __m256 acc[size];
#pragma GCC unroll 8
        for (int i = 0; i < size; ++i)
            acc[i] = _mm256_setzero_ps();
        for (int l = 0; l < size; ++l) {
            const __m256 row = _mm256_loadu_ps(b[l]);
#pragma GCC unroll 8
            for (int i = 0; i < size; ++i)
                acc[i] = _mm256_fmadd_ps(_mm256_broadcast_ss(&a[i][l]), row, acc[i]);
        }
#pragma GCC unroll 8
        for (int i = 0; i < size; ++i)
            _mm256_storeu_ps(c[i], acc[i]);
    }

    // Rows of 9 or 10 entries: columns 0 to 7 in one vector each, and columns 8 to 11 of two
    // rows together in another, so that three multiply-adds do the work of four. Blocks of
    // three pairs of rows; columns 12 to 15 are left as they are.
    template <int size, int first = 0>
    __attribute__((target("avx2,fma"))) static void
    MultiplyWide(const Matrix<size>& a, const Matrix<size>& b, Matrix<size>& c)
    {
        static_assert(size > 8 && size <= 12, "columns 8 to 11 hold the rest of each row");
        constexpr int rows = std::min(6, size - first);
        constexpr int pairs = (rows + 1) / 2;
        __m256 head[rows];
        __m256 tail[pairs];
#pragma GCC unroll 6
        for (int i = 0; i < rows; ++i)
            head[i] = _mm256_setzero_ps();
#pragma GCC unroll 3
        for (int p = 0; p < pairs; ++p)
            tail[p] = _mm256_setzero_ps();
        for (int l = 0; l < size; ++l) {
            const __m256 row = _mm256_loadu_ps(b[l]);
            const __m256 rowTail = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(&b[l][8]));
#pragma GCC unroll 3
            for (int p = 0; p < pairs; ++p) {
                const __m256 upper = _mm256_broadcast_ss(&a[first + 2 * p][l]);
                head[2 * p] = _mm256_fmadd_ps(upper, row, head[2 * p]);
                if (2 * p + 1 < rows) {
                    const __m256 lower = _mm256_broadcast_ss(&a[first + 2 * p + 1][l]);
                    head[2 * p + 1] = _mm256_fmadd_ps(lower, row, head[2 * p + 1]);
                    const __m256 both =
                        _mm256_insertf128_ps(upper, _mm256_castps256_ps128(lower), 1);
                    tail[p] = _mm256_fmadd_ps(both, rowTail, tail[p]);
                } else {
                    tail[p] = _mm256_fmadd_ps(upper, rowTail, tail[p]);
                }
            }
        }
#pragma GCC unroll 6
        for (int i = 0; i < rows; ++i)
            _mm256_storeu_ps(c[first + i], head[i]);
#pragma GCC unroll 3
        for (int p = 0; p < pairs; ++p) {
            _mm_storeu_ps(&c[first + 2 * p][8], _mm256_castps256_ps128(tail[p]));
            if (2 * p + 1 < rows)
                _mm_storeu_ps(&c[first + 2 * p + 1][8], _mm256_extractf128_ps(tail[p], 1));
        }
        if constexpr (first + rows < size)
            MultiplyWide<size, first + rows>(a, b, c);
    }

    // The state lives in the lanes; one step adds column l times entry l for l ascending, so
    // that each entry's chain is the scalar one. Below order 8 the scalar chains are as short
    // and need no broadcasts.
    template <int n, class Beside>
    __attribute__((target("avx2,fma"))) static void Sample(const Matrix<n + 1>& x, const float* num,
                                                           float* samples, Beside& beside)
    {
        if constexpr (n < 8) {
            ScalarKernels<FusedMultiplyAdd>::Sample<n>(x, num, samples, beside);
        } else {
            static_assert(n <= 9, "entries 0 to 7 in one vector, entry 8 in the lane 0 of another");
            constexpr int vectors = (n + 7) / 8;
            alignas(32) float columns[n][8 * vectors] = {};
            for (int r = 0; r < n; ++r)
                for (int l = 0; l < n; ++l)
                    columns[l][r] = x[r][l];
            // The states of all samples, kept for the sums after the steps: entries 0 to 7 of
            // sample k in states[k], entry 8 in ninth[k].
            alignas(32) float states[kSamples][8];
            alignas(32) float ninth[kSamples];
            alignas(32) const float first[8 * vectors] = {1.0f};
            __m256 lanes[vectors];
#pragma GCC unroll 2
            for (int v = 0; v < vectors; ++v)
                lanes[v] = _mm256_load_ps(&first[8 * v]);
            for (int k = 0;; ++k) {
                beside(k);
                _mm256_store_ps(states[k], lanes[0]);
                if constexpr (vectors == 2)
                    _mm_store_ss(&ninth[k], _mm256_castps256_ps128(lanes[1]));
                if (k == kSamples - 1)
                    break;
                __m256 next[vectors];
#pragma GCC unroll 2
                for (int v = 0; v < vectors; ++v)
                    next[v] = _mm256_setzero_ps();
                // Entries 1 to 7 come from the halves copied across, by in-lane selections
                // that need no index registers.
                const __m256 low = _mm256_permute2f128_ps(lanes[0], lanes[0], 0x00);
                const __m256 high = _mm256_permute2f128_ps(lanes[0], lanes[0], 0x11);
#pragma GCC unroll 16
                for (int l = 0; l < n; ++l) {
                    __m256 entry;
                    // Entry 0 starts the step: its broadcast is the short one.
                    if (l == 0)
                        entry = _mm256_broadcastss_ps(_mm256_castps256_ps128(lanes[0]));
                    else if (l == 8)
                        entry = _mm256_broadcastss_ps(_mm256_castps256_ps128(lanes[1]));
                    else
                        entry = Select(l < 4 ? low : high, l % 4);
#pragma GCC unroll 2
                    for (int v = 0; v < vectors; ++v)
                        next[v] =
                            _mm256_fmadd_ps(_mm256_load_ps(&columns[l][8 * v]), entry, next[v]);
                }
#pragma GCC unroll 2
                for (int v = 0; v < vectors; ++v)
                    lanes[v] = next[v];
            }
            // Eight samples side by side, each summed over its entries ascending.
            static_assert(kSamples % 8 == 0);
            for (int k = 0; k < kSamples; k += 8) {
                __m256 entries[8];
#pragma GCC unroll 8
                for (int j = 0; j < 8; ++j)
                    entries[j] = _mm256_load_ps(states[k + j]);
                Transpose(entries);
                __m256 sum = _mm256_setzero_ps();
#pragma GCC unroll 8
                for (int i = 0; i < 8; ++i)
                    sum = _mm256_fmadd_ps(entries[i], _mm256_set1_ps(num[i + 1]), sum);
                if constexpr (n == 9)
                    sum = _mm256_fmadd_ps(_mm256_load_ps(&ninth[k]), _mm256_set1_ps(num[9]), sum);
                _mm256_storeu_ps(samples + k, sum);
            }
        }
    }

    // Element i of each half in all four places of that half.
    __attribute__((target("avx2,fma"))) static __m256 Select(__m256 halves, int i)
    {
        switch (i) {
        case 0: return _mm256_permute_ps(halves, 0x00);
        case 1: return _mm256_permute_ps(halves, 0x55);
        case 2: return _mm256_permute_ps(halves, 0xaa);
        default: return _mm256_permute_ps(halves, 0xff);
        }
    }

    // Rows to columns: lane j of rows[i] becomes lane i of rows[j].
    __attribute__((target("avx2,fma"))) static void Transpose(__m256 (&rows)[8])
    {
        __m256 pairs[8];
        for (int i = 0; i < 8; i += 2) {
            pairs[i] = _mm256_unpacklo_ps(rows[i], rows[i + 1]);
            pairs[i + 1] = _mm256_unpackhi_ps(rows[i], rows[i + 1]);
        }
        __m256 quads[8];
        for (int i = 0; i < 8; i += 4) {
            quads[i] = _mm256_shuffle_ps(pairs[i], pairs[i + 2], _MM_SHUFFLE(1, 0, 1, 0));
            quads[i + 1] = _mm256_shuffle_ps(pairs[i], pairs[i + 2], _MM_SHUFFLE(3, 2, 3, 2));
            quads[i + 2] = _mm256_shuffle_ps(pairs[i + 1], pairs[i + 3], _MM_SHUFFLE(1, 0, 1, 0));
            quads[i + 3] = _mm256_shuffle_ps(pairs[i + 1], pairs[i + 3], _MM_SHUFFLE(3, 2, 3, 2));
        }
        for (int i = 0; i < 4; ++i) {
            rows[i] = _mm256_permute2f128_ps(quads[i], quads[i + 4], 0x20);
            rows[i + 4] = _mm256_permute2f128_ps(quads[i], quads[i + 4], 0x31);
        }
    }
};
#else
using HardwareKernels = ScalarKernels<FusedMultiplyAdd>;
#endif

// e^M by scaling, a Taylor series and squaring; M is scaled in place. The result is left in x
// or in work, whichever the squarings end on.
//
// M is the companion form: a full row 0, one value on the subdiagonal and a zero last row. The
// terms of the series stay finite, the scaled norm being below 1/2, so a zero of M times an
// entry adds nothing but perhaps the sign of a zero sum: each row of a term below the first is
// its one product. The sign of a zero entry never reaches the result: the sum starts at +0 and
// so is never -0, and the norm sees magnitudes.
template <class Kernels, int size>
const Matrix<size>& Exponential(Matrix<size>& m, Matrix<size>& x, Matrix<size>& work)
{
    const float norm = Norm<size>(m);
    const float mu = norm > 1e-20f ? norm : 1e-20f;
    const double scalingCount = std::floor(std::log(static_cast<double>(mu)) / std::log(2.0) + 2);
    int j = 0;
    if (scalingCount > 0)
        j = scalingCount < kMaxScaling ? static_cast<int>(scalingCount) : kMaxScaling;
    // Multiplying by 2^-j rounds exactly as dividing by 2^j: both are the one rounding of the
    // same value.
    const float scale = std::ldexp(1.0f, -j);
    for (auto& row : m)
        for (float& v : row)
            v = v * scale;

    alignas(32) Matrix<size> terms[2] = {};
    Matrix<size>* term = &terms[0];
    Matrix<size>* next = &terms[1];
    std::memset(x, 0, sizeof(Matrix<size>));
    for (int r = 0; r < size; ++r)
        (*term)[r][r] = 1.0f;
    float termNorm = Norm<size>(*term);
    // Written as "continue while above" so that a NaN norm ends the series too.
    for (int k = 1; static_cast<double>(termNorm) > 1e-12; ++k) {
        termNorm = Kernels::template SeriesStep<size>(m, *term, *next, x, k);
        std::swap(term, next);
    }
    Matrix<size>* power = &x;
    Matrix<size>* spare = &work;
    for (int i = 0; i < j; ++i) {
        Kernels::template Multiply<size>(*power, *power, *spare);
        std::swap(power, spare);
    }
    return *power;
}

// The strictly proper part of order n: companion form, transition matrix, 128 samples.
// den holds n + 1 coefficients, num the n + 1 of the aligned numerator (num[0] is 0).
template <class Kernels, int n, class Beside>
void SampleOrder(const float* den, const float* num, float* out, Beside& beside)
{
    constexpr int size = n + 1;
    // [[A T, B T], [0, 0]] with A the companion matrix and B = (1, 0, ..., 0).
    alignas(32) Matrix<size> m = {};
    for (int q = 0; q < n; ++q)
        m[0][q] = -den[q + 1] * kSampleTime;
    for (int r = 1; r < n; ++r)
        m[r][r - 1] = 1.0f * kSampleTime;
    m[0][n] = 1.0f * kSampleTime;
    alignas(32) Matrix<size> x;
    alignas(32) Matrix<size> work = {};
    // Phi is the top-left n x n block of the exponential.
    const Matrix<size>& phi = Exponential<Kernels, size>(m, x, work);
    float samples[kSamples];
    Kernels::template Sample<n>(phi, num, samples, beside);
    for (int k = 0; k < kSamples; ++k)
        out[k] = FiniteFloat(samples[k]);
}

template <class Kernels, class Beside, int... orders>
void SampleAnyOrder(int n, const float* den, const float* num, float* out, Beside& beside,
                    std::integer_sequence<int, orders...>)
{
    ((n == orders + 1 ? SampleOrder<Kernels, orders + 1>(den, num, out, beside) : void()), ...);
}

// The samples' recurrence is a chain of dependent multiply-adds; beside(k) is called before
// sample k with a slice of independent work that fills the chain's idle units.
template <class Kernels, class Beside>
void TimeResponse(TSystem& sys, int16_t showStep, const Roots& roots, Beside& beside)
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
        for (int k = 0; k < kSamples; ++k)
            beside(k);
        return;
    }
    float aligned[kMaxCoefs] = {};
    for (int i = nd - nn; i < nd; ++i)
        aligned[i] = num[i - (nd - nn)];
    SampleAnyOrder<Kernels>(nd - 1, den, aligned, sys.OutputVector, beside,
                            std::make_integer_sequence<int, kMaxOrder>());
}

template <class Kernels>
void Calculate(TSystem& sys, int16_t showStep)
{
    const Roots roots = RootValues(sys);
    MagnitudeSlices<Kernels> magnitude(sys, roots);
    TimeResponse<Kernels>(sys, showStep, roots, magnitude);
}

#ifdef ZENTRIX_AVX_KERNELS
// Compiled for FMA whatever the build targets, everything inlined into it; called only where
// the CPU has it.
__attribute__((target("avx2,fma"), flatten)) void CalculateOnHardware(TSystem& sys,
                                                                      int16_t showStep)
{
    Calculate<HardwareKernels>(sys, showStep);
}

bool CpuHasFma()
{
    __builtin_cpu_init();  // may run before the CPU model is known, from a static constructor
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
#else
void CalculateOnHardware(TSystem& sys, int16_t showStep)
{
    Calculate<HardwareKernels>(sys, showStep);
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
    const double sum = product + addend;
    const double back = sum - product;
    const double error = (product - (sum - back)) + (addend - back);
    // Round to odd: an inexact sum with an even last bit steps one unit towards the exact value,
    // so that the final rounding to float32 cannot be a second, different one. Selections
    // rather than branches: whether a sum is inexact with an even last bit is a coin toss.
    uint64_t bits;
    uint64_t errorBits;
    std::memcpy(&bits, &sum, sizeof bits);
    std::memcpy(&errorBits, &error, sizeof errorBits);
    const bool toOdd = error != 0.0 && std::isfinite(sum) && (bits & 1) == 0;
    const uint64_t towardsError = (bits ^ errorBits) >> 63 ? ~uint64_t{0} : uint64_t{1};
    bits += toOdd ? towardsError : 0;
    double odd;
    std::memcpy(&odd, &bits, sizeof odd);
    return static_cast<float>(odd);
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
        Calculate<SoftwareKernels>(sys, ShowStep);
}

void TSystem::CalcGetOutput(int16_t ShowStep)
{
    CalcResponses(*this, ShowStep, FmaPath::Hardware);
}
