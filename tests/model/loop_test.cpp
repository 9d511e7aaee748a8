/*
 * Checks closed-loop poles, stability margins and root loci of a shared set of open loops. The
 * table tests look a loop up by name in Loops() and compare the result with recorded or
 * hand-derived numbers, sorting roots and break points first so that their order in the result
 * does not matter. The continuity test needs no recorded numbers: it puts each locus point into
 * the characteristic polynomial den + K gain num and holds the residual to the size of the
 * rounding error. The tests share nothing but the constant table, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/closed_loop.h"
#include "model/locus.h"
#include "model/margins.h"
#include "model/metrics.h"

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

// The open loops of tests/model/loop_reference.py, with their polynomials written out.
struct TLoop {
    TExactSystem sys;
    // The gain is not part of num: PairWithAZero has gain 2 but num s + 3. Loops with empty
    // polynomials must stay out of the continuity test, because Value gives 0 with a bound of 0
    // for them and the residual check would then pass at any point.
    TPolynomial den, num;  // monic, highest power first
};

// The map is built on the first call and lives until the program ends, so references into it stay
// valid. Callers use at(), which throws on a misspelt name instead of adding an empty loop.
const std::map<std::string, TLoop>& Loops()
{
    static const std::map<std::string, TLoop> loops = {
        {"ThreePoles", {{1, {0.0, -1.0, -2.0}, {}}, {1, 3, 2, 0}, {1}}},
        {"ZeroLeftOfTwoPoles", {{1, {0.0, -1.0}, {-3.0}}, {1, 1, 0}, {1, 3}}},
        {"PairAndTwoPoles", {{1, {0.0, -4.0, {-2, 4}, {-2, -4}}, {}}, {1, 8, 36, 80, 0}, {1}}},
        {"PairWithAZero", {{2, {-1.0, {-1, 2}, {-1, -2}}, {-3.0}}, {1, 3, 7, 5}, {1, 3}}},
        {"AsManyZerosAsPoles", {{1, {-1.0, -3.0}, {-2.0, -4.0}}, {1, 4, 3}, {1, 6, 8}}},
        {"Unstable", {{10, {1.0, -5.0}, {-2.0}}, {1, 4, -5}, {1, 2}}},
        {"TriplePole", {{1, {-1.0, -1.0, -1.0}, {}}, {1, 3, 3, 1}, {1}}},
        {"Resonance", {{20, {{-0.05, 1.99937490}, {-0.05, -1.99937490}, -10.0}, {}}, {}, {}}},
        {"OnTheAxis", {{1, {0.0, {0, 2}, {0, -2}}, {-1.0}}, {}, {}}},
        {"OnePole", {{2, {-1.0}, {}}, {}, {}}},
        {"Small", {{0.5, {-1.0}, {}}, {}, {}}},
        {"DoubleIntegrator", {{1, {0.0, 0.0}, {}}, {}, {}}},
        {"EightAndEight",
         {{2,
           {-0.5, -1.0, -1.5, -3.0, {-1, 1.5}, {-1, -1.5}, {-0.3, 2.5}, {-0.3, -2.5}},
           {-0.2, -2.0, -2.5, -4.0, {-2, 1}, {-2, -1}, {-0.5, 3}, {-0.5, -3}}},
          // numpy.poly of the roots
          {1, 8.6, 38.14, 118.92, 260.8175, 398.4925, 398.05625, 218.3625, 46.36125},
          {1, 13.7, 86.45, 348.875, 989.425, 1908.725, 2248.575, 1305.75, 185}}},
    };
    return loops;
}

// The tolerance is relative to b, but absolute once |b| is below 1, so that roots at or near zero
// can be compared. With 1e-9, a root at -11.03 may be off by 1.1e-8 and one at -0.054 by 1e-9.
bool Near(TComplex a, TComplex b, double relative)
{
    return std::abs(a - b) <= relative * std::max(std::abs(b), 1.0);
}

// Orders by real part, then by imaginary part, so a pair with equal real parts has its lower half
// first. Expected roots must be listed in this same order, since they are compared by position.
std::vector<TComplex> Sorted(std::vector<TComplex> roots)
{
    std::sort(roots.begin(), roots.end(), [](TComplex a, TComplex b) {
        return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
    });
    return roots;
}

// numpy.roots of den + K gain num (loop_reference.py, "poles").
TEST(ClosedLoop, PolesAtAnyGainAreTheRootsOfTheCharacteristicPolynomial)
{
    // ThreePoles at K = 6 can be checked by hand: s^3 + 3s^2 + 2s + 6 = (s + 3)(s^2 + 2), with
    // roots -3 and +-1.414j. The margins table has the same point as 20 log10(6) = 15.563 dB at
    // 1.414 rad/s, and the locus table has it as a crossing.
    const struct {
        const char* loop;
        double k;
        std::vector<TComplex> poles;
    } cases[] = {
        // clang-format off
        {"ThreePoles", 0.1, {{-2.0466805318046033, 0.0}, {-0.8989687421189893, 0.0}, {-0.05435072607640857, 0.0}}},
        {"ThreePoles", 0.5, {{-2.191487883953121, 0.0}, {-0.4042560580234409, -0.25442588941636907}, {-0.4042560580234409, 0.25442588941636907}}},
        {"ThreePoles", 6, {{-2.9999999999999973, 0.0}, {1.7433970933566911e-16, -1.4142135623730951}, {1.7433970933566911e-16, 1.4142135623730951}}},
        {"ThreePoles", 1000, {{-11.033333210288056, 0.0}, {4.016666605144032, -8.63138641711179}, {4.016666605144032, 8.63138641711179}}},
        {"PairWithAZero", 0.1, {{-1.0950337407487465, 0.0}, {-0.9524831296256275, -2.051042066587256}, {-0.9524831296256275, 2.051042066587256}}},
        {"PairWithAZero", 2.5, {{-1.9999999999999996, 0.0}, {-0.49999999999999956, -3.122498999199197}, {-0.49999999999999956, 3.122498999199197}}},
        {"PairWithAZero", 1000, {{-2.992063304837878, 0.0}, {-0.003968347581063014, -44.799288355484606}, {-0.003968347581063014, 44.799288355484606}}},
        {"AsManyZerosAsPoles", 0.5, {{-3.2152504370215302, 0.0}, {-1.4514162296451365, 0.0}}},
        {"AsManyZerosAsPoles", 1, {{-3.3660254037844384, 0.0}, {-1.6339745962155614, 0.0}}},
        {"AsManyZerosAsPoles", 1000, {{-3.998501872939584, 0.0}, {-1.999500125062414, 0.0}}},
        {"Unstable", 0.1, {{-5.54138126514911, 0.0}, {0.5413812651491099, 0.0}}},
        {"Unstable", 1, {{-12.830951894845303, 0.0}, {-1.1690481051546993, 0.0}}},
        {"Unstable", 1000, {{-10002.000899999919, 0.0}, {-1.999100000081, 0.0}}},
        // Double roots, where numpy's own spread about 3e-8 apart: (s + 2)^2 (s^2 + 4s + 16) and
        // (s^2 + 4s + 10)^2, by hand.
        {"PairAndTwoPoles", 64, {{-2, 0}, {-2, 0}, {-2, -3.4641016151377544}, {-2, 3.4641016151377544}}},
        {"PairAndTwoPoles", 100, {{-2, -2.449489742783178}, {-2, -2.449489742783178}, {-2, 2.449489742783178}, {-2, 2.449489742783178}}},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.loop) + " at K = " + std::to_string(c.k));
        const std::vector<TComplex> poles = Sorted(ClosedLoopPoles(Loops().at(c.loop).sys, c.k));
        // The sizes must agree before the loop indexes both vectors, hence an assertion that ends
        // the test.
        ASSERT_EQ(poles.size(), c.poles.size());
        for (size_t i = 0; i < poles.size(); ++i)
            EXPECT_PRED3(Near, poles[i], c.poles[i], 1e-9) << i;
    }
}

// T(0) = K G(0) / (1 + K G(0)): with as many zeros as poles the gain is not K·gain alone.
TEST(ClosedLoop, TheClosedLoopSystemCarriesItsGainAndTheOpenLoopsZeros)
{
    // AsManyZerosAsPoles at K = 1 has den + num = 2s^2 + 10s + 11. Made monic, that leaves a gain
    // of 1/2 and a pole product of 11/2, so the value at 0 is 0.5 * 8 / 5.5 = 8/11.
    const struct {
        const char* loop;
        double k;
        double dcGain;
    } cases[] = {
        {"AsManyZerosAsPoles", 1, 8.0 / 11},  // G(0) = 8/3
        {"AsManyZerosAsPoles", 3, 8.0 / 9},
        {"ThreePoles", 2.5, 1},      // an integrator in the loop
        {"Unstable", 1, -4.0 / -3},  // G(0) = -4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop);
        const TExactSystem& open = Loops().at(c.loop).sys;
        const std::optional<TExactSystem> closed = ClosedLoopSystem(open, c.k);
        ASSERT_TRUE(closed);
        // Feedback moves the poles only, so the zeros must come through unchanged to the bit and
        // in the same order.
        EXPECT_EQ(closed->zeros, open.zeros);
        EXPECT_EQ(Sorted(closed->poles), Sorted(ClosedLoopPoles(open, c.k)));
        EXPECT_NEAR(MetricsOf(*closed, 0.1, 100).dcGain, c.dcGain, 1e-12);
    }
    // 1 + K G(s) = 0 everywhere, and K = 0: no closed loop.
    EXPECT_FALSE(ClosedLoopSystem({-1, {-1.0}, {-1.0}}, 1));
    EXPECT_FALSE(ClosedLoopSystem(Loops().at("ThreePoles").sys, 0));
}

// Crossovers from a grid of 2e6 frequencies refined by scipy.optimize.brentq
// (loop_reference.py, "margins").
TEST(Margins, EveryCrossoverAndTheSmallestMarginsMatchTheReference)
{
    const std::optional<double> none;
    // An infinite margin and an absent one mean different things. OnePole has |L| = 1 at sqrt(3),
    // where its phase is -60 degrees, which gives a margin of 120; it never reaches -180, so its
    // gain margin is infinite and its phase crossover absent. Small stays below |L| = 1
    // throughout, so its phase margin is infinite as well.
    const struct {
        const char* loop;
        // Both lists are in ascending frequency and are compared by position, so MarginsOf has to
        // return its crossovers in that order.
        std::vector<TMarginCrossing> gain, phase;
        std::optional<double> gainMarginDb, phaseCrossover, phaseMarginDeg, gainCrossover;
    } cases[] = {
        {"ThreePoles",
         {{0.4457479596318946, 53.41078617769919}},
         {{1.4142135623730951, 15.563025007672875}},
         15.563025007672875,
         1.4142135623730951,
         53.41078617769919,
         0.4457479596318946},
        // Two gain crossovers about a resonance: the smaller phase margin is the second's.
        {"Resonance",
         {{1.4230490167844514, 167.77954857868153}, {2.434731909014336, -6.486076297498655}},
         {{2.236067975431429, -5.596813932646042}},
         -5.596813932646042,
         2.236067975431429,
         -6.486076297498655,
         2.434731909014336},
        // Poles on the axis at 0 and 2j: the phase jumps past -180 at 2 rad/s without a
        // crossover.
        {"OnTheAxis",
         {{0.26305588726968626, 104.73809663800661},
          {1.6843509560725372, 149.30237451679383},
          {2.2569367419026807, -23.897099237563893}},
         {},
         kInfinite,
         none,
         -23.897099237563893,
         2.2569367419026807},
        {"Unstable",
         {{8.874752167561763, 100.26788368928165}},
         {},
         kInfinite,
         none,
         100.26788368928165,
         8.874752167561763},
        {"OnePole",
         {{1.7320508075688772, 120.00000000000001}},
         {},
         kInfinite,
         none,
         120.00000000000001,
         1.7320508075688772},
        {"Small", {}, {}, kInfinite, none, kInfinite, none},
        // A phase of -180 at every frequency: no gain margin.
        {"DoubleIntegrator", {{1.0, 0.0}}, {}, none, none, 0.0, 1.0},
        {"PairWithAZero",
         {{0.9999999999999999, 126.86989764584402}},
         {},
         kInfinite,
         none,
         126.86989764584402,
         0.9999999999999999},
    };
    // A failed ASSERT in here leaves only the lambda, so the caller goes on to compare the
    // remaining figures of the loop.
    const auto expectNear = [](std::optional<double> value, std::optional<double> expected,
                               const char* what) {
        ASSERT_EQ(value.has_value(), expected.has_value()) << what;
        if (!expected)
            return;
        // The difference of two infinities is NaN, which no tolerance accepts, so an infinite
        // figure is compared with ==.
        if (std::isinf(*expected)) {
            EXPECT_EQ(*value, *expected) << what;
        } else {
            EXPECT_NEAR(*value, *expected, 1e-6 * std::max(1.0, std::abs(*expected))) << what;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop);
        const TMargins margins = MarginsOf(Loops().at(c.loop).sys);
        // The pairs hold pointers, so one loop body serves both lists without copying them.
        for (const auto& [found, expected] : {std::pair{&margins.gainCrossovers, &c.gain},
                                              std::pair{&margins.phaseCrossovers, &c.phase}}) {
            ASSERT_EQ(found->size(), expected->size());
            for (size_t i = 0; i < found->size(); ++i) {
                expectNear((*found)[i].omega, (*expected)[i].omega, "omega");
                expectNear((*found)[i].margin, (*expected)[i].margin, "margin");
            }
        }
        expectNear(margins.gainMarginDb, c.gainMarginDb, "gain margin");
        expectNear(margins.phaseCrossover, c.phaseCrossover, "phase crossover");
        expectNear(margins.phaseMarginDeg, c.phaseMarginDeg, "phase margin");
        expectNear(margins.gainCrossover, c.gainCrossover, "gain crossover");
    }
}

// An all-pass loop has |L| = 1 at every frequency: its crossover is undefined, not a crossing
// of rounding noise.
TEST(Margins, AnAllPassLoopHasNoPhaseMargin)
{
    // A pole at -1 and a zero at 1 are equally far from every point of the imaginary axis. The
    // margin must be absent here, not infinite as for a loop whose magnitude stays below 1.
    const TMargins margins = MarginsOf({1, {-1.0}, {1.0}});
    EXPECT_TRUE(margins.gainCrossovers.empty());
    EXPECT_FALSE(margins.phaseMarginDeg);
    EXPECT_FALSE(margins.gainCrossover);
}

// The break points and crossings of loop_reference.py ("locus"); the asymptotes by hand.
TEST(Locus, BreakPointsAsymptotesAndCrossingsMatchTheReference)
{
    const struct {
        const char* loop;
        bool negative;
        // The sum of the poles less the sum of the zeros, over the excess of poles.
        // ZeroLeftOfTwoPoles gives (-1 + 3) / 1 = 2; with as many zeros as poles there is no
        // excess and no centroid.
        std::optional<double> centroid;
        // For an excess of n the angles are odd multiples of 180/n with positive K and even
        // multiples with negative K: n = 3 gives 60, 180, 300 or 0, 120, 240.
        std::vector<double> angles;
        // Break points are where dK/ds = 0. For ThreePoles 3s^2 + 6s + 2 = 0 gives -0.423 at K =
        // 0.385 and -1.577 at K = -0.385, so each sign of K has one of the two.
        std::vector<TLocusPoint> breaks;
        // For PairAndTwoPoles at s = jw the odd terms give w^2 = 10 and the even ones K = 360 -
        // 100 = 260. A conjugate pair counts as one crossing, listed with its positive frequency,
        // and a pole that starts on the axis at K = 0 is not listed.
        std::vector<TLocusCrossing> crossings;
    } cases[] = {
        {"ThreePoles",
         false,
         -1,
         {60, 180, 300},
         {{0.38490017945975047, -0.42264973081037427}},
         {{6.000000000000001, 1.4142135623730951}}},
        {"ThreePoles", true, -1, {0, 120, 240}, {{-0.3849001794597502, -1.5773502691896257}}, {}},
        // A break-away between the poles and a break-in left of the zero.
        {"ZeroLeftOfTwoPoles",
         false,
         2,
         {180},
         {{0.1010205144336438, -0.5505102572168218}, {9.898979485566356, -5.449489742783179}},
         {}},
        // Three branches meet at -2 at K = 64, and part again at -2 +- 2.449j at K = 100.
        {"PairAndTwoPoles",
         false,
         -2,
         {45, 135, 225, 315},
         {{64.0, -1.9999999999999991},
          {100.0, {-1.9999999999999991, 2.4494897427831774}},
          {100.0, {-1.9999999999999991, -2.4494897427831774}}},
         {{260.0, 3.1622776601683795}}},
        {"PairWithAZero", false, 0, {90, 270}, {}, {}},
        // As many zeros as poles: the break points are roots of a polynomial of degree 14.
        {"EightAndEight",
         false,
         std::nullopt,
         {},
         {{0.020383950209680722, -1.3499282214068553}, {7.76505206115606, -2.1887177096824555}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.loop) + (c.negative ? " negative" : ""));
        TLocusOptions options;
        options.negative = c.negative;
        // Well past 260, the largest gain in the table, so the sweep takes in all the expected
        // points.
        options.kMax = 1000;
        const std::optional<TLocus> locus = RootLocus(Loops().at(c.loop).sys, options);
        ASSERT_TRUE(locus);
        ASSERT_EQ(locus->centroid.has_value(), c.centroid.has_value());
        if (c.centroid) {
            EXPECT_NEAR(*locus->centroid, *c.centroid, 1e-15);
        }
        EXPECT_EQ(locus->asymptoteAnglesDeg, c.angles);
        std::vector<TLocusPoint> breaks = locus->breakPoints;
        ASSERT_EQ(breaks.size(), c.breaks.size());
        // The two break points of PairAndTwoPoles at K = 100 tie on gain, so the imaginary part
        // decides and puts the upper one first, as in the table.
        std::sort(breaks.begin(), breaks.end(), [](const TLocusPoint& a, const TLocusPoint& b) {
            return a.k != b.k ? a.k < b.k : a.s.imag() > b.s.imag();
        });
        for (size_t i = 0; i < breaks.size(); ++i) {
            // The gain is negative on a negative locus; without abs the tolerance would be
            // negative too and no value could pass.
            EXPECT_NEAR(breaks[i].k, c.breaks[i].k, 1e-9 * std::abs(c.breaks[i].k));
            EXPECT_PRED3(Near, breaks[i].s, c.breaks[i].s, 1e-9);
        }
        ASSERT_EQ(locus->crossings.size(), c.crossings.size());
        for (size_t i = 0; i < c.crossings.size(); ++i) {
            EXPECT_NEAR(locus->crossings[i].k, c.crossings[i].k, 1e-9 * c.crossings[i].k);
            EXPECT_NEAR(locus->crossings[i].omega, c.crossings[i].omega, 1e-9);
        }
    }
}

// Horner's rule, with a second run over absolute values that gives the size of the terms before
// they cancel. For s^3 + 3s^2 + 2s at s = -2 the value goes 1, 1, 0, 0 and the bound 1, 5, 12, 24.
// Rounding error grows with the bound, so a residual is judged against it and not against the
// value, which is near 0 at a root.
TComplex Value(const TPolynomial& p, TComplex s, double& bound)
{
    TComplex value = 0.0;
    bound = 0;
    for (const double c : p) {
        value = value * s + c;
        bound = bound * std::abs(s) + std::abs(c);
    }
    return value;
}

// Every point is a closed-loop pole at its K; each branch leaves its own pole and moves in small
// steps, so no two branches swap where they meet or cross.
TEST(Locus, EachBranchIsAContinuousPathOfClosedLoopPolesFromItsPole)
{
    const struct {
        const char* loop;
        bool negative;
    } cases[] = {
        {"ThreePoles", false},         {"ThreePoles", true},         {"ZeroLeftOfTwoPoles", false},
        {"PairAndTwoPoles", false},    {"PairWithAZero", false},     {"TriplePole", false},
        {"AsManyZerosAsPoles", false}, {"AsManyZerosAsPoles", true}, {"Unstable", false},
        {"EightAndEight", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.loop) + (c.negative ? " negative" : ""));
        const TLoop& loop = Loops().at(c.loop);
        TLocusOptions options;
        options.negative = c.negative;
        // kMax stays unset, so RootLocus itself chooses where to stop; the checks after the branch
        // loop are about that choice.
        options.reach = 5;
        const std::optional<TLocus> locus = RootLocus(loop.sys, options);
        ASSERT_TRUE(locus);
        ASSERT_EQ(locus->branches.size(), loop.sys.poles.size());
        for (size_t b = 0; b < locus->branches.size(); ++b) {
            const std::vector<TLocusPoint>& branch = locus->branches[b];
            // Makes branch[0] valid and keeps the loop over the points from passing with nothing
            // to check.
            ASSERT_GT(branch.size(), 10u);
            EXPECT_EQ(branch[0].k, 0);
            // Ties the branches to the poles by index: branch b starts exactly at poles[b], even
            // where several poles coincide, as in TriplePole.
            EXPECT_EQ(branch[0].s, loop.sys.poles[b]);
            for (size_t i = 1; i < branch.size(); ++i) {
                const TLocusPoint& p = branch[i];
                // K has to move strictly away from 0, so no gain appears twice on a branch, not
                // even where branches meet.
                ASSERT_LT(std::abs(branch[i - 1].k), std::abs(p.k)) << i;
                ASSERT_EQ(p.k < 0, c.negative);
                double denBound = 0, numBound = 0;
                // The loop's gain is multiplied in here because num is monic.
                const TComplex residual = Value(loop.den, p.s, denBound) +
                                          p.k * loop.sys.gain * Value(loop.num, p.s, numBound);
                ASSERT_LE(std::abs(residual),
                          1e-10 * (denBound + std::abs(p.k * loop.sys.gain) * numBound))
                    << "branch " << b << " point " << i;
                const double step = std::abs(p.s - branch[i - 1].s);
                // The limit scales with the distance of the previous point from the origin, with a
                // floor of 0.01 * 5 = 0.05 so that a branch can leave or pass the origin. At |s| =
                // 3 a step may be 0.063, near the origin about 0.001.
                ASSERT_LE(step, 0.021 * std::max(std::abs(branch[i - 1].s), 0.01 * options.reach))
                    << "branch " << b << " point " << i;
            }
        }
        // By default the locus ends where every branch has left the view or reached its zero,
        // or just before 1 + K gain = 0 sends a branch through infinity.
        if (loop.sys.poles.size() == loop.sys.zeros.size() && c.negative) {
            // The leading coefficient of den + K gain num is 1 + K gain, which vanishes here. With
            // gain 1 that is K = -1, where den - num = -2s - 5 has lost a root to infinity.
            const double end = -1 / loop.sys.gain;
            // K falls from 0 towards the end value, so the last gain must still lie above it, by
            // no more than 1e-5.
            EXPECT_GT(locus->branches[0].back().k, end);
            EXPECT_NEAR(locus->branches[0].back().k, end, 1e-5);
            // The check below does not apply to this locus: its other branch ends near -2.5, the
            // root of -2s - 5, which is inside the view and not at a zero.
            continue;
        }
        for (const std::vector<TLocusPoint>& branch : locus->branches) {
            const TComplex end = branch.back().s;
            // The 5 has to match options.reach. The view is a square, so each coordinate is tested
            // by itself.
            const bool outside = std::abs(end.real()) > 5 || std::abs(end.imag()) > 5;
            // A branch reaches its zero only as K goes to infinity, so coming within 0.01 counts
            // as arrival.
            const bool atZero = std::any_of(loop.sys.zeros.begin(), loop.sys.zeros.end(),
                                            [&](TComplex z) { return std::abs(end - z) < 0.01; });
            EXPECT_TRUE(outside || atZero) << end;
        }
    }
}

TEST(Locus, EndsAtTheGainAskedAndRefusesMoreZerosThanPoles)
{
    TLocusOptions options;
    // kMax is a magnitude: the negative locus takes the same 7.5 and ends at -7.5. The last point
    // must lie exactly on the gain asked for, not on the last step before it.
    options.kMax = 7.5;
    for (const bool negative : {false, true}) {
        options.negative = negative;
        const std::optional<TLocus> locus = RootLocus(Loops().at("ThreePoles").sys, options);
        ASSERT_TRUE(locus);
        for (const std::vector<TLocusPoint>& branch : locus->branches)
            EXPECT_EQ(branch.back().k, negative ? -7.5 : 7.5);
    }
    EXPECT_FALSE(RootLocus({1, {-1.0}, {-2.0, -3.0}}, {}));
    // No poles, no branches.
    const std::optional<TLocus> constant = RootLocus({3, {}, {}}, {});
    // A loop without poles still yields a locus, only an empty one, whereas more zeros than poles
    // yields no locus at all.
    ASSERT_TRUE(constant);
    EXPECT_TRUE(constant->branches.empty());
    EXPECT_FALSE(constant->centroid);
}

}  // namespace
