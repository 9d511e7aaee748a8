#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/placement.h"
#include "model/polynomial.h"
#include "model/roots.h"
#include "support/case_name.h"
#include "support/records.h"

namespace {

bool SamePixels(std::vector<TPoint> a, std::vector<TPoint> b)
{
    auto order = [](TPoint p, TPoint q) { return p.x != q.x ? p.x < q.x : p.y < q.y; };
    std::sort(a.begin(), a.end(), order);
    std::sort(b.begin(), b.end(), order);
    return a == b;
}

TEST(Polynomial, ExpandsRootsToRealCoefficients)
{
    const TPolynomial p = ExpandRoots({-1.0, {-0.5, 1.5}, {-0.5, -1.5}});
    const TPolynomial expected{1, 2, 3.5, 2.5};  // (s + 1)(s^2 + s + 2.5)
    ASSERT_EQ(p.size(), expected.size());
    for (size_t k = 0; k < p.size(); ++k)
        EXPECT_NEAR(p[k], expected[k], 1e-15) << k;
}

TEST(Polynomial, ParsesCommaSeparatedNumbersWithSpacesAroundThem)
{
    const struct {
        const char* text;
        TPolynomial parsed;  // empty: refused
    } cases[] = {{"1,2.5,-3", {1, 2.5, -3}},
                 {"4", {4}},
                 {"1e-3,0", {1e-3, 0}},
                 {"", {}},
                 {"1,,2", {}},
                 {"1, 2", {1, 2}},
                 {" 1 ,\t2 ", {1, 2}},
                 {"1 2", {}},
                 {" ", {}},
                 {"1,2,", {}},
                 {"1;2", {}},
                 {"0x10", {}}};
    for (const auto& c : cases) {
        TPolynomial p;
        const std::optional<TRefusal> refusal = ParseCoefficients(c.text, p);
        EXPECT_EQ(!refusal, !c.parsed.empty()) << c.text;
        if (!refusal) {
            EXPECT_EQ(p, c.parsed) << c.text;
        }
    }
}

// A repeated root comes back as one value, however the eigenvalues spread it. The roots are
// the factors' exact values; the distinct ones were printed once by numpy.roots.
TEST(Polynomial, RepeatedRootsAreFoundAsOneValueAndCloseOnesStayApart)
{
    const struct {
        const char* name;
        TPolynomial p;
        std::vector<TComplex> roots;
        double tolerance;
    } cases[] = {
        {"(s+1)^8", {1, 8, 28, 56, 70, 56, 28, 8, 1}, std::vector<TComplex>(8, -1.0), 1e-12},
        {"(s+1)^3 (s+2)^2", {1, 7, 19, 25, 16, 4}, {-2.0, -2.0, -1.0, -1.0, -1.0}, 1e-12},
        {"(s^2+2s+5)^2", {1, 4, 14, 20, 25}, {{-1, -2}, {-1, -2}, {-1, 2}, {-1, 2}}, 1e-12},
        {"(s+0.5)^4 (s-1.5)^2",
         {1, -1, -2.25, 0.5, 1.9375, 0.9375, 0.140625},
         {-0.5, -0.5, -0.5, -0.5, 1.5, 1.5},
         1e-12},
        {"s^3 (s+1)", {1, 1, 0, 0, 0}, {-1.0, 0.0, 0.0, 0.0}, 1e-15},
        {"(s+0.1)^2 from rounded decimals", {1, 0.2, 0.01}, {-0.1, -0.1}, 1e-15},
        {"(s+1)(s+1.001)", {1, 2.001, 1.001}, {-1.0010000000000643, -0.9999999999999357}, 1e-12},
        {"s^2+2s+1-1e-10", {1, 2, 1 - 1e-10}, {-1.0000100000004137, -0.9999899999995863}, 1e-9},
        {"(s+1)(s+1.01)(s+0.99)",
         {1, 3, 2.9999, 0.9999},
         {-1.0100000000043012, -0.9999999999914716, -0.9900000000042237},
         1e-9},
    };
    auto order = [](TComplex a, TComplex b) {
        return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRootsFound found = FindRoots(c.p);
        ASSERT_FALSE(found.refusal) << found.refusal->Text();
        ASSERT_EQ(found.roots.size(), c.roots.size());
        std::sort(found.roots.begin(), found.roots.end(), order);
        for (size_t k = 0; k < c.roots.size(); ++k)
            EXPECT_LE(std::abs(found.roots[k] - c.roots[k]), c.tolerance) << found.roots[k];
    }
}

// Coefficients to roots to pixels, as make --num/--den and the System window place them.
struct CoefficientsCase {
    const char* name;
    TPolynomial numerator, denominator;
    std::vector<TPoint> poles, zeros;  // as stored, in any order
    const char* refusal;               // a part of the reason, "" when placed
};

const double kNan = std::nan("");

const CoefficientsCase kCoefficientCases[] = {
    {"UnderdampedPair", {1}, {1, 1, 2.5}, {{108, 252}, {108, 36}}, {}, ""},
    {"RepeatedRoots",
     {1, 2, 1},
     {1, 3, 3, 1},
     {{72, 144}, {72, 144}, {72, 144}},
     {{72, 144}, {72, 144}},
     ""},
    {"RootsOnTheAxes",
     {1, 0, -1, 0},
     {1, 0, 1},
     {{144, 216}, {144, 72}},
     {{72, 144}, {144, 144}, {216, 144}},
     ""},
    // -1 +- 0.0316j: each member lands on the axis, so the pair becomes a double real pole.
    {"EightfoldPole",
     {1},
     {1, 8, 28, 56, 70, 56, 28, 8, 1},
     std::vector<TPoint>(8, {72, 144}),
     {},
     ""},
    // (s + 1)^3 (s + 2)^2: the double root is found a rounding beyond the edge, and lies on it.
    {"RepeatedPoleOnTheEdge",
     {1},
     {1, 7, 19, 25, 16, 4},
     {{72, 144}, {72, 144}, {72, 144}, {0, 144}, {0, 144}},
     {},
     ""},
    {"PairNearTheAxis", {1}, {1, 2, 1.001}, {{72, 144}, {72, 144}}, {}, ""},
    {"ConstantNumerator", {3}, {1, 1}, {{72, 144}}, {}, ""},
    {"RootOutsideThePane", {1}, {1, 0, -4.84}, {}, {}, "outside the s-plane"},
    {"LeadingZero", {0, 1}, {1, 1}, {}, {}, "leading coefficient is zero"},
    {"NotFinite", {1}, {1, kNan}, {}, {}, "not a finite number"},
    {"DegreeAboveEight", {1}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {}, "degree 9"},
};

void PrintTo(const CoefficientsCase& c, std::ostream* out)
{
    *out << c.name;
}

class Coefficients : public testing::TestWithParam<CoefficientsCase> {};

TEST_P(Coefficients, PlaceTheirRootsOnTheNearestPixels)
{
    const CoefficientsCase& c = GetParam();
    TSystem sys;
    const TSystem before = sys;
    const TPlacement placed = PlaceCoefficients(sys, c.numerator, c.denominator);
    if (*c.refusal) {
        ASSERT_TRUE(placed.refusal);
        EXPECT_NE(placed.RefusalText().find(c.refusal), std::string::npos) << placed.RefusalText();
        EXPECT_TRUE(SameRecord(sys, before));
        return;
    }
    EXPECT_FALSE(placed.refusal) << placed.RefusalText();
    EXPECT_TRUE(SamePixels(Poles(sys), c.poles));
    EXPECT_TRUE(SamePixels(Zeros(sys), c.zeros));
    // Within half a pixel on each axis, the rest being the snapping to the real axis.
    EXPECT_LT(placed.largestError, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Polynomials, Coefficients, testing::ValuesIn(kCoefficientCases),
                         TCaseName());

TEST(Placement, LargestErrorIsTheDistanceToTheStoredValue)
{
    TSystem sys;
    // -0.1 lands on column 137, s = -7/72.
    const TPlacement placed = PlaceCoefficients(sys, {1}, {1, 0.1});
    EXPECT_NEAR(placed.largestError, 0.1 - 7.0 / 72, 1e-12);
    TSystem exact;
    EXPECT_EQ(PlaceCoefficients(exact, {1, 1}, {1, 0.5}).largestError, 0.0);
}

TEST(Placement, ARefusalPartWayChangesNothing)
{
    TSystem sys = WithRoots({{10, 144}, {20, 144}, {30, 144}, {40, 144}, {50, 144}, {60, 144}});
    const TSystem before = sys;
    const TPlacement placed = PlaceCoefficients(sys, {1, 1}, {1, 3, 3, 1});
    ASSERT_TRUE(placed.refusal);
    EXPECT_EQ(placed.RefusalText(), "denominator: does not fit: at most 8 poles");
    EXPECT_TRUE(SameRecord(sys, before));
}

// Every pixel of the pane, corners included, is the nearest pixel of its own value; the classic
// responses see the same value in the rows' own sign.
TEST(Geometry, EachPixelMapsToItsValueAndBack)
{
    const TSystem sys;
    for (int16_t x = 0; x <= kPlaneSize; ++x) {
        for (int16_t y = 0; y <= kPlaneSize; ++y) {
            const TComplex s = ValueAt(sys, {x, y});
            ASSERT_EQ(NearestPixel(sys, s), (TPoint{x, y})) << s;
            ASSERT_NEAR(std::abs(ResponseValueAt(sys, {x, y}) - std::conj(s)), 0, 1e-15) << s;
        }
    }
    EXPECT_EQ(ValueAt(sys, {0, 0}), TComplex(-2, 2));
    EXPECT_EQ(ValueAt(sys, {216, 180}), TComplex(1, -0.5));
}

// Typed roots to stored pixels to the value shown, ω upwards. A pair is stored in the order it
// always was, its member below the axis first for a positive ω.
TEST(Placement, TypedRootsGoToTheNearestPixelWithTheClickRules)
{
    const struct {
        TComplex typed;
        std::vector<TPoint> stored;
        TComplex shown;  // of the last entry
    } cases[] = {
        {{-0.5, 1.5}, {{108, 252}, {108, 36}}, {-0.5, 1.5}},
        {{-0.5, -1.5}, {{108, 36}, {108, 252}}, {-0.5, -1.5}},
        {0.3, {{166, 144}}, 22.0 / 72},
        {{-1, 0.05}, {{72, 144}}, -1.0},  // within 5 pixels of the axis
        {{2, -2}, {{288, 0}, {288, 288}}, {2, -2}},
    };
    for (const auto& c : cases) {
        TSystem sys;
        EXPECT_FALSE(PlaceRoot(sys, true, c.typed)) << c.typed;
        EXPECT_EQ(Poles(sys), c.stored) << c.typed;
        EXPECT_EQ(PoleValues(sys).back(), c.shown) << c.typed;
    }
}

TEST(Placement, TheNoteSaysWhyAStoredValueDiffersFromTheTypedOne)
{
    const TSystem withPole = WithRoots({{72, 144}});
    const struct {
        TComplex typed;
        const char* note;
    } cases[] = {
        {{-0.5, 1.5}, ""},
        {0.3, "pixel grid 1/72"},
        {{-0.5, 0.05}, "snapped onto the real axis"},
        {-0.98, "snapped onto the root beside it"},
    };
    for (const auto& c : cases) {
        TSystem sys = withPole;
        ASSERT_FALSE(PlaceRoot(sys, true, c.typed)) << c.typed;
        // As the System window shows it: a pair by its upper member.
        const TComplex stored = PoleValues(sys)[1];
        EXPECT_EQ(StoredNote(sys, c.typed, {stored.real(), std::abs(stored.imag())}), c.note)
            << c.typed;
    }
}

TEST(Placement, RefusesRootsOutsideThePaneOrBeyondTheCapacity)
{
    TSystem sys;
    for (TComplex s : {TComplex(2.01, 0), TComplex(0, -2.5), TComplex(kNan, 0)}) {
        const std::optional<TRefusal> refusal = PlaceRoot(sys, false, s);
        ASSERT_TRUE(refusal) << s;
        EXPECT_EQ(refusal->Text(), "outside the s-plane (-2..2 on both axes)");
        EXPECT_EQ(sys.NumZeros, 0);
    }
    TSystem full =
        WithRoots({}, {{1, 144}, {2, 144}, {3, 144}, {4, 144}, {5, 144}, {6, 144}, {7, 144}});
    EXPECT_EQ(PlaceRoot(full, false, {0.5, 1}).value().Text(), "does not fit: at most 8 zeros");
    EXPECT_EQ(full.NumZeros, 7);
}

}  // namespace
