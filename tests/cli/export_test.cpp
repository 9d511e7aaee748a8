/*
 * Checks how the program turns polynomial coefficients into placed roots, which figures eval
 * reports, and what export writes in each format. Systems are given as pixels and written to files
 * by the fixture, then the commands' output is compared with fixed text, with the model's own
 * values or with another command's output. Two tests go through an outside program: the scipy
 * export is run by Python and its numbers read back, and the SVG is drawn by a converter and
 * compared with the PNG picture pane by pane. Pixels map to the s-plane at 72 to a unit, with the
 * origin at (144, 144) and y growing downwards.
 */
#include "cli_fixture.h"
#include "python_run.h"

#include "model/export.h"
#include "model/placement.h"
#include "picture/picture.h"
#include "state/geometry.h"
#include "support/records.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

using Cli = TCliFixture;

// Parses the text that make prints into a record, so that the roots can be compared as pixels
// instead of as formatted text.
TSystem Read(const std::string& text)
{
    TSystem sys;
    std::istringstream in(text);
    in >> sys;
    return sys;
}

TEST_F(Cli, MakePlacesTheRootsOfCoefficientsOrRefusesThem)
{
    // The first denominator is (s + 0.5)^2 + 1.5^2, so its roots -0.5 +- 1.5i land at x = 144 - 36
    // = 108 and y = 144 +- 108, that is 252 and 36. The roots of 1,0,-4.84 are +-2.2, just past
    // the plane's edge at 2. A list that cannot be parsed gives status 2, while a readable one
    // whose roots or coefficients are refused gives status 1.
    const struct {
        std::vector<std::string> args;
        int status;
        std::vector<TPoint> poles, zeros;
        const char* err;
    } cases[] = {
        {{"--num", "1,1", "--den", "1,1,2.5"},
         0,
         {{108, 252}, {108, 36}},
         {{72, 144}},
         "largest placement error 0 (pixel grid 1/72)"},
        {{"--den", "1,2,1"}, 0, {{72, 144}, {72, 144}}, {}, "largest placement error"},
        {{"--den", " 1 , 2,\t1 "}, 0, {{72, 144}, {72, 144}}, {}, "largest placement error"},
        // After the other roots: the zero at -1 joins the one placed by --s-zero.
        {{"--num", "1,1", "--s-zero", "-1,0"}, 0, {}, {{72, 144}, {72, 144}}, ""},
        {{"--den", "1,0,-4.84"}, 1, {}, {}, "--den 1,0,-4.84: a root lies outside the s-plane"},
        {{"--den", "1,0,0,0,0,0,0,0,0,1"}, 1, {}, {}, "degree 9 is above 8"},
        {{"--num", "0,1"}, 1, {}, {}, "the leading coefficient is zero"},
        {{"--den", "1,inf"}, 1, {}, {}, "not a finite number"},
        {{"--den", "1,,2"}, 2, {}, {}, "'1,,2' is not a list of numbers"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"make"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TResult result = Run(args);
        EXPECT_EQ(result.status, c.status) << c.args[1] << ": " << result.err;
        // The expected text may stand anywhere in the message, and an empty one matches every
        // message.
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        // A refused command must leave standard output empty, so there is no system to read back.
        if (result.status != 0) {
            EXPECT_EQ(result.out, "");
            continue;
        }
        const TSystem sys = Read(result.out);
        EXPECT_EQ(Poles(sys), c.poles) << c.args[1];
        EXPECT_EQ(Zeros(sys), c.zeros) << c.args[1];
    }
}

TEST_F(Cli, EvalMetricsAddsTheFiguresWithNullWhereUndefined)
{
    const std::string pair = WriteSystem("pair.ztx", {{108, 252}});
    // The lines are compared as fragments, so 0.849 fixes only the leading digits. For the pair
    // without a zero, H(0) = 1 / 2.5 = 0.4 and the overshoot is exp(-pi * 0.5 / 1.5), about 35.09
    // %. The comma after -1 ends the number, so -1.5 or -10 would not match.
    const struct {
        std::string file;
        std::vector<const char*> lines;
    } cases[] = {
        {pair,
         {"\"stable\": \"stable\"", "\"stability_note\": null", "\"dc_gain\": 0.4",
          "\"rise_time\": 0.849", "\"overshoot_percent\": 35.09", "\"bandwidth\": 2.28"}},
        {WriteSystem("i.ztx", {{144, 144}}),
         {"\"stable\": \"marginally stable\"", "\"dc_gain\": \"infinite\"",
          "\"final_value\": null", "\"settling_time\": null", "\"bandwidth\": null"}},
        // A pole and a zero on one pixel at s = +1.
        {WriteSystem("c.ztx", {{216, 144}}, {{216, 144}}),
         {"\"stable\": \"unstable\"",
          "\"stability_note\": \"the pole at 1.000 is cancelled by a zero\""}},
        // (s - 1)/(s + 1)^2: H(0) = -1 (scipy.signal.freqs).
        {WriteSystem("n.ztx", {{72, 144}, {72, 144}}, {{216, 144}}), {"\"dc_gain\": -1,"}},
    };
    for (const auto& c : cases) {
        const TResult result = Run({"eval", c.file, "--metrics"});
        ASSERT_EQ(result.status, 0) << result.err;
        // The first and last occurrence coincide, so the key is not written twice.
        EXPECT_EQ(result.out.find("\"metrics\""), result.out.rfind("\"metrics\""));
        for (const char* line : c.lines)
            EXPECT_NE(result.out.find(line), std::string::npos) << c.file << ": " << line;
    }

    // The figures appear only on request, and CSV output cannot be combined with them.
    EXPECT_EQ(Run({"eval", pair, "--format", "json"}).out.find("metrics"), std::string::npos);
    EXPECT_EQ(Run({"eval", pair, "--format", "csv", "--metrics"}).status, 2);
}

// (s + 1) / ((s + 0.5)^2 + 1.5^2), clicked below the axis, and s^2 / (s + 1)^2 with a zero at
// the origin twice.
const std::vector<TPoint> kPairPoles{{108, 252}};
const std::vector<TPoint> kPairZeros{{72, 144}};

TEST_F(Cli, ExportWritesTheTransferFunctionAsCode)
{
    const std::string pair = WriteSystem("pair.ztx", kPairPoles, kPairZeros);
    const std::string repeated =
        WriteSystem("r.ztx", {{72, 144}, {72, 144}}, {{144, 144}, {144, 144}});
    const std::string empty = WriteSystem("e.ztx", {});
    // The whole text is compared, spaces and line ends included. A repeated root becomes a power,
    // s^{2} in place of s s, and a system without roots still needs a valid fraction, so its empty
    // products are written as 1. The pole clicked below the axis is listed before its mirror
    // image.
    const struct {
        std::string file, to, text;
    } cases[] = {
        {pair, "latex",
         "\\begin{equation}\n"
         "  H(s) = k \\, \\frac{(s + 1)}{\\left(s^{2} + s + 2.5\\right)}\n"
         "       = k \\, \\frac{s + 1}{s^{2} + s + 2.5}, \\qquad k = 1\n"
         "\\end{equation}\n"},
        {repeated, "latex",
         "\\begin{equation}\n"
         "  H(s) = k \\, \\frac{s^{2}}{(s + 1)^{2}}\n"
         "       = k \\, \\frac{s^{2}}{s^{2} + 2 s + 1}, \\qquad k = 1\n"
         "\\end{equation}\n"},
        {empty, "latex",
         "\\begin{equation}\n"
         "  H(s) = k \\, \\frac{1}{1}\n"
         "       = k \\, \\frac{1}{1}, \\qquad k = 1\n"
         "\\end{equation}\n"},
        {pair, "matlab",
         "% H(s) = prod(s - z) / prod(s - p), gain 1, as placed in Zentrix\n"
         "z = [-1];\np = [-0.5-1.5i; -0.5+1.5i];\nk = 1;\nH = zpk(z, p, k)\n"
         "G = tf([1 1], [1 1 2.5])\n"},
        {empty, "matlab",
         "% H(s) = prod(s - z) / prod(s - p), gain 1, as placed in Zentrix\n"
         "z = [];\np = [];\nk = 1;\nH = zpk(z, p, k)\nG = tf([1], [1])\n"},
        {pair, "python",
         "# H(s) = prod(s - z) / prod(s - p), gain 1, as placed in Zentrix\nimport control\n\n"
         "zeros = [-1]\npoles = [(-0.5-1.5j), (-0.5+1.5j)]\ngain = 1\n"
         "H = control.zpk(zeros, poles, gain)\nprint(H)\n"},
    };
    for (const auto& c : cases) {
        const TResult result = Run({"export", c.file, "--to", c.to});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.text) << c.to;
    }
}

// A root off the grid's simple fractions must read back bit for bit.
TEST_F(Cli, ExportedScipyCodeRunsAndGivesTheProgramsRootsAndMagnitude)
{
    // These pixels give values such as -43/72 and 67/72, which have no finite decimal or binary
    // form, so an export that rounds its digits would be caught.
    const std::vector<TPoint> poles{{101, 173}, {130, 144}}, zeros{{211, 144}};
    const std::string file = WriteSystem("s.ztx", poles, zeros);
    const TResult code = Run({"export", file, "--to", "scipy"});
    ASSERT_EQ(code.status, 0) << code.err;
    const std::string script = Path("check.py");
    // repr prints enough digits to restore a double exactly. The order of the printed numbers,
    // roots first, then the magnitudes and the last step value, must match the order in which they
    // are read below.
    std::ofstream(script) << code.out
                          << "for v in (list(poles) + list(zeros)):\n"
                             "    print(repr(complex(v).real), repr(complex(v).imag))\n"
                             "for m in magnitude: print(repr(float(m)))\n"
                             "print(repr(float(step[-1])))\n";
    const TPythonRun python = RunPython(script);
    ASSERT_EQ(python.status, 0) << python.output;

    std::istringstream in(python.output);
    // Python writes a decimal point whatever the locale, so the stream must not follow a global
    // one that expects a comma.
    in.imbue(std::locale::classic());
    // The mirror image of (101, 173) is written out, 288 - 173 = 115, and stands right after its
    // pole, because the roots are compared position by position with the exported lists.
    TSystem sys = WithRoots({poles[0], {101, 115}, poles[1]}, zeros);
    sys.CalcGetOutput(1);
    std::vector<TComplex> expected = PoleValues(sys);
    for (const TComplex& z : ZeroValues(sys))
        expected.push_back(z);
    for (const TComplex& root : expected) {
        double re = 0, im = 0;
        in >> re >> im;
        // Equality without a tolerance: a root has to survive the trip through the exported text
        // unchanged.
        EXPECT_EQ(TComplex(re, im), root);
    }
    for (int k = 0; k < kSamples; ++k) {
        double m = 0;
        in >> m;
        // The small absolute term keeps the tolerance above zero where the magnitude itself is
        // close to 0.
        EXPECT_NEAR(m, sys.MagVector[k], 1e-5 * sys.MagVector[k] + 1e-7) << k;
    }
    double last = 0;
    in >> last;
    EXPECT_NEAR(last, sys.OutputVector[kSamples - 1], 1e-4);
    // A failed read leaves the stream failed, so this one check covers every number read above,
    // including output that ended too early.
    EXPECT_TRUE(in) << python.output;
}

TEST_F(Cli, ExportWritesTheResponsesAsEvalAndThePanesAsPictures)
{
    const std::string pair = WriteSystem("pair.ztx", kPairPoles, kPairZeros);
    for (const char* format : {"csv", "json"})
        EXPECT_EQ(Run({"export", pair, "--to", format}).out,
                  Run({"eval", pair, "--format", format}).out)
            << format;

    ASSERT_EQ(Run({"export", pair, "--to", "png", "-o", Path("e.png")}).status, 0);
    ASSERT_EQ(Run({"render", pair, "-o", Path("r.png")}).status, 0);
    // Compares decoded pixels, so the two files may differ in their bytes.
    EXPECT_EQ(QImage(Path("e.png").c_str()), QImage(Path("r.png").c_str()));

    ASSERT_EQ(Run({"export", pair, "--to", "svg", "-o", Path("e.svg")}).status, 0);
    std::ifstream in(Path("e.svg"));
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
    // An image element would mean that a bitmap was embedded where lines are expected.
    EXPECT_EQ(svg.find("<image"), std::string::npos);

    // SVG without -o is refused as wrong usage, as is a format that export does not know.
    EXPECT_EQ(Run({"export", pair, "--to", "svg"}).status, 2);
    EXPECT_EQ(Run({"export", pair, "--to", "pdf"}).status, 2);
}

}  // namespace

namespace {

// A pixel that would be seen on white: the grid's grey and every system's colour, not the
// faint fringe that smoothing puts round the SVG's text.
bool Ink(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 192;
}

// The share of the ink of a in the pane that has ink of b at most one pixel away: the text,
// which the other renderer smooths, shifts its edges by a pixel; a line that is missing does not.
double InkFoundIn(const QImage& a, const QImage& b, const QRect& pane)
{
    int ink = 0, found = 0;
    // QRect's bottom and right are the last pixels inside the rectangle, hence <=.
    for (int y = pane.top(); y <= pane.bottom(); ++y) {
        for (int x = pane.left(); x <= pane.right(); ++x) {
            if (!Ink(a, x, y))
                continue;
            ++ink;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = pane.contains(x + dx, y + dy) && Ink(b, x + dx, y + dy);
            found += near;
        }
    }
    // A pane of a without ink counts as fully found, which also avoids dividing by zero. One call
    // therefore says nothing about extra ink in b; the test calls it in both directions.
    return ink ? double(found) / ink : 1.0;
}

}  // namespace

// The SVG drawn by another program shows what the PNG shows: the dotted grids, the axes, the
// glyphs and the curves of the current system and the slots, on both magnitude scales.
TEST_F(Cli, TheSvgDrawsTheInkOfThePngPaneByPane)
{
    const struct {
        std::vector<TPoint> poles, zeros;
        int16_t showStep, scaleLinear;
    } cases[] = {
        {kPairPoles, kPairZeros, 1, 1},
        {{{72, 144}}, {{100, 100}, {120, 144}}, 0, 0},
    };
    for (const auto& c : cases) {
        auto state = std::make_unique<TZentrixState>();
        state->System[0] = WithRoots(c.poles, c.zeros);
        state->ShowStep = c.showStep;
        state->ScaleLinear = c.scaleLinear;
        state->System[0].CalcGetOutput(c.showStep);
        state->System[2] = WithRoots({{130, 60}, {130, 228}});
        state->System[2].CalcGetOutput(1);
        // Switches slot 2 on, so the pictures hold a second system besides the current one in slot
        // 0.
        state->Overlay[2] = 1;
        state->LoadBitmaps();
        const QImage png = PanesImage(*state);
        WriteText("panes.svg", PanesSvg(*state));
        // Drawing at the PNG's size makes the two pictures comparable pixel by pixel, and the
        // white background matters because Ink judges darkness. The quotes keep a path with spaces
        // in one piece.
        const std::string draw = std::string(ZENTRIX_RSVG_CONVERT) + " -w " +
                                 std::to_string(png.width()) + " -h " +
                                 std::to_string(png.height()) + " -b white -o '" +
                                 Path("drawn.png") + "' '" + Path("panes.svg") + "'";
        ASSERT_EQ(std::system(draw.c_str()), 0) << draw;
        const QImage drawn = QImage(Path("drawn.png").c_str()).convertToFormat(png.format());
        ASSERT_EQ(drawn.size(), png.size());
        for (const auto& [name, pane] :
             {std::pair{"splane", kSplaneRect}, std::pair{"magnitude", kScope1Rect},
              std::pair{"time", kScope2Rect}}) {
            SCOPED_TRACE(std::string(name) + (c.showStep ? " step" : " impulse"));
            // Up to 0.5 % of the ink may lack a partner, 10 pixels in 2000. This direction finds
            // what the SVG lacks, the next one what it draws in addition.
            EXPECT_GE(InkFoundIn(png, drawn, pane), 0.995);
            EXPECT_GE(InkFoundIn(drawn, png, pane), 0.995);
        }
    }
}
