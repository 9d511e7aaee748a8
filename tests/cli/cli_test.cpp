/*
 * Drives the commands of zentrix-cli, mostly by handing argument lists to the fixture's Run and
 * comparing exit status, standard output and standard error. Input files come from WriteSystem,
 * which places roots as clicks, or from WriteText when the record has to be damaged. Numeric
 * results are checked against closed forms such as e^-t, and messages mostly word for word, so a
 * change of wording has to be made here as well. Status 2 stands for a command line that is not
 * understood and 1 for a request or file that fails. The last test starts the built program
 * through the shell, since Run does not pass through a process's own exit status.
 */
#include "cli_fixture.h"

#include <QFileInfo>

#include <charconv>
#include <cstdlib>
#include <sys/wait.h>

namespace {

using Cli = TCliFixture;

// Reads straight to float, without a double in between that would round twice, and without regard
// to the locale. Text that is no number gives 0, so an expected 0 would not tell a bad field from
// a good one.
float ParseFloat(const std::string& text)
{
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The value of one column in one row of eval's CSV.
std::string CsvField(const std::string& csv, int row, int column)
{
    // Row 0 is the first line after the header, hence the + 1. An absent row or column throws from
    // at() and so fails the test, while an empty last field still counts as a column.
    return Split(Split(csv, '\n').at(size_t(row) + 1), ',').at(size_t(column));
}

TEST_F(Cli, EvalPrintsTheWorkedResponsesExactly)
{
    // Pixel x = 72 is s = (72 - 144) / 72 = -1 and y = 144 is the real axis, so this file holds
    // 1/(s + 1).
    const std::string pole = WriteSystem("pole.ztx", {{72, 144}});
    const TResult impulse = Run({"eval", pole, "--impulse"});
    ASSERT_EQ(impulse.status, 0) << impulse.err;
    const std::vector<std::string> lines = Split(impulse.out, '\n');
    // One header and 128 samples.
    ASSERT_EQ(lines.size(), 129u);
    EXPECT_EQ(lines[0],
              "k,omega,magnitude,magnitude_db,t,response,impulse_weight,phase_deg,group_delay_s");

    // Columns count from 0 in the header above: 1 is omega, 2 the magnitude 1/sqrt(1 + w^2), 4 the
    // time and 5 the impulse response e^-t. Time advances by 10/128 = 0.078125 s a row, so row 64
    // is t = 5 with e^-5 = 0.0067379 and row 127 is t = 9.921875.
    struct Cell {
        int row, column;
        float value;
    } cells[] = {
        {0, 1, 0.1f},           {127, 1, 100.0f},         {0, 2, 0.99503720f}, {127, 2, 0.0099995f},
        {1, 4, 0.078125f},      {127, 4, 9.921875f},      {0, 5, 1.0f},        {1, 5, 0.92484885f},
        {64, 5, 0.0067379647f}, {127, 5, 4.9089296e-05f},
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(testing::Message() << "row " << cell.row << " column " << cell.column);
        EXPECT_FLOAT_EQ(ParseFloat(CsvField(impulse.out, cell.row, cell.column)), cell.value);
    }
    // 20 * log10(0.9950372) = -0.0432137 dB. The value lies close to 0, where a comparison in
    // float steps would be far stricter than the logarithm of a float magnitude can meet, so the
    // tolerance is absolute.
    EXPECT_NEAR(std::stod(CsvField(impulse.out, 0, 3)), -0.0432137, 1e-6);
    EXPECT_EQ(CsvField(impulse.out, 0, 6).size(), 0u);  // a proper system has no impulses
    // 1/(s + 1): the phase -atan(w) and the group delay 1/(1 + w^2).
    const struct {
        int row;
        double phaseDeg, delay;
    } phases[] = {{0, -5.7105931374996428, 0.99009900990099009},
                  {127, -89.427061302316517, 9.9990000999900015e-05}};
    for (const auto& p : phases) {
        EXPECT_NEAR(std::stod(CsvField(impulse.out, p.row, 7)), p.phaseDeg, 1e-6) << p.row;
        EXPECT_NEAR(std::stod(CsvField(impulse.out, p.row, 8)), p.delay, 1e-7) << p.row;
    }

    // Neither --step nor --impulse is given here: the step is the default input.
    const TResult step = Run({"eval", pole, "--format", "json"});
    ASSERT_EQ(step.status, 0) << step.err;
    EXPECT_NE(step.out.find("\"input\": \"step\""), std::string::npos);
    const std::vector<std::string> response = JsonArray(step.out, "response");
    ASSERT_EQ(response.size(), 128u);
    EXPECT_EQ(response[0], "0");
    // These lie near 1 - e^-t but are not its exact rounding. At row 127 the formula gives about
    // 0.99995091, which is further from 0.99995142 than EXPECT_FLOAT_EQ allows, so the numbers
    // cannot be renewed from the formula.
    EXPECT_FLOAT_EQ(ParseFloat(response[1]), 0.07515119f);
    EXPECT_FLOAT_EQ(ParseFloat(response[127]), 0.99995142f);
    EXPECT_NE(step.out.find("\"impulse_weights\": []"), std::string::npos);
    EXPECT_EQ(JsonArray(step.out, "phase_deg").size(), 128u);
    EXPECT_EQ(JsonArray(step.out, "group_delay_s").size(), 128u);
}

TEST_F(Cli, EvalListsTheImpulseWeights)
{
    // The weights belong to the part of the output that is a polynomial in s. With no roots it is
    // 1. A zero at -1 gives s + 1, so two weights for an impulse; for a step, (s + 1)/s = 1 + 1/s
    // leaves one. The last case has its pole at x = 0, s = -2: (s + 1)/(s + 2) = 1 - 1/(s + 2),
    // again one.
    struct Case {
        std::vector<TPoint> poles, zeros;
        const char* input;
        const char* weights;
    } cases[] = {
        {{}, {}, "--impulse", "\"impulse_weights\": [1]"},
        {{}, {{72, 144}}, "--impulse", "\"impulse_weights\": [1, 1]"},
        {{}, {{72, 144}}, "--step", "\"impulse_weights\": [1]"},
        {{{0, 144}}, {{72, 144}}, "--impulse", "\"impulse_weights\": [1]"},
    };
    for (const Case& c : cases) {
        const std::string file = WriteSystem("w.ztx", c.poles, c.zeros);
        const TResult result = Run({"eval", file, c.input, "--format", "json"});
        ASSERT_EQ(result.status, 0) << result.err;
        // The searched text includes the closing bracket, so a list with further weights does not
        // match.
        EXPECT_NE(result.out.find(c.weights), std::string::npos) << c.weights << "\n" << result.out;
    }
    const std::string empty = WriteSystem("empty.ztx", {});
    const TResult csv = Run({"eval", empty, "--impulse"});
    // In CSV the weight stands in its own column, the seventh, while the response beside it stays
    // 0: the impulse is not mixed into the sampled curve.
    EXPECT_EQ(Split(csv.out, '\n').at(1), "0,0.1,1,0,0,0,1,0,0");
}

TEST_F(Cli, MakePlacesRootsAsTheMouseDoes)
{
    // The expected start is the number of poles, the number of zeros, then the pole positions. An
    // empty start marks a case that has to fail. A root off the axis brings its mirror image: y =
    // 100 adds 288 - 100 = 188. In the second case y = 148 and 146 fall onto the axis at 144, and
    // the pole at x = 100 joins the one at 102. For -0.5,1.5 the pixel is 144 - 36 = 108 and 144 +
    // 108 = 252. In the last, 0.01 * 72 = 0.72 rounds up to 145.
    struct Case {
        std::vector<std::string> args;
        const char* start;
    } cases[] = {
        {{"--pole", "100,100"}, "2 0 100 100 100 188 0 0"},
        {{"--pole", "102,148", "--pole", "100,146"}, "2 0 102 144 102 144 0 0"},
        {{"--s-pole", "-0.5,1.5"}, "2 0 108 252 108 36 0 0"},
        {{"--s-zero", "-1,0", "--zero", "290,290"}, ""},
        {{"--zero", "10,150", "--s-pole", "0.01,0"}, "1 2 145 144 0 0"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"make"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TResult result = Run(args);
        SCOPED_TRACE(c.args.back());
        if (*c.start == '\0') {
            EXPECT_EQ(result.status, 1);
            // The message has to name the root that failed, not the valid one given before it.
            EXPECT_NE(result.err.find("290,290"), std::string::npos) << result.err;
            continue;
        }
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out.rfind(c.start, 0), 0u) << result.out.substr(0, 40);
        // The record ends each value with a space, so the count of spaces is the count of values;
        // it is the same however many roots are placed, as unused places are written too.
        EXPECT_EQ(std::count(result.out.begin(), result.out.end(), ' '), 429);
    }
}

// 2 for a command line that cannot be understood, 1 for a system that cannot be made from
// values that were understood.
TEST_F(Cli, MakeRefusesWhatTheMouseCannotDo)
{
    // The five poles at the end of the refused group lie off the axis and take two places each:
    // four pairs fill the record's 8 poles and the fifth has no room. With 100;100 no pair of
    // numbers can be read at all, which makes it a usage error.
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"make", "--s-pole", "2.5,0"}, 1},
        {{"make", "--s-pole", "3,0"}, 1},
        {{"make", "--pole", "-1,144"}, 1},
        {{"make", "--pole", "288,144"}, 1},
        {{"make", "--pole", "1.5,144"}, 1},
        {{"make", "--pole", "10,10", "--pole", "20,20", "--pole", "30,30", "--pole", "40,40",
          "--pole", "50,50"},
         1},
        {{"make", "--pole", "100;100"}, 2},
        {{"make", "--frobnicate"}, 2},
    };
    for (const auto& c : cases) {
        const TResult result = Run(c.args);
        EXPECT_EQ(result.status, c.status) << c.args.back();
        // Exactly one line break means that a refusal is one whole line, without a usage text
        // after it.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

TEST_F(Cli, OptionsAreTakenOnceWithAValueAndDashDashEndsThem)
{
    const std::string pole = WriteSystem("-dash.ztx", {{72, 144}});
    // Options with a single value may appear once, even if the values differ, while --pole adds a
    // root each time and may repeat. After -- an argument is an operand whatever it looks like:
    // eval and check look for a file named --step or --help and end with 1, while make takes no
    // operands and ends with 2.
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* err;
    } cases[] = {
        {{"make", "--den", ""}, 2, "zentrix-cli: --den: the value is empty\n"},
        {{"make", "--num", "1,1", "--den", "1,3", "--num", "1,2"},
         2,
         "zentrix-cli: --num: given more than once\n"},
        {{"make", "-o", "a.ztx", "-o", "b.ztx"}, 2, "zentrix-cli: -o: given more than once\n"},
        {{"export", pole, "--to", "csv", "-o", ""}, 2, "zentrix-cli: -o: the value is empty\n"},
        {{"eval", pole, "--format", "csv", "--format", "json"},
         2,
         "zentrix-cli: --format: given more than once\n"},
        {{"make", "--pole", "100,100", "--pole", "72,144"}, 0, ""},
        {{"eval", "--", pole}, 0, ""},
        {{"check", "--", pole}, 0, ""},
        {{"eval", pole, "--", "--step"}, 1, "zentrix-cli: --step: No such file or directory\n"},
        {{"make", "--", "--step"}, 2, "zentrix-cli make: unexpected '--step' (try --help)\n"},
        {{"check", "--", "--help"}, 1, "zentrix-cli: --help: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const TResult result = Run(c.args);
        EXPECT_EQ(result.status, c.status);
        // The whole text is compared, so the cases that succeed also have to leave standard error
        // empty.
        EXPECT_EQ(result.err, c.err);
    }
}

TEST_F(Cli, DashAsTheOutputIsStandardOutput)
{
    const std::string pole = WriteSystem("pole.ztx", {{72, 144}});
    const std::string made = Run({"make", "--pole", "72,144"}).out;
    ASSERT_FALSE(made.empty());
    // Text output has to be the same bytes with -o - as without the option.
    EXPECT_EQ(Run({"make", "--pole", "72,144", "-o", "-"}).out, made);
    EXPECT_EQ(Run({"export", pole, "--to", "csv", "-o", "-"}).out,
              Run({"export", pole, "--to", "csv"}).out);
    // PNG data starts with byte 0x89 and the letters PNG. P is no hexadecimal digit, so the escape
    // ends before it.
    EXPECT_EQ(Run({"render", pole, "-o", "-"}).out.rfind("\x89PNG", 0), 0u);
    EXPECT_NE(Run({"export", pole, "--to", "svg", "-o", "-"}).out.find("<svg"), std::string::npos);
    // Run works in the test's own process, so a file wrongly named - would appear in its current
    // folder.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("-")));
}

TEST_F(Cli, UsageErrorsNameTheArgumentInOneLine)
{
    // The texts follow the program name directly. Errors about an option's value begin with a
    // colon, and those about a command's arguments begin with the command.
    struct Case {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"eval", "a", "--jobs"}, ": --jobs: expects a value (try --help)"},
        {{"eval", "a", "--format", "xml"}, ": --format: 'xml' is not one of csv, json"},
        {{"eval", "a", "--format"}, ": --format: expects a value (try --help)"},
        {{"eval", "a", "--jobs", "4294967297"},
         ": --jobs: '4294967297' is not a whole number from 1 to 2147483647"},
        {{"eval", "-x"}, " eval: unexpected '-x' (try --help)"},
        {{"eval", "--step"}, " eval: expected a FILE (try --help)"},
        {{"make", "x"}, " make: unexpected 'x' (try --help)"},
        {{"make", "-o"}, ": -o: expects a value (try --help)"},
        {{"make", "--pole", "1.5,1", "--frobnicate"},
         " make: unexpected '--frobnicate' (try --help)"},
        {{"make", "--s-pole", "nan,0"}, ": --s-pole: expects two numbers as A,B, not 'nan,0'"},
        {{"make", "--s-zero", "0,-nan"}, ": --s-zero: expects two numbers as A,B, not '0,-nan'"},
        {{"make", "--zero", "nan,144"}, ": --zero: expects two numbers as A,B, not 'nan,144'"},
        {{"make", "--den", "1,a"}, ": --den: '1,a' is not a list of numbers as A,B,C"},
        {{"render", "a", "--slot", "1", "--slot", "2", "--slot", "3", "--slot", "4", "--slot", "5"},
         ": --slot: at most four slots"},
        {{"render", "a", "-o", "b.png", "--pane", "bogus"},
         ": --pane: 'bogus' is not one of splane, magnitude, time, phase, all"},
        {{"render", "a", "b", "-o", "c.png"}, " render: unexpected 'b' (try --help)"},
        {{"render", "a", "--db"}, " render: expected a FILE and -o OUT.png (try --help)"},
        {{"export", "a", "--to", "docx"},
         ": --to: 'docx' is not one of python, scipy, matlab, latex, svg, png, csv, json"},
    };
    // The files a and b are not created: the command line has to be refused with 2 before a
    // missing file could give 1. In the same way --pole 1.5,1, which alone ends with 1, gives way
    // to the unknown option after it. A nan is refused as no number here, whereas inf passes as a
    // number and fails later as a position.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const TResult result = Run(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, std::string("zentrix-cli") + c.err + "\n");
        EXPECT_TRUE(result.out.empty());
    }
}

TEST_F(Cli, MakeNamesTheRootThatCannotBePlaced)
{
    // A full record of real roots, then the option once more.
    auto beyondTheCapacity = [](const std::string& option, int count, const std::string& last) {
        // Both fillers lie on the real axis and so take one place each; count is therefore the
        // number of places used before the last root is tried.
        std::vector<std::string> args;
        for (int i = 0; i < count; ++i)
            args.insert(args.end(), {option, option == "--pole" ? "10,144" : "-1,0"});
        args.insert(args.end(), {option, last});
        return args;
    };
    // Eight real poles leave no room for a ninth. Seven zeros leave one place, but -1,1 needs two
    // for its conjugate pair, so it is refused as well. 1e10 and -1e300 are beyond the range of an
    // int, yet have to be reported as outside the pane. The value comes back as it was typed, with
    // the space in 1.5, 1.
    struct Case {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {beyondTheCapacity("--pole", 8, "10,144"), "--pole 10,144 does not fit: at most 8 poles"},
        {beyondTheCapacity("--s-zero", 7, "-1,1"), "--s-zero -1,1 does not fit: at most 8 zeros"},
        {{"--pole", "300,10"}, "--pole 300,10 is not a pixel of the pane (whole numbers 0..287)"},
        {{"--pole", "1e10,5"}, "--pole 1e10,5 is not a pixel of the pane (whole numbers 0..287)"},
        {{"--zero", "5,-1e300"},
         "--zero 5,-1e300 is not a pixel of the pane (whole numbers 0..287)"},
        {{"--pole", "inf,144"}, "--pole inf,144 is not a pixel of the pane (whole numbers 0..287)"},
        {{"--pole", "1.5, 1"}, "--pole 1.5, 1 is not a pixel of the pane (whole numbers 0..287)"},
        {{"--s-pole", "-inf,0"}, "--s-pole -inf,0 lies outside the s-plane (-2..2 on both axes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        std::vector<std::string> args = {"make"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TResult result = Run(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, std::string("zentrix-cli make: ") + c.err + "\n");
    }
    // Blanks around the numbers are accepted, and 287 is the last pixel a click can have.
    EXPECT_EQ(Run({"make", "--pole", " 287 , 144 "}).status, 0);
}

TEST_F(Cli, MakeWritesTheFileItIsGiven)
{
    const TResult result = Run({"make", "--s-pole", "-1,0", "-o", Path("made.ztx")});
    ASSERT_EQ(result.status, 0) << result.err;
    // Reading the file back with check shows that it was written whole and with its root inside
    // the plane.
    const TResult check = Run({"check", Path("made.ztx")});
    EXPECT_EQ(check.status, 0) << check.err;
}

TEST_F(Cli, CheckNamesTheFirstValueThatFailed)
{
    // A null text asks for a good file from WriteSystem. Value numbers count from 1: the two
    // counts are values 1 and 2, so 2 0 100 ends before value 4, the y of the first pole. In the
    // last case 9 poles exceed the capacity of 8, which is found at value 1 before the rest is
    // missed.
    struct Case {
        const char* name;
        const char* text;
        int status;
        const char* says;
    } cases[] = {
        {"good.ztx", nullptr, 0, "complete"},
        {"short.ztx", "2 0 100", 1, "value 4 (PolePos[0].y)"},
        {"garbled.ztx", "2 0 x 1", 1, "value 3 (PolePos[0].x)"},
        {"refused.ztx", "9 0 ", 1, "value 1 (NumPoles) is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file =
            c.text ? WriteText(c.name, c.text) : WriteSystem(c.name, {{72, 144}});
        const TResult result = Run({"check", file});
        EXPECT_EQ(result.status, c.status);
        // Success is reported on standard output and failure on standard error, so the text is
        // looked for in both together.
        EXPECT_NE((result.out + result.err).find(c.says), std::string::npos)
            << result.out << result.err;
    }
    EXPECT_EQ(Run({"check", Path("missing.ztx")}).status, 1);
    // eval has to refuse a cut file too, not compute with the part that was read.
    EXPECT_EQ(Run({"eval", WriteText("bad.ztx", "1 0 ")}).status, 1);
}

// A whole file may still hold a root that no click can place: check points it out, eval
// computes with it.
TEST_F(Cli, CheckSaysWhenARootLiesOutsideThePlane)
{
    // The index counts from 0, unlike the numbers in check's messages. Two counts and 8 poles of
    // two coordinates come first, so ZeroPos[0].x has index 2 + 8 * 2 = 18. Pixel 288 is s = 2,
    // the edge of the plane, and passes here although a click ends at 287.
    const struct {
        int value;  // the position of the coordinate in the text form
        const char* coordinate;
        const char* says;
    } cases[] = {
        {2, "32767", "PolePos[0] at (32767, 100) lies outside the s-plane"},
        {5, "-1", "PolePos[1] at (72, -1) lies outside the s-plane"},
        {18, "289", "ZeroPos[0] at (289, 144) lies outside the s-plane"},
        {18, "288", nullptr},
    };
    TSystem sys;
    int x = 72, y = 100;
    // The pole lies off the axis, so it fills PolePos[0] at (72, 100) and PolePos[1] at (72, 188);
    // the case with index 5 changes the y of the second.
    sys.CreatePole(x, y);
    x = 200;
    y = 144;
    sys.CreateZero(x, y);
    sys.CalcGetOutput(1);
    std::ostringstream whole;
    whole << sys;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coordinate);
        std::vector<std::string> values = Split(whole.str(), ' ');
        values[size_t(c.value)] = c.coordinate;
        std::string text;
        // The text ends with a space, so Split gives an empty last part; the loop leaves it out to
        // keep the number of values unchanged.
        for (size_t i = 0; i + 1 < values.size(); ++i)
            text += values[i] + " ";
        const std::string file = WriteText("far.ztx", text);
        const TResult check = Run({"check", file});
        if (c.says) {
            EXPECT_EQ(check.status, 1);
            EXPECT_EQ(check.err,
                      "zentrix-cli: " + file + ": " + c.says + " (pixels 0..288 on both axes)\n");
        } else {
            EXPECT_EQ(check.status, 0) << check.err;
        }
        // This holds for the refused files as well: a position outside the plane is a complaint of
        // check, not a reading error.
        EXPECT_EQ(Run({"eval", file}).status, 0);
    }
}

TEST_F(Cli, WrongUsageExitsWithTwoAndHelpWithZero)
{
    const std::vector<std::string> wrong[] = {
        {},
        {"frobnicate"},
        {"eval"},
        {"eval", "a", "--format", "xml"},
        {"check"},
        {"check", "a", "b"},
        {"render", "a"},
        {"render", "a", "-o", "b.png", "--pane", "left"},
        {"check", "--", "a", "b"},
    };
    // The status alone is compared here, from no command at all to a second operand for check
    // behind --.
    for (const std::vector<std::string>& args : wrong)
        EXPECT_EQ(Run(args).status, 2) << (args.empty() ? "" : args.back());
    for (const char* command : {"eval", "make", "render", "check"}) {
        const TResult help = Run({command, "--help"});
        EXPECT_EQ(help.status, 0);
        // Help that was asked for goes to standard output and opens with the usage of that very
        // command.
        EXPECT_EQ(help.out.rfind(std::string("usage: zentrix-cli ") + command, 0), 0u);
    }
}

TEST_F(Cli, TheVersionIsTheProjects)
{
    const TResult version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version is joined by the preprocessor's literal concatenation, so the macro has to
    // expand to a string literal.
    EXPECT_EQ(version.out, "zentrix-cli " ZENTRIX_PROJECT_VERSION "\n");
}

// Every option of every command is told of in the usage, the command's help and the manual.
TEST_F(Cli, HelpAndManualTellOfEveryOption)
{
    std::ifstream in(ZENTRIX_CLI_MANUAL);
    std::string manual((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The manual's source writes a dash as \-, so option names would not be found in it as typed.
    // Every replacement removes one such pair, which is why searching again from the start comes
    // to an end.
    for (size_t dash = manual.find("\\-"); dash != std::string::npos; dash = manual.find("\\-"))
        manual.replace(dash, 2, "-");
    const std::string usage = Run({"--help"}).out;
    const struct {
        const char* command;
        std::vector<const char*> options;
    } cases[] = {
        {"make",
         {"--pole", "--zero", "--s-pole", "--s-zero", "--num", "--den", "--gain", "--exact",
          "--impulse", "--step", "-o"}},
        {"eval",
         {"FILE...", "--impulse", "--step", "--format", "--metrics", "--jobs", "--omega-min",
          "--omega-max", "--t-max", "--samples", "--hz", "--loop-gain"}},
        {"locus", {"FILE", "--k-max", "--negative", "--format"}},
        {"render", {"--slot", "--db", "--impulse", "--step", "--pane", "--locus", "--size", "-o"}},
        {"check", {"FILE"}},
        {"export", {"--to", "--impulse", "--step", "-o"}},
    };
    for (const auto& c : cases) {
        const std::string help = Run({c.command, "--help"}).out;
        const size_t line = usage.find(std::string("  ") + c.command + " ");
        ASSERT_NE(line, std::string::npos) << c.command;
        // The search starts behind the first line break, so the slice holds the command's line and
        // at least the one after it, where a long usage goes on. Without a further match the slice
        // runs to the end of the text.
        const size_t next = usage.find("\n  ", usage.find('\n', line) + 1);
        const std::string usageLines = usage.substr(line, next - line);
        EXPECT_NE(manual.find(std::string(".BI \"") + c.command + " "), std::string::npos)
            << c.command;
        for (const char* option : c.options) {
            SCOPED_TRACE(std::string(c.command) + " " + option);
            EXPECT_NE(usageLines.find(option), std::string::npos) << usageLines;
            EXPECT_NE(help.find(option), std::string::npos) << help;
            EXPECT_NE(manual.find(option), std::string::npos);
        }
    }
    for (const char* everywhere : {"--version", "-o -", "'--'"})
        EXPECT_NE(usage.find(everywhere), std::string::npos) << everywhere;
    // This matches the manual only after the replacement above, which turns its escaped dashes
    // into plain ones.
    for (const char* everywhere : {"--version", "-o -", ".B --\n"})
        EXPECT_NE(manual.find(everywhere), std::string::npos) << everywhere;
}

TEST_F(Cli, TheProgramItselfReportsThroughItsExitStatus)
{
    const std::string cli = ZENTRIX_CLI;
    // The shell's wait status holds the exit status in some of its bits, which WEXITSTATUS takes
    // out. The command is passed unquoted, so the program's path and the temporary folder must not
    // contain spaces or other characters that the shell treats specially.
    const auto status = [](const std::string& command) {
        return WEXITSTATUS(std::system((command + " >/dev/null 2>&1").c_str()));
    };
    EXPECT_EQ(status(cli + " --help"), 0);
    EXPECT_EQ(status(cli + " check " + Path("missing.ztx")), 1);
    EXPECT_EQ(status(cli + " eval"), 2);
}

}  // namespace
