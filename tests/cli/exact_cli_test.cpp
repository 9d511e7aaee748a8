/*
 * Runs the command-line program on systems in the exact text format and compares exit status,
 * standard output and standard error with literal text or reference numbers. A typical test writes
 * its input through the fixture, passes the returned path to Run and walks a table of cases, with
 * SCOPED_TRACE naming the one that failed. Several tests share kPlant, whose gain and far poles do
 * not fit the classic pictures; one fixture instead builds a single system in both formats so that
 * the two outputs can be compared. Messages quote the input's path, so their expected text is
 * assembled at run time.
 */
#include "cli_fixture.h"
#include "python_run.h"

#include "model/exact_file.h"
#include "model/geometry.h"
#include "support/records.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using ExactCli = TCliFixture;

// 10 / (s (s + 5)(s + 7)), far beyond the plane, with a gain.
const char kPlant[] =
    "zentrix-exact 1\ngain 10\npole 0 0\npole -5 0\npole -7 0\nzero -1 2\nzero -1 -2\nend\n";

// A classic system and the same system in the exact format.
struct TTwins {
    // Paths of the two files, not their contents; the tests hand them to the program as arguments.
    std::string classic, exact;
};

TEST_F(ExactCli, CheckNamesTheExactFormatAndItsGain)
{
    const struct {
        std::string text;
        int status;
        std::string out, err;
    } cases[] = {
        {kPlant, 0, "complete, exact format, gain 10, 3 poles, 2 zeros\n", ""},
        {"zentrix-exact 1\ngain -0.5\nend\n", 0,
         "complete, exact format, gain -0.5, 0 poles, 0 zeros\n", ""},
        {"zentrix-exact 1\ngain 1\npole -1 2\nend\n", 1, "",
         ": line 4: not the mirror image -1 -2 of pole -1 2 on line 3\n"},
        {"zentrix-exact 9\n", 1, "",
         ": line 1: unknown version '9' of the exact format; this program reads 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string file = WriteText("exact.ztx", c.text);
        const TResult result = Run({"check", file});
        EXPECT_EQ(result.status, c.status);
        // An empty column stands for a silent stream; without the test for empty, the path would
        // be put in front and a run that rightly prints nothing would fail.
        EXPECT_EQ(result.out, c.out.empty() ? "" : file + ": " + c.out);
        EXPECT_EQ(result.err, c.err.empty() ? "" : "zentrix-cli: " + file + c.err);
    }
}

class ExactCliTwins : public ExactCli {
protected:
    // A pair and a zero on the pixel grid, as a classic file and as an exact one.
    TTwins Twins()
    {
        // Pixels count 72 to a unit from the origin at (144, 144), with y growing downwards. The
        // pole is thus -0.5 - 1.5i and the zero -7/72 = -0.09722..., which has no finite decimal
        // form, so the exact file must carry enough digits for the zero to be recognised as a grid
        // point.
        const std::string classic = WriteSystem("classic.ztx", {{108, 252}}, {{137, 144}});
        TSystem record;
        // nullopt means that the file was read without an error. This is an EXPECT because ASSERT
        // macros return no value and do not compile in a function that returns TTwins. Writing the
        // exact file from the record read back keeps the roots of both files the same.
        EXPECT_EQ(ReadWholeSystem(classic, record), std::nullopt);
        return {classic, WriteText("exact.ztx", ExactSystemText(ExactOf(record), {}))};
    }
};

// The pictures and the classic responses come from the record that holds a system of gain 1
// with its roots on the grid; the others are refused, render saying what draws them.
TEST_F(ExactCliTwins, CommandsThatDrawTheClassicRecordTakeAnExactFileOnItsGrid)
{
    const TTwins twins = Twins();
    const std::string plant = WriteText("plant.ztx", kPlant);
    const std::string renderHint = "; render --size WxH draws it";
    // "FILE" is a placeholder that is replaced by a real path before each run. In the second entry
    // only the slot varies, so a refusal there must name the slot's file while the main file is
    // acceptable.
    const struct {
        std::vector<std::string> args;
        std::string hint;  // after the refusal
    } commands[] = {
        {{"render", "FILE", "-o", "-"}, renderHint},
        {{"render", twins.classic, "--slot", "FILE", "-o", "-"}, renderHint},
        {{"export", "FILE", "--to", "png", "-o", "-"}, ""},
        {{"export", "FILE", "--to", "svg", "-o", "-"}, ""},
    };
    for (const auto& [args, hint] : commands) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        // The structured binding is captured through an initialiser, since C++17 does not let a
        // lambda capture one directly. The argument list is copied because the same command runs
        // three times with different files.
        auto with = [&, &args = args](const std::string& file) {
            std::vector<std::string> line = args;
            for (std::string& arg : line)
                if (arg == "FILE")
                    arg = file;
            return Run(line);
        };
        // The classic file gives the reference output. If it failed, the comparison below would
        // have nothing to compare with, hence the ASSERT.
        const TResult classic = with(twins.classic);
        ASSERT_EQ(classic.status, 0) << classic.err;
        const TResult exact = with(twins.exact);
        EXPECT_EQ(exact.status, 0) << exact.err;
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole pictures, one of
        // them binary PNG data.
        EXPECT_TRUE(exact.out == classic.out);
        const TResult refused = with(plant);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, "zentrix-cli: " + plant +
                                   ": the panes draw only a system of gain 1 with every root on "
                                   "the s-plane's pixel grid" +
                                   hint + "\n");
    }
}

TEST_F(ExactCli, MakeExactKeepsEveryValueAsGivenAndAGainMakesAFileExact)
{
    const std::string head = "zentrix-exact 1\n";
    const std::string plant = head + "gain 10\npole 0 0\npole -5 0\npole -7 0\nend\n";
    // Only the start of this message is fixed; the size of the error follows it, so the check
    // below compares a prefix.
    const std::string placed = "zentrix-cli make: largest placement error ";
    // Worked cases: 1,12,35,0 is s(s + 5)(s + 7), giving poles 0, -5 and -7. The numerator 2,4,10
    // is 2(s^2 + 2s + 5), giving gain 2 and zeros -1 +- 2i. The denominator -2,-6,-4 is -2(s +
    // 1)(s + 2), so the gain is 1 / -2 = -0.5. Without --exact, -1.01 goes to pixel step -73,
    // since -1.01 * 72 = -72.72, and is written as -73/72 = -1.01388...
    const struct {
        std::vector<std::string> args;
        std::string out, err;
    } cases[] = {
        {{"--exact", "--s-pole", "0,0", "--s-pole", "-5,0", "--s-pole", "-7,0", "--gain", "10"},
         plant,
         ""},
        {{"--exact", "--num", "10", "--den", "1,12,35,0"}, plant, ""},
        {{"--exact", "--s-pole", "-50,0", "--s-zero", "-1,2"},
         head + "gain 1\npole -50 0\nzero -1 2\nzero -1 -2\nend\n",
         ""},
        // The roots of coefficients after the others, real part falling, a pair upper first.
        {{"--exact", "--s-zero", "3,0", "--num", "2,4,10", "--den", "1,6,11,6"},
         head + "gain 2\npole -1 0\npole -2 0\npole -3 0\nzero 3 0\nzero -1 2\nzero -1 -2\nend\n",
         ""},
        {{"--exact", "--s-pole", "0.1,1e-9", "--gain", "-2.5"},
         head + "gain -2.5\npole 0.1 1e-09\npole 0.1 -1e-09\nend\n",
         ""},
        // Without --exact the roots go to the grid as ever, and the gain is kept.
        {{"--num", "5", "--den", "1,3,2"}, head + "gain 5\npole -1 0\npole -2 0\nend\n", placed},
        {{"--den", "-2,-6,-4"}, head + "gain -0.5\npole -1 0\npole -2 0\nend\n", placed},
        {{"--gain", "2", "--s-pole", "-1.01,0.5"},
         head + "gain 2\npole -1.0138888888888888 -0.5\npole -1.0138888888888888 0.5\nend\n",
         ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"make"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(args[1] + " " + args[2]);
        const TResult result = Run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err.substr(0, c.err.size()), c.err);
        // An empty prefix matches any text, so the line above proves nothing when no message is
        // expected. This one requires that standard error is empty exactly when the column is.
        EXPECT_EQ(c.err.empty(), result.err.empty()) << result.err;
        TExactSystem sys;
        TRanges ranges;
        // The printed text must also be accepted by the format's own reader, where nullopt means
        // no error.
        EXPECT_EQ(ParseExactSystemText(result.out, sys, ranges), std::nullopt);
    }
    // A gain of 1 is the same as giving no gain: with --exact absent as well, the option must not
    // change the output.
    EXPECT_EQ(Run({"make", "--gain", "1", "--s-pole", "-1,0"}).out,
              Run({"make", "--s-pole", "-1,0"}).out);
}

TEST_F(ExactCli, MakeExactRefusesWhatNoSystemHolds)
{
    std::vector<std::string> ninePoles{"--exact"};
    // Each real pole counts once, so the ninth is the first to go over the limit of 8.
    for (int k = 0; k < 9; ++k)
        ninePoles.insert(ninePoles.end(), {"--s-pole", "-1,0"});
    // Some limits are passed only by a combination. The zero -1,1 brings its mirror image and the
    // eight coefficients have degree 7, so 2 + 7 = 9 zeros are asked for. The ratio 1e-300 / 1e300
    // underflows to 0, which is refused as a gain. Status 2 goes with options that are malformed
    // or do not belong together, status 1 with values the system cannot take.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"--exact", "--s-pole", "inf,0"}, 1, "make: --s-pole inf,0 is not a finite number"},
        {ninePoles, 1, "make: --s-pole -1,0 does not fit: at most 8 poles"},
        {{"--exact", "--s-zero", "-1,1", "--num", "1,0,0,0,0,0,0,0"},
         1,
         "make: --num 1,0,0,0,0,0,0,0: does not fit: at most 8 zeros"},
        {{"--exact", "--den", "0,1"}, 1, "make: --den 0,1: the leading coefficient is zero"},
        {{"--exact", "--num", "1e-300", "--den", "1e300"},
         1,
         "make: the gain (--gain times the ratio of the leading coefficients) is 0, not a finite "
         "number other than 0"},
        {{"--num", "1e300", "--den", "1e-300,1"},
         1,
         "make: --den 1e-300,1: a root lies outside the s-plane (-2..2 on both axes)"},
        {{"--exact", "--pole", "100,144"},
         2,
         "make: --pole gives a pane pixel, which --exact does not use: give --s-pole "
         "SIGMA,OMEGA (try --help)"},
        {{"--gain", "0"}, 2, ": --gain: expects a finite number other than 0, not '0'"},
        {{"--gain", "nan"}, 2, ": --gain: expects a finite number other than 0, not 'nan'"},
        {{"--gain", "1,2"}, 2, ": --gain: expects a finite number other than 0, not '1,2'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        std::vector<std::string> args{"make"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TResult result = Run(args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, "");
        // Messages come in two forms: a text starting with a colon follows the program's name
        // directly, as in "zentrix-cli: --gain", while the others need a space before "make".
        EXPECT_EQ(result.err,
                  "zentrix-cli" + std::string(c.err[0] == ':' ? "" : " ") + c.err + "\n");
    }
}

TEST_F(ExactCli, ExportedCodeCarriesTheGain)
{
    const std::string plant = WriteText("plant.ztx", kPlant);
    // The formats carry the gain differently. MATLAB's tf multiplies it into the numerator, 10(s^2
    // + 2s + 5) giving [10 20 50], whereas LaTeX leaves the polynomial monic and states k = 10
    // beside it.
    const struct {
        const char* to;
        std::string text;
    } cases[] = {
        {"matlab", "% H(s) = prod(s - z) / prod(s - p), gain 10, as placed in Zentrix\n"
                   "z = [-1+2i; -1-2i];\np = [0; -5; -7];\nk = 10;\nH = zpk(z, p, k)\n"
                   "G = tf([10 20 50], [1 12 35 0])\n"},
        {"latex",
         "\\begin{equation}\n"
         "  H(s) = k \\, \\frac{\\left(s^{2} + 2 s + 5\\right)}{s (s + 5) (s + 7)}\n"
         "       = k \\, \\frac{s^{2} + 2 s + 5}{s^{3} + 12 s^{2} + 35 s}, \\qquad k = 10\n"
         "\\end{equation}\n"},
        {"python",
         "# H(s) = prod(s - z) / prod(s - p), gain 10, as placed in Zentrix\nimport control\n\n"
         "zeros = [(-1+2j), (-1-2j)]\npoles = [0, -5, -7]\ngain = 10\n"
         "H = control.zpk(zeros, poles, gain)\nprint(H)\n"},
    };
    for (const auto& c : cases) {
        const TResult result = Run({"export", plant, "--to", c.to});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.text) << c.to;
    }

    // scipy itself reads the gain into the coefficients.
    const TResult code = Run({"export", plant, "--to", "scipy"});
    ASSERT_EQ(code.status, 0) << code.err;
    const std::string script = Path("gain.py");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before Python opens it. The names numerator and denominator come from the exported
    // code.
    std::ofstream(script) << code.out << "print(list(numerator), list(denominator))\n";
    const TPythonRun python = RunPython(script);
    ASSERT_EQ(python.status, 0) << python.output;
    EXPECT_EQ(python.output, "[10.0, 20.0, 50.0] [1.0, 12.0, 35.0, 0.0]\n");
}

// The plant on three frequencies and three times; |H|, the phase and the step printed once by
// scipy.signal.freqs and scipy.signal.step.
TEST_F(ExactCli, EvalOfAnExactFileGivesItsResponsesOnTheGridsAsked)
{
    const std::string plant = WriteText("plant.ztx", kPlant);
    const TResult result = Run({"eval", plant, "--omega-min", "1", "--omega-max", "100", "--t-max",
                                "2", "--samples", "3"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> rows = Split(result.out, '\n');
    // One header and three samples.
    ASSERT_EQ(rows.size(), 4u) << result.out;
    EXPECT_EQ(rows[0], "k,omega,magnitude,magnitude_db,t,response,impulse_weight,phase_deg,"
                       "group_delay_s");
    // Three samples from 1 to 100 rad/s fall on 1, 10 and 100, so the frequencies are spaced
    // logarithmically, while the times 0, 1 and 2 are spaced evenly.
    const struct {
        double omega, magnitude, phase, t, step;
    } expected[] = {
        {1, 1.2403473458920848, -82.87498365109819, 0, 0},
        {10, 0.7113650739643997, -40.331586663991324, 1, 1.5334339024226495},
        {100, 0.099601553702485, -84.27975768645058, 2, 2.9389537159283594},
    };
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(rows[k + 1]);
        const std::vector<std::string> field = Split(rows[k + 1], ',');
        ASSERT_EQ(field.size(), 9u);
        // The tolerance scales with the expected value, so where that is 0, as for the step at t =
        // 0, the field must be exactly 0.
        const auto near = [](const std::string& text, double value, double relative) {
            EXPECT_NEAR(std::stod(text), value, relative * std::abs(value));
        };
        near(field[1], expected[k].omega, 1e-15);
        near(field[2], expected[k].magnitude, 1e-9);
        near(field[4], expected[k].t, 0);
        near(field[5], expected[k].step, 1e-7);
        near(field[7], expected[k].phase, 1e-9);
        EXPECT_EQ(field[6], "");
    }

    // The same grid in Hz, from the option or from the file.
    const TResult hertz = Run({"eval", plant, "--omega-min", "1", "--omega-max", "100", "--t-max",
                               "2", "--samples", "3", "--hz"});
    ASSERT_EQ(hertz.status, 0) << hertz.err;
    // The header starts with "k,", whose comma is at index 1; searching from 2 finds the comma
    // that ends the second column.
    EXPECT_EQ(hertz.out.substr(0, hertz.out.find(',', 2)), "k,frequency_hz");
    // The limits stay in rad/s even with --hz and only the printed column is converted: the last
    // row shows 100 / (2 pi), about 15.9 Hz.
    EXPECT_NEAR(std::stod(Split(Split(hertz.out, '\n')[3], ',')[1]), 100 / (2 * M_PI), 1e-13);
    // Puts the range lines in front of the closing "end" by replacing that word with the lines and
    // a new "end".
    const std::string inHertz = WriteText(
        "hz.ztx", std::string(kPlant).replace(std::string(kPlant).find("end"), 3,
                                              "omega-min 1\nomega-max 100\ntime 2\nsamples 3\n"
                                              "units hz\nend"));
    EXPECT_EQ(Run({"eval", inHertz}).out, hertz.out);
    EXPECT_EQ(Run({"export", inHertz, "--to", "csv"}).out, hertz.out);
}

TEST_F(ExactCli, EvalKeepsTheClassicOutputUnlessRangesAreAsked)
{
    const std::string classic = WriteSystem("classic.ztx", {{72, 144}});
    const std::string plant = WriteText("plant.ztx", kPlant);
    const std::string before = Run({"eval", classic}).out;
    // With no range option the classic file gives kSamples rows below the header.
    EXPECT_EQ(Split(before, '\n').size(), size_t(kSamples + 1));
    const TResult asked = Run({"eval", classic, "--samples", "5", "--format", "json"});
    ASSERT_EQ(asked.status, 0) << asked.err;
    EXPECT_EQ(JsonArray(asked.out, "t").size(), 5u);

    // Several files share one header: the frequency unit is --hz's alone.
    const TResult both = Run({"eval", classic, plant, "--samples", "2", "--hz"});
    ASSERT_EQ(both.status, 0) << both.err;
    const std::vector<std::string> rows = Split(both.out, '\n');
    // One header, then two samples for each of two files. Row 3 is therefore the first row of the
    // second file, where k starts again at 0.
    ASSERT_EQ(rows.size(), 5u) << both.out;
    EXPECT_EQ(rows[0].substr(0, 20), "file,k,frequency_hz,");
    EXPECT_EQ(rows[3].substr(0, plant.size() + 3), plant + ",0,");
}

// A motor pole at -50 rad/s with gain 50: 50 / (s + 50), whose step rises in ln 9 / 50 s,
// settles within 2 % in ln 50 / 50 s and whose bandwidth is 50 rad/s (scipy.signal.freqs gives
// |H(50j)| = 1/sqrt(2)).
TEST_F(ExactCli, EvalMetricsOfAnExactFileCarryItsGainAndUnits)
{
    const std::string motor = WriteText("motor.ztx", "zentrix-exact 1\ngain 50\npole -50 0\nend\n");
    // Reads the number after a key in the JSON text. The 4 covers the two quotes, the colon and
    // the space around the name; stod stops at the first character that cannot belong to the
    // number.
    const auto figure = [](const std::string& json, const std::string& name) {
        const size_t at = json.find("\"" + name + "\": ");
        EXPECT_NE(at, std::string::npos) << name;
        return std::stod(json.substr(at + name.size() + 4));
    };
    // --hz changes only the bandwidth, 50 / (2 pi) = 7.9577...; the gain at zero and the times
    // must stay the same.
    const struct {
        std::vector<std::string> args;
        double bandwidth;
    } cases[] = {
        {{"eval", motor, "--metrics"}, 50},
        {{"eval", motor, "--metrics", "--hz"}, 7.957747154594767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const TResult result = Run(c.args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find("\"stable\": \"stable\""), std::string::npos) << result.out;
        EXPECT_NEAR(figure(result.out, "dc_gain"), 1, 1e-12);
        EXPECT_NEAR(figure(result.out, "rise_time"), 0.04394449154672439, 1e-9);
        EXPECT_NEAR(figure(result.out, "settling_time"), 0.07824046010856292, 1e-9);
        EXPECT_NEAR(figure(result.out, "bandwidth"), c.bandwidth, 1e-7 * c.bandwidth);
    }
}

TEST_F(ExactCli, EvalRefusesRangesThatMeanNothing)
{
    const std::string plant = WriteText("plant.ztx", kPlant);
    // This file sets only a lower limit and is valid alone. The conflict appears when --omega-max
    // 5 is combined with its omega-min 10, so the refusal names the file and has status 1, unlike
    // two clashing options, which give status 2.
    const std::string above =
        WriteText("above.ztx", "zentrix-exact 1\ngain 1\npole -1 0\nomega-min 10\nend\n");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"eval", plant, "--samples", "1"},
         2,
         "zentrix-cli: --samples: '1' is not a whole number from 2 to 100000\n"},
        {{"eval", plant, "--t-max", "0"},
         2,
         "zentrix-cli: --t-max: expects a finite number above 0, not '0'\n"},
        {{"eval", plant, "--omega-min", "10", "--omega-max", "1"},
         2,
         "zentrix-cli eval: --omega-min must be below --omega-max (try --help)\n"},
        {{"eval", above, "--omega-max", "5"},
         1,
         "zentrix-cli: " + above + ": omega-min 10 is not below omega-max 5\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const TResult result = Run(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.err);
    }
}

}  // namespace
