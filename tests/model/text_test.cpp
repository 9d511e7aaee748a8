/*
 * Checks the text form of a TSystem: how the writer formats it, how the reader takes it back, and
 * what the reader reports and leaves behind when it cannot. Most tests write a record with Text,
 * split it with Tokens, replace one value with WithToken, and read the result into a prepared
 * target. Values are addressed by their position in the text, which is also what failedValue and
 * ValueName use. Records are often compared through their text, because six decimals do not
 * preserve every bit of a float.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/system.h"
#include "support/german_locale.h"
#include "support/records.h"

namespace {

// The total is 2 counts, 32 coordinates, 384 reals in three vectors, NumQuotient and 10
// coefficients. The positions below follow from that order: 34 + 128 = 162 and 162 + 256 = 418.
constexpr int kValues = 429;
constexpr int kFirstReal = 34;  // FreqVector[0]
constexpr int kFirstMagnitude = 162;
constexpr int kNumQuotient = 418;

std::string Text(const TSystem& sys)
{
    std::ostringstream out;
    out << sys;
    return out.str();
}

std::vector<std::string> Tokens(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;)
        tokens.push_back(t);
    return tokens;
}

// The separator also follows the last token, so with the default one the result has the form the
// writer produces.
std::string Join(const std::vector<std::string>& tokens, const std::string& separator = " ")
{
    std::string text;
    for (const std::string& t : tokens)
        text += t + separator;
    return text;
}

std::string WithToken(std::vector<std::string> tokens, int position, const std::string& token)
{
    tokens[position] = token;
    return Join(tokens);
}

// The stream is gone on return; a test that checks the stream's state has to build its own and
// call ReadSystem itself.
TReadReport Read(const std::string& text, TSystem& into)
{
    std::istringstream in(text);
    return ReadSystem(in, into);
}

// A record with responses, stale positions beyond the counts and stale coefficients.
TSystem Computed()
{
    TSystem sys = WithRoots({{108, 36}, {108, 252}, {60, 144}, {20, 144}},
                            {{200, 100}, {200, 188}, {250, 144}});
    sys.CalcGetOutput(0);
    sys.DeletePole(60, 144);
    // This must come after the deletion, so that the stored responses are those of the remaining
    // roots, with the step as the time response.
    sys.CalcGetOutput(1);
    return sys;
}

// Coefficient 9 is the last value of a record, so its text is the last token.
std::string RealText(float value)
{
    TSystem sys;
    sys.QuotientCoef[9] = value;
    return Tokens(Text(sys)).back();
}

// The unrounded decimal exponent picks the form: from -4 to 6 fixed, otherwise scientific, both
// without trailing zeros. The float nearest to 0.0001 lies just below it, so its exponent is -5
// and it prints as 1e-04, although its mantissa rounds up to the next power of ten. The next float
// up is fixed. Both zeros print as 0, without a sign.
TEST(TextWriter, RealsAreFixedWithSixDecimalsOrScientificByTheUnroundedExponent)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1"},
        {0.5f, "0.5"},
        {100.0f, "100"},
        {1234.5625f, "1234.5625"},
        {1.0f / 3, "0.333333"},
        {0.0123456f, "0.012346"},
        {0.1f, "0.1"},
        {0.00001f, "1e-05"},
        {12345678.0f, "1.234568e+07"},
        {0.0001f, "1e-04"},  // just below 10^-4
        {std::nextafter(0.0001f, 1.0f), "0.0001"},
        {0.00012345f, "0.000123"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-2.5f, "-2.5"},
        {-1.5e-7f, "-1.5e-07"},
        {0.0078125f, "0.007812"},
        {0.0234375f, "0.023438"},  // exact ties go to even
        {1000000.0f, "1000000"},
        {9999999.0f, "9999999"},
        {1234567.875f, "1234567.875"},
        {10000000.0f, "1e+07"},
        {FLT_MAX, "3.402823e+38"},
        {FLT_TRUE_MIN, "1.401298e-45"},
        {99999999.0f, "1e+08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RealText(c.value), c.text) << c.value;
}

// printf in the "C" locale as an independent reference: the exponent from all the exact digits,
// then %.6f or %.6e with trailing zeros dropped.
std::string Reference(float value)
{
    if (value == 0.0f)
        return "0";
    char exact[256];
    // 151 significant digits hold any float exactly, so no rounding can lift the exponent here:
    // 0.0001f shows as 9.99...e-05 and gives -5.
    std::snprintf(exact, sizeof exact, "%.150e", static_cast<double>(value));
    const int e = std::atoi(std::strchr(exact, 'e') + 1);
    char text[64];
    std::snprintf(text, sizeof text, e >= -4 && e <= 6 ? "%.6f" : "%.6e",
                  static_cast<double>(value));
    std::string s = text;
    const size_t ePos = s.find('e');
    std::string mantissa = s.substr(0, ePos);
    const std::string exponent = ePos == std::string::npos ? "" : s.substr(ePos);
    // Both formats print a decimal point, which stops this loop: 100.000000 shrinks to "100." and
    // then to "100", keeping its whole zeros.
    while (mantissa.back() == '0')
        mantissa.pop_back();
    if (mantissa.back() == '.')
        mantissa.pop_back();
    return mantissa + exponent;
}

TEST(TextWriter, RealsMatchPrintfEverywhereAndAroundEveryPowerOfTen)
{
    std::vector<float> values;
    // Takes five neighbouring floats around each power of ten, from two below to two above, where
    // the choice of form and the rounding can tip over. Near 1e-45 the walk down stops at zero.
    for (int k = -45; k <= 38; ++k) {
        float f = std::strtof(("1e" + std::to_string(k)).c_str(), nullptr);
        for (int i = 0; i < 2; ++i)
            f = std::nextafter(f, 0.0f);
        for (int i = 0; i < 5; ++i, f = std::nextafter(f, FLT_MAX))
            values.push_back(f);
    }
    std::mt19937 rng(3);
    // The bit patterns from 0 to 0x7f7fffff are the finite floats without a sign, so drawing
    // patterns rather than values covers tiny and huge magnitudes alike. Infinities and NaNs start
    // right above that limit.
    std::uniform_int_distribution<uint32_t> bits(0, 0x7f7fffff);
    while (values.size() < 40000) {
        const uint32_t b = bits(rng);
        float f;
        std::memcpy(&f, &b, sizeof f);
        values.push_back(values.size() % 2 ? f : -f);
    }
    // 384 values a record: the grid, the magnitudes and the samples.
    for (size_t first = 0; first < values.size(); first += 384) {
        TSystem sys;
        const size_t count = std::min<size_t>(384, values.size() - first);
        for (size_t i = 0; i < count; ++i) {
            // The three vectors stand one after the other in the text, so value i is token
            // kFirstReal + i; i = 200, for example, goes to MagVector[72].
            float& field = i < 128   ? sys.FreqVector[i]
                           : i < 256 ? sys.MagVector[i - 128]
                                     : sys.OutputVector[i - 256];
            field = values[first + i];
        }
        const std::vector<std::string> tokens = Tokens(Text(sys));
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(tokens[kFirstReal + i], Reference(values[first + i])) << values[first + i];
    }
}

TEST(TextWriter, WritesAll429ValuesEachFollowedByOneSpace)
{
    const std::string text = Text(Computed());
    EXPECT_EQ(Tokens(text).size(), 429u);
    EXPECT_EQ(text.back(), ' ');
    EXPECT_EQ(text.find("  "), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), ' ')), 429u);
}

TEST(TextWriter, PairBeginsWithTheCountsPositionsAndGrid)
{
    TSystem sys;
    // A pole off the real axis brings its mirror image about y = 144: 288 - 100 = 188. The other 6
    // pole and 8 zero slots give the 28 zeros before the grid.
    int x = 100, y = 100;
    ASSERT_TRUE(sys.CreatePole(x, y));
    const std::string text = Text(sys);
    std::string expected = "2 0 100 100 100 188 ";
    for (int i = 0; i < 28; ++i)
        expected += "0 ";
    expected += "0.1 0.10559 0.111492 0.117724 ";
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_EQ(Tokens(text)[161], "100");
}

TEST(TextWriter, WritesEveryStoredPositionWhateverTheCounts)
{
    TSystem sys = WithRoots({{-7, 300}, {5, 6}}, {{32767, -32768}});
    // With both counts at zero the stored positions must still appear, since the place of each
    // later value depends on a fixed number of tokens.
    sys.NumPoles = 0;
    sys.NumZeros = 0;
    const std::vector<std::string> tokens = Tokens(Text(sys));
    EXPECT_EQ(std::vector<std::string>(tokens.begin(), tokens.begin() + 6),
              (std::vector<std::string>{"0", "0", "-7", "300", "5", "6"}));
    EXPECT_EQ(tokens[18], "32767");
    EXPECT_EQ(tokens[19], "-32768");
}

TEST(TextReader, RoundTripGivesTheSameTextAndIntegers)
{
    const TSystem original = Computed();
    const std::string text = Text(original);
    TSystem read;
    const TReadReport report = Read(text, read);
    EXPECT_EQ(report.outcome, TReadReport::Complete);
    EXPECT_EQ(report.failedValue, -1);
    // The reals are compared as text because they come back rounded: 0.10558982 is written as
    // 0.10559. Writing that value again must give the same characters.
    EXPECT_EQ(Text(read), text);
    EXPECT_EQ(read.NumPoles, original.NumPoles);
    EXPECT_EQ(read.NumQuotient, original.NumQuotient);
    EXPECT_EQ(std::memcmp(read.PolePos, original.PolePos, sizeof read.PolePos), 0);
    EXPECT_EQ(std::memcmp(read.ZeroPos, original.ZeroPos, sizeof read.ZeroPos), 0);
}

TEST(TextReader, AnyWhiteSpaceSeparatesValues)
{
    const std::string text = Text(Computed());
    // The expected record is read from the text as well, so both sides carry the same rounding and
    // can be compared whole.
    TSystem expected;
    Read(text, expected);
    for (const char* separator : {"\n", "\r\n", "\t", "  \n\t ", "\v\f"}) {
        TSystem sys;
        EXPECT_EQ(Read("\n " + Join(Tokens(text), separator), sys).outcome, TReadReport::Complete)
            << separator;
        EXPECT_TRUE(SameRecord(sys, expected));
    }
}

TEST(TextReader, KeepsTheFieldsTheTextDoesNotHold)
{
    // The source has its own values for these fields, so the target is given different ones; a
    // reader that copied a whole record over it would be noticed.
    TSystem sys;
    sys.RealAxisSnap = 9;
    sys.HitTolerance = 1;
    sys.OriginY = 100;
    sys.SigmaPerPixel = 0.5;
    sys.OmegaMax = 7.0;
    Read(Text(Computed()), sys);
    EXPECT_EQ(sys.RealAxisSnap, 9);
    EXPECT_EQ(sys.HitTolerance, 1);
    EXPECT_EQ(sys.OriginY, 100);
    EXPECT_EQ(sys.SigmaPerPixel, 0.5);
    EXPECT_EQ(sys.OmegaMax, 7.0);
    EXPECT_EQ(sys.SigmaMin, -2.0);
}

// Fills the source's values before the failing position and keeps the target's from it on.
TEST(TextReader, AShortOrGarbledTextFillsTheValuesBeforeTheFirstFailure)
{
    const std::vector<std::string> source = Tokens(Text(Computed()));
    auto truncated = [&](int count) { return Join({source.begin(), source.begin() + count}); };
    // truncated(34) leaves tokens 0 to 33, so the failure is at 34 and at the end of the stream;
    // the other faults stop in mid-text, with eof unset. "5.5" is the odd one: the integer at
    // position 2 takes the 5, and the remaining ".5" fails as the integer at position 3.
    const struct {
        const char* name;
        std::string text;
        int failed;
        bool atEnd;
    } cases[] = {
        {"ends after the zero positions", truncated(34), 34, true},
        {"ends inside the magnitudes", truncated(200), 200, true},
        {"empty", "", 0, true},
        {"a word among the reals", WithToken(source, 250, "abc"), 250, false},
        {"an exponent without digits", WithToken(source, 300, "1e"), 300, false},
        {"a coordinate beyond 16 bits", WithToken(source, 5, "40000"), 5, false},
        {"a real where an integer stands", WithToken(source, 2, "5.5"), 3, false},
        {"a lone sign", WithToken(source, 420, "-"), 420, false},
    };
    TSystem target = WithRoots({{1, 2}, {3, 4}, {5, 6}});
    for (int i = 0; i < 128; ++i)
        target.MagVector[i] = target.OutputVector[i] = -1.0f * i;
    const std::vector<std::string> old = Tokens(Text(target));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSystem sys = target;
        std::istringstream in(c.text);
        const TReadReport report = ReadSystem(in, sys);
        EXPECT_EQ(report.outcome, TReadReport::Short);
        EXPECT_EQ(report.failedValue, c.failed);
        EXPECT_TRUE(in.fail());
        EXPECT_FALSE(in.bad());
        EXPECT_EQ(in.eof(), c.atEnd);
        const std::vector<std::string> now = Tokens(Text(sys));
        for (int i = 0; i < kValues; ++i) {
            if (i == 2 && c.failed == 3)
                continue;  // read as 5 from "5.5"
            ASSERT_EQ(now[i], i < c.failed ? source[i] : old[i]) << ValueName(i);
        }
    }
}

// NumPoles and NumZeros may be 0 to 8, NumQuotient 0 to 10. Outside that the reader sets badbit,
// names the count and leaves the target untouched, even for NumQuotient, which comes after 418
// good values. This differs from a short text, which sets failbit and keeps what was read. A count
// too large for 16 bits, such as 99999, is refused too, while a coordinate of 40000 is a plain
// failure.
TEST(TextReader, CountsOutOfRangeAreRefusedWhole)
{
    const std::vector<std::string> source = Tokens(Text(Computed()));
    const struct {
        int position;
        const char* token;
        bool refused;
    } cases[] = {
        {0, "9", true},
        {0, "-1", true},
        {0, "99999", true},
        {1, "9", true},
        {1, "-32769", true},
        {kNumQuotient, "11", true},
        {kNumQuotient, "-1", true},
        {0, "8", false},
        {1, "0", false},
        {kNumQuotient, "10", false},
        {kNumQuotient, "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ValueName(c.position) + " = " + c.token);
        const std::string text = WithToken(source, c.position, c.token);
        const TSystem target = WithRoots({{1, 2}});
        TSystem sys = target;
        std::istringstream in(text);
        in >> sys;
        EXPECT_EQ(in.bad(), c.refused);
        EXPECT_EQ(SameRecord(sys, target), c.refused);
        TSystem again = target;
        const TReadReport report = Read(text, again);
        EXPECT_EQ(report.outcome, c.refused ? TReadReport::Refused : TReadReport::Complete);
        EXPECT_EQ(report.failedValue, c.refused ? c.position : -1);
    }
}

// Well-formed numbers outside the range of float are brought into it: infinities and overflow
// become FLT_MAX with their sign, NaN and underflow become 0. Malformed ones fail at their
// position and leave the old 42 in the field. The comparison with 0 does not tell -0 from 0.
TEST(TextReader, NumberFormsOfReals)
{
    const struct {
        const char* token;
        bool read;
        float value;
    } cases[] = {
        {"+1.5", true, 1.5f},
        {".5", true, 0.5f},
        {"5.", true, 5.0f},
        {"1E3", true, 1000.0f},
        {"-2.5e-3", true, -2.5e-3f},
        {"007", true, 7.0f},
        {"123456789012345678901234567890", true, 123456789012345678901234567890.0f},
        {"1e-40", true, 1e-40f},  // subnormal
        {"inf", true, FLT_MAX},
        {"-INF", true, -FLT_MAX},
        {"Infinity", true, FLT_MAX},
        {"nan", true, 0.0f},
        {"-NaN", true, 0.0f},
        {"1e39", true, FLT_MAX},
        {"-1e99999", true, -FLT_MAX},
        {"3.4028236e38", true, FLT_MAX},
        {"1e-50", true, 0.0f},
        {"0.000001e-40", true, 0.0f},
        {"-1e-99999", true, 0.0f},
        {"1e", false, 0},
        {"1e+", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"e5", false, 0},
        {"infx", false, 0},
        {"in", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
    };
    const std::vector<std::string> source = Tokens(Text(TSystem()));
    const int index = 72;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        TSystem sys;
        sys.MagVector[index] = 42.0f;
        const TReadReport report = Read(WithToken(source, kFirstMagnitude + index, c.token), sys);
        EXPECT_EQ(report.outcome, c.read ? TReadReport::Complete : TReadReport::Short);
        EXPECT_EQ(report.failedValue, c.read ? -1 : kFirstMagnitude + index);
        EXPECT_EQ(sys.MagVector[index], c.read ? c.value : 42.0f);
    }
}

TEST(TextReader, NumberFormsOfIntegers)
{
    const struct {
        const char* token;
        bool read;
        int value;
    } cases[] = {
        {"+5", true, 5},        {"007", true, 7}, {"-32768", true, -32768},
        {"32767", true, 32767}, {"-0", true, 0},  {"32768", false, 0},
        {"x", false, 0},        {"+", false, 0},  {"inf", false, 0},
    };
    const std::vector<std::string> source = Tokens(Text(TSystem()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        TSystem sys;
        sys.PolePos[1].y = 42;
        // Position 5 is 2 counts + 2 coordinates of PolePos[0] + 1 for the x before it. Both
        // limits of int16_t are read, and 32768 fails without wrapping round.
        const TReadReport report = Read(WithToken(source, 5, c.token), sys);  // PolePos[1].y
        EXPECT_EQ(report.outcome, c.read ? TReadReport::Complete : TReadReport::Short);
        EXPECT_EQ(sys.PolePos[1].y, c.read ? c.value : 42);
    }
}

TEST(TextReader, StreamStateFollowsExtraction)
{
    // The writer's final space lets the last number end before the end of the stream, so the state
    // stays good. Without that space the reader meets the end while looking for more digits:
    // eofbit is set, but the value counts. A stream that has already failed reports value 0 and
    // changes nothing.
    const std::string text = Text(Computed());
    {
        std::istringstream in(text);
        TSystem sys;
        in >> sys;
        EXPECT_TRUE(in.good());
    }
    {
        std::istringstream in(text.substr(0, text.size() - 1));
        TSystem sys;
        in >> sys;
        EXPECT_TRUE(in.eof());
        EXPECT_FALSE(in.fail());
    }
    {
        std::istringstream in(text);
        in.setstate(std::ios_base::failbit);
        const TSystem target = WithRoots({{1, 2}});
        TSystem sys = target;
        const TReadReport report = ReadSystem(in, sys);
        EXPECT_EQ(report.outcome, TReadReport::Short);
        EXPECT_EQ(report.failedValue, 0);
        EXPECT_TRUE(SameRecord(sys, target));
    }
}

TEST(TextReader, ValueNamesFollowTheOrderOfTheText)
{
    // In the coordinates each slot takes two positions: 9 - 2 = 7 is slot 3, y. A position outside
    // 0 to 428 has an empty name.
    const struct {
        int position;
        const char* name;
    } cases[] = {
        {0, "NumPoles"},
        {1, "NumZeros"},
        {2, "PolePos[0].x"},
        {9, "PolePos[3].y"},
        {17, "PolePos[7].y"},
        {18, "ZeroPos[0].x"},
        {33, "ZeroPos[7].y"},
        {34, "FreqVector[0]"},
        {39, "FreqVector[5]"},
        {161, "FreqVector[127]"},
        {162, "MagVector[0]"},
        {179, "MagVector[17]"},
        {290, "OutputVector[0]"},
        {417, "OutputVector[127]"},
        {418, "NumQuotient"},
        {419, "QuotientCoef[0]"},
        {428, "QuotientCoef[9]"},
        {429, ""},
        {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueName(c.position), c.name) << c.position;
}

TEST_F(GermanLocale, TextDoesNotChange)
{
    // printf follows the C locale, so a decimal comma here proves that the locale is active. The
    // text must keep its points both when written and when read.
    char formatted[16];
    std::snprintf(formatted, sizeof formatted, "%.1f", 0.5);
    ASSERT_STREQ(formatted, "0,5") << "the locale must be in effect for this test to mean anything";

    const std::string text = Text(Computed());
    EXPECT_EQ(text.find(','), std::string::npos);
    EXPECT_NE(text.find(" 0.10559 "), std::string::npos) << "the grid's second frequency";
    std::istringstream in(text);
    TSystem read;
    EXPECT_EQ(ReadSystem(in, read).outcome, TReadReport::Complete);
    EXPECT_EQ(Text(read), text);
}

}  // namespace
