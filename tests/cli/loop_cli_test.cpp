/*
 * Checks the root locus and the closed-loop and margin figures that the command line prints,
 * mostly for one system with poles at 0, -1 and -2, against reference numbers. Each test writes a
 * system file, runs a command on it and picks values out of the printed text by line number and
 * key. The tests therefore depend on the layout of the JSON and CSV as well as on the numbers.
 * Refused input is checked by exit status and message.
 */
#include "cli_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

using LoopCli = TCliFixture;

// 1 / (s (s + 1)(s + 2)); its figures from tests/model/loop_reference.py.
const char kThreePoles[] = "zentrix-exact 1\ngain 1\npole 0 0\npole -1 0\npole -2 0\nend\n";

// Reads the number after the first occurrence of the quoted key, so callers pass a single line
// where a key such as "k" repeats. The 4 covers two quotes, the colon and the space. A missing key
// gives NaN, which also fails the caller's comparison; a value that is not a number, such as
// "infinite", makes stod throw.
double Figure(const std::string& json, const std::string& name)
{
    const size_t at = json.find("\"" + name + "\": ");
    EXPECT_NE(at, std::string::npos) << name;
    return at == std::string::npos ? NAN : std::stod(json.substr(at + name.size() + 4));
}

std::vector<std::string> Lines(const std::string& text)
{
    return Split(text, '\n');
}

TEST_F(LoopCli, LocusGivesBranchesAsymptotesBreakPointsAndCrossings)
{
    const std::string exact = WriteText("three.ztx", kThreePoles);
    const TResult result = Run({"locus", exact});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    // The fixed layout that the indexes below rely on: the opening brace, the branches key, three
    // branches, its closing bracket, asymptotes, breakaway, crossings and the closing brace.
    ASSERT_EQ(lines.size(), 10u) << result.out;
    EXPECT_EQ(lines[1], "  \"branches\": [");
    // Each branch from its own pole, in the file's order.
    EXPECT_EQ(lines[2].substr(0, 32), "    [{\"k\": 0, \"re\": 0, \"im\": 0},");
    EXPECT_EQ(lines[3].substr(0, 33), "    [{\"k\": 0, \"re\": -1, \"im\": 0},");
    EXPECT_EQ(lines[4].substr(0, 33), "    [{\"k\": 0, \"re\": -2, \"im\": 0},");
    // The centroid is (0 - 1 - 2) / 3 = -1, and three more poles than zeros give angles of 180 / 3
    // = 60 degrees and then steps of 120.
    EXPECT_EQ(lines[6], "  \"asymptotes\": {\"centroid\": -1, \"angles_deg\": [60, 180, 300]},");
    EXPECT_EQ(lines[7].substr(0, 23), "  \"breakaway\": [{\"k\": 0");
    // Break points solve 3s^2 + 6s + 2 = 0. The root -0.4226 gives K = 0.3849; the other, -1.5774,
    // needs a negative K and belongs to the complementary locus.
    EXPECT_NEAR(Figure(lines[7], "k"), 0.38490017945975047, 1e-12);
    EXPECT_NEAR(Figure(lines[7], "re"), -0.42264973081037427, 1e-12);
    // At s = j omega, s^3 + 3s^2 + 2s + K = 0 splits into omega^2 = 2 and K = 3 omega^2 = 6.
    EXPECT_NEAR(Figure(lines[8], "k"), 6, 1e-12);
    EXPECT_NEAR(Figure(lines[8], "omega"), 1.4142135623730951, 1e-12);

    // The classic file of the same system gives the same locus; CSV one row per point.
    const std::string classic = WriteSystem("three.cls", {{144, 144}, {72, 144}, {0, 144}});
    // The classic file holds pane positions: x = 144 is the origin and 72 pixels are one unit, so
    // 144, 72 and 0 stand for 0, -1 and -2, with y = 144 on the real axis.
    EXPECT_EQ(Run({"locus", classic}).out, result.out);
    const TResult csv = Run({"locus", exact, "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = Lines(csv.out);
    EXPECT_EQ(rows[0], "branch,k,re,im");
    EXPECT_EQ(rows[1], "0,0,0,0");
    size_t points = 0;
    for (size_t at = result.out.find("\"re\""); at != std::string::npos;
         at = result.out.find("\"re\"", at + 1))
        ++points;
    EXPECT_EQ(rows.size(), points);  // the header, and a row for each point but the break point
}

TEST_F(LoopCli, LocusEndsAtKMaxAndTracesTheComplementaryLocus)
{
    const std::string file = WriteText("three.ztx", kThreePoles);
    const struct {
        std::vector<std::string> args;
        std::string lastK, asymptotes;
        double breakK;
    } cases[] = {
        {{"locus", file, "--k-max", "10"},
         "10",
         "{\"centroid\": -1, \"angles_deg\": [60, 180, 300]}",
         0.38490017945975047},
        {{"locus", file, "--negative", "--k-max", "10"},
         "-10",
         "{\"centroid\": -1, \"angles_deg\": [0, 120, 240]}",
         -0.3849001794597502},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastK);
        const TResult result = Run(c.args);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<std::string> lines = Lines(result.out);
        for (size_t b = 2; b < 5; ++b) {
            const std::string& branch = lines[b];
            // The last point of the branch. The length 7 counts the six characters before the
            // number and the comma after it, so that 10 cannot match the start of 100 or 10.5.
            const size_t last = branch.rfind("{\"k\": ");
            EXPECT_EQ(branch.substr(last, 7 + c.lastK.size()), "{\"k\": " + c.lastK + ",");
        }
        EXPECT_NE(lines[6].find(c.asymptotes), std::string::npos) << lines[6];
        EXPECT_NEAR(Figure(lines[7], "k"), c.breakK, 1e-12);
    }
}

TEST_F(LoopCli, LocusRefusesWhatHasNoLocus)
{
    const std::string improper = WriteText(
        "improper.ztx", "zentrix-exact 1\ngain 1\npole -1 0\nzero -2 0\nzero -3 0\nend\n");
    const std::string file = WriteText("three.ztx", kThreePoles);
    // An empty err asks only for some message, without fixing its text. Status 2 stands for a
    // wrong command line, 1 for a file that cannot be used.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"locus"}, 2, "zentrix-cli locus: expected one FILE (try --help)\n"},
        {{"locus", file, "--k-max", "0"},
         2,
         "zentrix-cli: --k-max: expects a finite number above 0, not '0'\n"},
        {{"locus", file, file}, 2, ""},
        {{"locus", improper},
         1,
         "zentrix-cli: " + improper +
             ": the root locus needs no more zeros than poles (2 zeros, 1 poles)\n"},
        {{"locus", Path("missing.ztx")}, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const TResult result = Run(c.args);
        EXPECT_EQ(result.status, c.status);
        // A refused command must not leave a partial locus on standard output.
        EXPECT_EQ(result.out, "");
        if (c.err.empty())
            EXPECT_NE(result.err, "");
        else
            EXPECT_EQ(result.err, c.err);
    }
}

// The closed loop at K = 2.5: numpy.roots of den + K num (loop_reference.py).
TEST_F(LoopCli, EvalWithALoopGainEvaluatesTheClosedLoop)
{
    const std::string file = WriteText("three.ztx", kThreePoles);
    const TResult result = Run({"eval", file, "--loop-gain", "2.5", "--format", "json"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The pairs' numbers in order, the brackets dropped.
    const size_t start = result.out.find("\"closed_loop_poles\": [");
    ASSERT_NE(start, std::string::npos);
    // The key with its quotes, colon, space and opening bracket is 22 characters long; the rest of
    // that line holds the pairs.
    std::string line = result.out.substr(start + 22, result.out.find('\n', start) - start - 22);
    // Brackets become spaces because stod skips leading spaces but would throw on a bracket.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '[' || c == ']'; }, ' ');
    const std::vector<std::string> poles = Split(line, ',');
    // Three poles as flat pairs: pole i has its real part at 2i and its imaginary part at 2i + 1.
    ASSERT_EQ(poles.size(), 6u) << line;
    const double expected[][2] = {{-0.19970072753318976, 0.9599149840130203},
                                  {-0.19970072753318976, -0.9599149840130203},
                                  {-2.6005985449336215, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(std::stod(poles[2 * i]), expected[i][0], 1e-9);
        EXPECT_NEAR(std::stod(poles[2 * i + 1]), expected[i][1], 1e-9);
    }
    // The closed loop's step settles at 1 (an integrator in the loop); the margins are of K G:
    // 20 log10(6 / 2) at sqrt(2) rad/s.
    const TResult metrics = Run({"eval", file, "--loop-gain", "2", "--metrics"});
    ASSERT_EQ(metrics.status, 0) << metrics.err;
    EXPECT_NEAR(Figure(metrics.out, "final_value"), 1, 1e-9);
    EXPECT_NEAR(Figure(metrics.out, "gain_margin_db"), 9.542425094393249, 1e-9);
    EXPECT_NEAR(Figure(metrics.out, "phase_crossover"), 1.4142135623730951, 1e-9);

    // Only zero is refused here, while --k-max also refuses negative numbers.
    EXPECT_EQ(Run({"eval", file, "--loop-gain", "0"}).err,
              "zentrix-cli: --loop-gain: expects a finite number other than 0, not '0'\n");
    // Without a loop gain the output has no closed loop.
    EXPECT_EQ(Run({"eval", file, "--format", "json"}).out.find("closed_loop_poles"),
              std::string::npos);
}

// The margins follow the metrics' other keys: null where a crossover is missing, "infinite"
// where a margin is.
TEST_F(LoopCli, EvalMetricsEndWithTheOpenLoopsMargins)
{
    const std::string classic = WriteSystem("three.cls", {{144, 144}, {72, 144}, {0, 144}});
    // 0.5 / (s + 1) never reaches a magnitude of 1, and its phase stays above -90 degrees, so it
    // has neither crossover and both margins are infinite.
    const std::string small = WriteText("small.ztx", "zentrix-exact 1\ngain 0.5\npole -1 0\nend\n");
    const TResult three = Run({"eval", classic, "--metrics"});
    ASSERT_EQ(three.status, 0) << three.err;
    const std::string tail = three.out.substr(three.out.find("    \"bandwidth\""));
    const std::vector<std::string> lines = Lines(tail);
    // The bandwidth line, four margin lines and two closing braces.
    ASSERT_EQ(lines.size(), 7u) << tail;
    const char* keys[] = {"gain_margin_db", "phase_margin_deg", "phase_crossover",
                          "gain_crossover"};
    // The gain margin is 20 log10(6) = 15.56 dB. At the gain crossover, 0.4457 rad/s, the phase
    // margin is 90 - atan(0.4457) - atan(0.2229) = 53.41 degrees.
    const double values[] = {15.563025007672875, 53.41078617769919, 1.4142135623730951,
                             0.4457479596318946};
    for (size_t i = 0; i < 4; ++i) {
        // Four spaces of indent, two quotes, the colon and a space make the 8. Comparing from the
        // line's start also fixes the order of the keys.
        EXPECT_EQ(lines[i + 1].substr(0, std::string(keys[i]).size() + 8),
                  std::string("    \"") + keys[i] + "\": ");
        EXPECT_NEAR(Figure(lines[i + 1], keys[i]), values[i], 1e-6 * values[i]);
    }
    const TResult result = Run({"eval", small, "--metrics"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The closing braces are part of the match, which proves that nothing follows the margins.
    EXPECT_NE(result.out.find(",\n    \"gain_margin_db\": \"infinite\",\n"
                              "    \"phase_margin_deg\": \"infinite\",\n"
                              "    \"phase_crossover\": null,\n"
                              "    \"gain_crossover\": null\n  }\n}\n"),
              std::string::npos)
        << result.out;
}

}  // namespace
