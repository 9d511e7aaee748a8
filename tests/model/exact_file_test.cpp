/*
 * Checks the exact text format in memory and on disk. ExactSystemText writes a system with its
 * ranges and ParseExactSystemText reads them back, returning nothing on success and a message with
 * the place on refusal. WriteAnySystemFile and ReadAnySystem choose between this format and the
 * classic record, so the file tests compare the bytes written, the format reported and the system
 * read. Two rules run through the tests: a value survives the round trip exactly, and a refusal
 * leaves the caller's system untouched.
 */
#include "model/exact_file.h"

#include "support/file_bytes.h"
#include "support/german_locale.h"
#include "support/records.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace {

// The text that a record's stream operator writes, used both as file content and to compare two
// records.
std::string ClassicText(const TSystem& sys)
{
    std::ostringstream text;
    text << sys;
    return text.str();
}

// Compares the bytes because == takes -0 and 0 as equal, and the format has to keep them apart.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// 10 (s + 1 - 2j)(s + 1 + 2j) / (s (s + 5)(s + 7)): a gain and roots far off the plane.
TExactSystem Plant()
{
    return {10, {{0, 0}, {-5, 0}, {-7, 0}}, {{-1, 2}, {-1, -2}}};
}

// Gives each test a folder of its own, removed afterwards, so that files left by one test cannot
// affect another.
class ExactFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = MakeTempFolder("zentrix-exact");
        // A fatal failure here keeps the test body from running without a folder.
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override { RemoveTempFolder(folder); }

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    std::string folder;
};

TEST(ExactFormat, TheTextNamesItsVersionThenGainRootsRangesAndEnd)
{
    // All of the ranges are set here, so each has its line in the text; units hz stands for the
    // hertz flag.
    TRanges ranges;
    ranges.planeReach = 8;
    ranges.omegaMin = 0.01;
    ranges.omegaMax = 1000;
    ranges.tMax = 12.5;
    ranges.samples = 512;
    ranges.hertz = true;
    EXPECT_EQ(ExactSystemText(Plant(), ranges), "zentrix-exact 1\n"
                                                "gain 10\n"
                                                "pole 0 0\n"
                                                "pole -5 0\n"
                                                "pole -7 0\n"
                                                "zero -1 2\n"
                                                "zero -1 -2\n"
                                                "plane 8\n"
                                                "omega-min 0.01\n"
                                                "omega-max 1000\n"
                                                "time 12.5\n"
                                                "samples 512\n"
                                                "units hz\n"
                                                "end\n");
    // Ranges left at their defaults write no line. The gain is always written, here as the default
    // 1.
    EXPECT_EQ(ExactSystemText({}, {}), "zentrix-exact 1\ngain 1\nend\n");
}

TEST(ExactFormat, AwkwardDoublesComeBackBitForBit)
{
    // Includes the largest double, the smallest normal one, two below the normal range and the
    // negative zero, where a writer with too few digits or a careless reader would lose something.
    const double values[] = {0.1,     1.0 / 3,        1e-300,   1e300,     -0.0,
                             DBL_MAX, DBL_MIN,        4.9e-324, -2.5e-310, 123456789.00000001,
                             -50,     2 * M_PI * 1000};
    // A gain may not be 0, so 1 takes its place when v is 0 or -0. Roots off the axis are given
    // with their mirror images, which the reader insists on.
    for (const double v : values) {
        SCOPED_TRACE(v);
        // At v = 0 the pairs are two real roots each.
        const TExactSystem sys{v == 0 ? 1 : v, {{v, 0}, {-1, v}, {-1, -v}}, {{v, v}, {v, -v}}};
        TRanges ranges;
        // Ranges must be above 0, so the other values leave them at their defaults. An omega-min
        // without an omega-max is accepted at any size, even DBL_MAX.
        if (v > 0)
            ranges.omegaMin = ranges.tMax = ranges.planeReach = v;
        TExactSystem back;
        TRanges backRanges;
        ASSERT_EQ(ParseExactSystemText(ExactSystemText(sys, ranges), back, backRanges),
                  std::nullopt);
        EXPECT_TRUE(SameBits(back.gain, sys.gain));
        // Stops here on a difference in length, because the loop indexes both lists.
        ASSERT_EQ(back.poles.size(), sys.poles.size());
        for (size_t k = 0; k < sys.poles.size(); ++k)
            EXPECT_TRUE(SameBits(back.poles[k].real(), sys.poles[k].real()) &&
                        SameBits(back.poles[k].imag(), sys.poles[k].imag()));
        ASSERT_EQ(back.zeros.size(), sys.zeros.size());
        for (size_t k = 0; k < sys.zeros.size(); ++k)
            EXPECT_TRUE(SameBits(back.zeros[k].real(), sys.zeros[k].real()) &&
                        SameBits(back.zeros[k].imag(), sys.zeros[k].imag()));
        EXPECT_EQ(backRanges, ranges);
    }
}

TEST(ExactFormat, HandWrittenTextIsReadWithBlanksCarriageReturnsAndAnyOrder)
{
    TExactSystem sys;
    TRanges ranges;
    // Mixes line ends, an empty line, leading blanks and a tab, and leaves out the newline after
    // end. Zeros may stand before poles and the gain may come last; only the two members of a pair
    // must follow each other.
    ASSERT_EQ(ParseExactSystemText("zentrix-exact 1\r\n\n  zero\t-1  2\r\nzero -1 -2\n"
                                   "units rad/s\nsamples 64\npole -5e1 0\ngain -2.5\nend",
                                   sys, ranges),
              std::nullopt);
    EXPECT_EQ(sys, (TExactSystem{-2.5, {{-50, 0}}, {{-1, 2}, {-1, -2}}}));
    // Only the samples differ from the defaults: units rad/s is what holds without a units line.
    TRanges expected;
    expected.samples = 64;
    EXPECT_EQ(ranges, expected);
}

TEST(ExactFormat, RefusesWhatIsNoWholeExactSystemAndSaysWhere)
{
    const std::string head = "zentrix-exact 1\ngain 1\n";
    const struct {
        std::string text, problem;
    } cases[] = {
        {"zentrix-exact 2\ngain 1\nend\n",
         "line 1: unknown version '2' of the exact format; this program reads 1"},
        {"zentrix-exact\ngain 1\nend\n",
         "line 1: unknown version (none) of the exact format; this program reads 1"},
        {"zentrix-exact 1\ngain 1\n", "line 3: the text ends before the line 'end'"},
        {"zentrix-exact 1\nend\n", "line 2: no line gain before the line 'end'"},
        {head + "end\npole -1 0\n", "line 4: text after the line 'end'"},
        {head + "gain 2\nend\n", "line 3: a second line gain"},
        {"zentrix-exact 1\ngain 0\nend\n", "line 2: gain 0: a gain is never 0"},
        {"zentrix-exact 1\ngain -0\nend\n", "line 2: gain -0: a gain is never 0"},
        {"zentrix-exact 1\ngain inf\nend\n", "line 2: 'inf' is not a finite number"},
        {"zentrix-exact 1\ngain 1e400\nend\n", "line 2: '1e400' is not a finite number"},
        {"zentrix-exact 1\ngain 1,5\nend\n", "line 2: '1,5' is not a finite number"},
        {"zentrix-exact 1\ngain 1 2\nend\n", "line 2: gain takes one number"},
        {head + "pole nan 0\nend\n", "line 3: 'nan' is not a finite number"},
        {head + "pole 1\nend\n", "line 3: pole takes two numbers, sigma and omega"},
        {head + "pole -1 2\nend\n", "line 4: not the mirror image -1 -2 of pole -1 2 on line 3"},
        {head + "pole -1 2\npole -1 2\nend\n",
         "line 4: not the mirror image -1 -2 of pole -1 2 on line 3"},
        {head + "zero 0 1\npole 0 -1\nend\n",
         "line 4: not the mirror image 0 -1 of zero 0 1 on line 3"},
        {head + "pole\x1b -1 0\nend\n", "line 3: unknown keyword 'pole\\x1b'"},
        {head + "Pole -1 0\nend\n", "line 3: unknown keyword 'Pole'"},
        {head + "plane 0\nend\n", "line 3: plane 0: must be above 0"},
        {head + "omega-min -1\nend\n", "line 3: omega-min -1: must be above 0"},
        {head + "time 0\nend\n", "line 3: time 0: must be above 0"},
        {head + "omega-min 10\nomega-max 10\nend\n",
         "line 5: omega-min 10 is not below omega-max 10"},
        {head + "samples 1\nend\n", "line 3: samples '1' is not a whole number from 2 to 100000"},
        {head + "samples 100001\nend\n",
         "line 3: samples '100001' is not a whole number from 2 to 100000"},
        {head + "samples 1.5\nend\n",
         "line 3: samples '1.5' is not a whole number from 2 to 100000"},
        {head + "units kHz\nend\n", "line 3: units 'kHz' is neither hz nor rad/s"},
        {head + "end now\n", "line 3: end takes nothing"},
        {head + "gain " + std::string(300, '1') + "\nend\n", "line 3: longer than 256 characters"},
        {head + std::string(kMaxExactFileBytes, '\n') + "end\n", "longer than 16384 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        // Filled beforehand, so that a refusal which had already stored part of the text would
        // show below.
        TExactSystem sys = Plant();
        TRanges ranges;
        ranges.samples = 7;
        EXPECT_EQ(ParseExactSystemText(c.text, sys, ranges), c.problem);
        EXPECT_EQ(sys, Plant());
        EXPECT_EQ(ranges.samples, 7);
    }
}

TEST(ExactFormat, HoldsAtMostEightRootsOfEachKind)
{
    std::string text = "zentrix-exact 1\ngain 1\n";
    for (int k = 0; k < kMaxRoots; ++k)
        text += "pole " + std::to_string(-k) + " 0\nzero " + std::to_string(k) + " 0\n";
    TExactSystem sys;
    TRanges ranges;
    ASSERT_EQ(ParseExactSystemText(text + "end\n", sys, ranges), std::nullopt);
    EXPECT_EQ(sys.poles.size(), 8u);
    EXPECT_EQ(ParseExactSystemText(text + "zero 9 0\nend\n", sys, ranges),
              "line 19: more than 8 zeros");
    EXPECT_EQ(ParseExactSystemText(text + "pole -9 1\npole -9 -1\nend\n", sys, ranges),
              "line 19: more than 8 poles");
}

// Seeded and quick: damaged texts are refused whole or read as a system that keeps every rule
// of the format, and that writes back to a text which reads as the same.
TEST(ExactFormat, DamagedTextsAreRefusedWholeOrReadAsAWholeSystem)
{
    TRanges ranges;
    ranges.omegaMin = 0.5;
    ranges.samples = 64;
    const std::string text = ExactSystemText(Plant(), ranges);
    // Characters that the format itself uses, so that a fair share of the damage gives texts that
    // are nearly right.
    static const char alphabet[] = "0123456789+-.e \n\tinfa zeropolegainend";
    // The fixed seed repeats the same damage on each run with the same library, so a failure can
    // be reproduced.
    std::mt19937 rng(23);
    // The array ends in a null character, so its last usable index is sizeof - 2.
    std::uniform_int_distribution<size_t> what(0, sizeof alphabet - 2);
    std::uniform_int_distribution<int> edits(1, 6);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = text;
        for (int n = edits(rng); n > 0; --n) {
            const size_t at = std::uniform_int_distribution<size_t>(0, damaged.size())(rng);
            // n % 3 chooses to insert (3 and 6), delete (1 and 4) or replace (2 and 5). A position
            // at the very end has no character to delete or replace, so it always inserts; this
            // also covers an empty text.
            if (n % 3 == 0 || at == damaged.size())
                damaged.insert(at, 1, alphabet[what(rng)]);
            else if (n % 3 == 1)
                damaged.erase(at, 1);
            else
                damaged[at] = alphabet[what(rng)];
        }
        SCOPED_TRACE(damaged);
        TExactSystem sys = Plant();
        TRanges back;
        // A message means refusal, and the system must then still be the one put in.
        if (ParseExactSystemText(damaged, sys, back)) {
            EXPECT_EQ(sys, Plant());
            continue;
        }
        ++accepted;
        EXPECT_TRUE(std::isfinite(sys.gain) && sys.gain != 0);
        for (const auto* roots : {&sys.poles, &sys.zeros}) {
            ASSERT_LE(roots->size(), size_t(kMaxRoots));
            for (size_t k = 0; k < roots->size(); ++k) {
                const TComplex r = (*roots)[k];
                EXPECT_TRUE(std::isfinite(r.real()) && std::isfinite(r.imag()));
                // A root off the axis must have its mirror image directly after it. The extra step
                // of k passes over that partner, which would otherwise be taken as the start of
                // another pair.
                if (r.imag() != 0) {
                    ASSERT_LT(k + 1, roots->size());
                    EXPECT_EQ((*roots)[k + 1], std::conj(r));
                    ++k;
                }
            }
        }
        TExactSystem again;
        TRanges againRanges;
        // What was read must also be writable, and the second reading must agree with the first.
        ASSERT_EQ(ParseExactSystemText(ExactSystemText(sys, back), again, againRanges),
                  std::nullopt);
        EXPECT_EQ(again, sys);
        EXPECT_EQ(againRanges, back);
    }
    // Without this the checks on accepted texts could pass by never running.
    EXPECT_GT(accepted, 0);  // some damage leaves a whole system
}

// With a decimal comma the gain would be written as 0,5, which the reader refuses, and files could
// not pass between users of different locales.
TEST_F(GermanLocale, TheExactFormatKeepsTheDecimalPoint)
{
    const TExactSystem sys{0.5, {{-1.25, 0}}, {}};
    const std::string text = ExactSystemText(sys, {});
    EXPECT_NE(text.find("gain 0.5\npole -1.25 0\n"), std::string::npos) << text;
    TExactSystem back;
    TRanges ranges;
    ASSERT_EQ(ParseExactSystemText(text, back, ranges), std::nullopt);
    EXPECT_EQ(back, sys);
}

TEST_F(ExactFiles, AnExactFileComesBackExactlyAndAClassicRecordStaysClassic)
{
    TRanges ranges;
    ranges.tMax = 3;
    // Rows 252 and 36 are mirror images, as 288 - 36 = 252, and the zero lies on the axis at row
    // 144.
    TSystem classic = WithRoots({{108, 252}, {108, 36}}, {{137, 144}});
    classic.CalcGetOutput(1);
    // The classic format is chosen only where it loses nothing: the exact system equals the
    // record's own and the ranges are the defaults. One range set, or a gain of 2 in place of 1,
    // is enough for the exact format.
    const struct {
        const char* name;
        TExactSystem sys;
        TRanges ranges;
        TFileFormat format;
    } cases[] = {
        {"plant.ztx", Plant(), {}, TFileFormat::Exact},
        {"classic.ztx", ExactOf(classic), {}, TFileFormat::Classic},
        {"classic with a range.ztx", ExactOf(classic), ranges, TFileFormat::Exact},
        {"classic roots, gain 2.ztx", {2, ExactOf(classic).poles, {}}, {}, TFileFormat::Exact},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteAnySystemFile(Path(c.name), classic, c.sys, c.ranges));
        const std::string bytes = ReadBytes(Path(c.name));
        EXPECT_EQ(bytes, c.format == TFileFormat::Classic ? ClassicText(classic)
                                                          : ExactSystemText(c.sys, c.ranges));
        TReadSystem read;
        ASSERT_EQ(ReadAnySystem(Path(c.name), read), std::nullopt);
        EXPECT_EQ(read.format, c.format);
        EXPECT_EQ(read.exact, c.sys);
        EXPECT_EQ(read.ranges, c.ranges);
        // An exact file fills no record, so the record must still be as constructed.
        EXPECT_EQ(ClassicText(read.record),
                  ClassicText(c.format == TFileFormat::Classic ? classic : TSystem()));
    }
}

TEST_F(ExactFiles, AClassicFileReadsAsTheClassicReaderReadsIt)
{
    TSystem whole = WithRoots({{100, 100}, {100, 188}});
    whole.CalcGetOutput(1);
    // A folder can be opened by name but not read as a file; both readers have to report it alike.
    mkdir(Path("folder").c_str(), 0755);
    // A file counts as exact only if it starts with the whole word zentrix-exact. The indented
    // one, the longer word and other texts beginning with z go to the classic reader. The last is
    // twice the exact format's size limit, which must not apply to it.
    const std::string files[][2] = {
        {"whole.ztx", ClassicText(whole)},
        {"short.ztx", "1 2 "},
        {"refused.ztx", "9 0 "},
        {"empty.ztx", ""},
        {"word.ztx", "zebra 1 2"},
        {"indented.ztx", " zentrix-exact 1\ngain 1\nend\n"},
        {"longer word.ztx", "zentrix-exactly 1\ngain 1\nend\n"},
        {"long.ztx", "z" + std::string(kMaxExactFileBytes * 2, ' ')},
    };
    for (const auto& [name, bytes] : files)
        WriteBytes(Path(name), bytes);
    for (const std::string& name :
         {std::string("whole.ztx"), std::string("short.ztx"), std::string("refused.ztx"),
          std::string("empty.ztx"), std::string("word.ztx"), std::string("indented.ztx"),
          std::string("longer word.ztx"), std::string("long.ztx"), std::string("folder"),
          std::string("missing.ztx")}) {
        SCOPED_TRACE(name);
        TSystem classic;
        // The classic reader's own result is the expectation, its message included, so the two
        // cannot drift apart.
        const std::optional<std::string> expected = ReadWholeSystem(Path(name), classic);
        TReadSystem read;
        // A marker that no classic file can produce: 3 must remain after a refusal, and a record
        // that is read gives the gain 1.
        read.exact.gain = 3;
        EXPECT_EQ(ReadAnySystem(Path(name), read), expected);
        EXPECT_EQ(read.exact.gain, expected ? 3 : 1);
        if (!expected) {
            EXPECT_EQ(read.format, TFileFormat::Classic);
            EXPECT_EQ(ClassicText(read.record), ClassicText(classic));
            EXPECT_EQ(read.exact, ExactOf(classic));
        }
    }
}

TEST_F(ExactFiles, ARefusedExactFileNamesItsPathAndLine)
{
    // The name contains a line break, which the message must show as \n so that it stays on one
    // line.
    WriteBytes(Path("bad\n.ztx"), "zentrix-exact 1\ngain 1\npole -1 2\nend\n");
    TReadSystem read;
    EXPECT_EQ(ReadAnySystem(Path("bad\n.ztx"), read),
              folder + "/bad\\n.ztx: line 4: not the mirror image -1 -2 of pole -1 2 on line 3");
    // The refusal leaves the result at its defaults, although the file was recognised as exact.
    EXPECT_EQ(read.format, TFileFormat::Classic);
    EXPECT_TRUE(read.exact.poles.empty());
}

}  // namespace
