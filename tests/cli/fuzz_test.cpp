#include "child_process.h"
#include "cli_fixture.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

// Hostile input for every command, all from one seed so that a failure comes back on every run:
// random bytes, cut and garbled system files, numbers too long, too large or not numbers at all,
// folders and special files, and arguments in any order. Whatever comes, the commands answer
// with a documented exit status and say why in one line; the sanitizers watch every case.

namespace {

constexpr unsigned kSeed = 20251223;

// Numbers that are too long, too large, too small, not numbers, or only parts of one.
const char* const kHostileNumbers[] = {
    "nan",   "-nan",       "NaN",   "inf",          "-inf",       "infinity", "1e39",
    "-1e39", "1e-50",      "1e400", "1e99999999",   "9999999999", "-32769",   "32768",
    "65536", "2147483648", "-0",    "0x10",         "1e",         "e5",       ".",
    "-",     "+",          "1.5.5", "3.4028235e38", "1e-320"};

// Coordinates on, near and far off the pane and the s-plane.
const char* const kCoordinates[] = {"0",    "144",    "288",   "-1",    "289", "1.5",
                                    "1e10", "-1e300", "0x1p3", "2",     "-2",  "2.0000001",
                                    "",     "abc",    "0.5",   "-1.25", "4e9"};

class Fuzz : public TCliFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Relative names that the arguments happen to give land in the temporary folder.
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        std::filesystem::create_directory(Path("folder"));
        WriteText("plain", "not a folder");
        std::filesystem::create_symlink(Path("loop"), Path("loop"));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }
    bool OneIn(size_t n) { return Below(n) == 0; }
    template <class T, size_t N>
    const T& Pick(const T (&items)[N])
    {
        return items[Below(N)];
    }

    std::string Digits(size_t count) { return std::string(count, char('1' + Below(9))); }

    // The text form of a system placed by random clicks, with its responses.
    std::string SystemText()
    {
        TSystem sys;
        for (size_t n = Below(6); n > 0; --n) {
            int x = int(Below(289)), y = int(Below(289));
            OneIn(2) ? sys.CreatePole(x, y) : sys.CreateZero(x, y);
        }
        sys.CalcGetOutput(int16_t(Below(2)));
        std::ostringstream text;
        text << sys;
        return text.str();
    }

    std::string HostileToken()
    {
        return OneIn(8) ? Digits(5000 + Below(100000)) : Pick(kHostileNumbers);
    }

    std::string HostileText()
    {
        std::string text = SystemText();
        switch (Below(6)) {
        case 0: {  // random bytes
            std::string bytes(Below(300), '\0');
            for (char& byte : bytes)
                byte = char(Below(256));
            return bytes;
        }
        case 1:  // cut short
            return text.substr(0, Below(text.size() + 1));
        case 2: {  // one value replaced
            size_t start = 0;
            for (size_t skip = Below(429); skip > 0 && text.find(' ', start) != std::string::npos;
                 --skip)
                start = text.find(' ', start) + 1;
            return text.substr(0, start) + HostileToken() + text.substr(text.find(' ', start));
        }
        case 3:  // a few bytes changed
            for (size_t n = 1 + Below(4); n > 0 && !text.empty(); --n)
                text[Below(text.size())] = char(Below(256));
            return text;
        case 4:  // a number that never ends
            return text.substr(0, Below(text.size() + 1)) + Digits(200000);
        default: return text;
        }
    }

    // Mostly a file of hostile text; sometimes what is not a readable regular file.
    std::string HostileInput(const std::string& name = "input.ztx")
    {
        switch (Below(16)) {
        case 0: return Path("folder");
        case 1: return "/dev/null";
        case 2: return "/proc/self/mem";
        case 3: return Path("missing");
        case 4: return Path("plain/inner");
        case 5: return Path("loop");
        case 6: return Path(std::string(300, 'n'));
        default: return WriteText(name, HostileText());
        }
    }

    // Outputs stay inside the temporary folder: a special file must never be replaced.
    std::string HostileOutput()
    {
        const std::string outputs[] = {
            Path("out.ztx"),
            Path("out.png"),
            Path("folder"),
            Path("missing/out"),
            Path("plain/inner"),
            Path(std::string(300, 'o')),
            "",
        };
        return Pick(outputs);
    }

    std::string HostilePair()
    {
        if (OneIn(10))
            return HostileToken();
        const auto part = [&] {
            return std::string(OneIn(3) ? Pick(kHostileNumbers) : Pick(kCoordinates));
        };
        return part() + (OneIn(12) ? ";" : ",") + part();
    }

    // Options in any order, mostly with a value of their kind, now and then without one.
    std::vector<std::string> HostileArgs()
    {
        const char* const commands[] = {"make",  "make",   "make", "eval",      "eval",
                                        "check", "render", "help", "frobnicate"};
        const char* const options[] = {"--pole",   "--zero",    "--s-pole", "--s-zero", "--pole",
                                       "--s-pole", "--impulse", "--step",   "--format", "--slot",
                                       "--db",     "--pane",    "-o"};
        const char* const strays[] = {"-", "--", "", "-x", "csv", "--help"};
        const char* const formats[] = {"csv", "json", "xml", ""};
        const char* const panes[] = {"splane", "magnitude", "time", "all", "left"};
        std::vector<std::string> args = {Pick(commands)};
        if (args[0] == "make" ? OneIn(10) : !OneIn(4))
            args.push_back(WriteText("arg.ztx", OneIn(2) ? SystemText() : HostileText()));
        for (size_t n = Below(8); n > 0; --n) {
            const std::string option = OneIn(12) ? Pick(strays) : Pick(options);
            args.push_back(option);
            if (OneIn(8))
                continue;
            if (option == "--format")
                args.push_back(Pick(formats));
            else if (option == "--pane")
                args.push_back(Pick(panes));
            else if (option == "--slot")
                args.push_back(WriteText("slot" + std::to_string(n) + ".ztx", HostileText()));
            else if (option == "-o")
                args.push_back(HostileOutput());
            else if (option.find("pole") != std::string::npos ||
                     option.find("zero") != std::string::npos)
                args.push_back(HostilePair());
        }
        return args;
    }

    std::string Describe(const std::vector<std::string>& args) const
    {
        std::string text = "seed " + std::to_string(kSeed) + ":";
        for (const std::string& arg : args)
            text += " '" + (arg.size() > 60 ? arg.substr(0, 60) + "...'" : arg + "'");
        return text;
    }

    std::mt19937 random{kSeed};
    QString previous;
};

// What every answer must look like: a documented status, one line of reason when it is not 0.
// An eval of several files prints the whole ones and a line for each other.
void ExpectDocumented(const std::vector<std::string>& args, int status, const std::string& out,
                      const std::string& err)
{
    ASSERT_TRUE(status == 0 || status == 1 || status == 2) << status;
    if (status == 0 || std::find(args.begin(), args.end(), "--help") != args.end())
        return;
    EXPECT_TRUE(!err.empty() && err.back() == '\n') << err;
    int files = 0;
    bool optionsEnded = false;
    for (size_t i = 1; i < args.size(); ++i) {
        if (!optionsEnded && args[i] == "--")
            optionsEnded = true;
        else if (!optionsEnded && (args[i] == "--format" || args[i] == "--jobs"))
            ++i;
        else if (optionsEnded || args[i] == "-" || args[i].rfind("-", 0) != 0)
            ++files;
    }
    if (args[0] == "eval" && status == 1 && files > 1)
        return;
    EXPECT_TRUE(out.empty()) << out.substr(0, 200);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(Fuzz, HostileFilesAreReadOrRefusedTheSameByEveryCommand)
{
    for (int round = 0; round < 3000; ++round) {
        const std::string input = HostileInput();
        SCOPED_TRACE(Describe({"round " + std::to_string(round), input}));
        const TResult check = Run({"check", input});
        ExpectDocumented({"check", input}, check.status, check.out, check.err);
        ASSERT_NE(check.status, 2);
        const TResult eval = Run({"eval", input, OneIn(2) ? "--impulse" : "--step", "--format",
                                  OneIn(2) ? "csv" : "json"});
        ExpectDocumented({"eval", input}, eval.status, eval.out, eval.err);
        // A root outside the plane is for check to point out; eval computes with it.
        const bool outside = check.err.find("outside the s-plane") != std::string::npos;
        EXPECT_EQ(eval.status, outside ? 0 : check.status) << check.out << check.err << eval.err;
        if (OneIn(15)) {
            const std::vector<std::string> render = {
                "render", input, "--slot", HostileInput("slot.ztx"), "-o", HostileOutput()};
            const TResult drawn = Run(render);
            ExpectDocumented(render, drawn.status, drawn.out, drawn.err);
        }
        if (HasFatalFailure())
            return;
    }
}

TEST_F(Fuzz, HostileArgumentsGiveUsageErrorsOrWholeSystems)
{
    for (int round = 0; round < 5000; ++round) {
        const std::vector<std::string> args = HostileArgs();
        SCOPED_TRACE(Describe(args));
        const TResult result = Run(args);
        ExpectDocumented(args, result.status, result.out, result.err);
        const bool help = std::find(args.begin(), args.end(), "--help") != args.end();
        if (args[0] == "make" && result.status == 0 && !help && !result.out.empty()) {
            // Whatever make writes, check takes as a whole system.
            const TResult check = Run({"check", WriteText("made.ztx", result.out)});
            EXPECT_EQ(check.status, 0) << check.err;
        }
        if (HasFatalFailure())
            return;
    }
}

// Standard output as a script may leave it: a file, or closed, full, or a pipe whose reader
// has gone; the message that each of the last three gives.
const struct {
    TStdout kind;
    const char* file;
    const char* reason;
} kStdouts[] = {
    {TStdout::File, nullptr, nullptr},
    {TStdout::File, nullptr, nullptr},
    {TStdout::File, nullptr, nullptr},
    {TStdout::Closed, nullptr, "Bad file descriptor"},
    {TStdout::File, "/dev/full", "No space left on device"},
    {TStdout::Broken, nullptr, "Broken pipe"},
};

// A real process: no signal, no sanitizer report, no hang, only the documented statuses. Its
// standard output is now and then unwritable, and its threads are limited: it answers as the
// same command in this process does, and when that prints, it fails with the one line that
// says why.
TEST_F(Fuzz, TheProgramSurvivesHostileInput)
{
    for (int round = 0; round < 80; ++round) {
        std::vector<std::string> args = HostileArgs();
        if (OneIn(2)) {
            const char* const readers[] = {"check", "eval", "check", "eval", "render"};
            args = {Pick(readers), HostileInput()};
            if (args[0] == "render")
                args.insert(args.end(), {"-o", HostileOutput()});
            else if (args[0] == "eval" && OneIn(2))
                args.push_back(HostileInput("second.ztx"));
        }
        const auto& output = Pick(kStdouts);
        const std::string threads = std::to_string(Below(3));
        SCOPED_TRACE(Describe(args) + ", threads " + threads +
                     (output.reason ? std::string(", standard output: ") + output.reason : ""));
        const TResult inProcess = Run(args);

        TChild child;
        child.args = args;
        child.args.insert(child.args.begin(), ZENTRIX_CLI);
        child.extraEnvironment = {std::string("LD_PRELOAD=") + ZENTRIX_FAULT_SHIM,
                                  "ZENTRIX_FAULT_THREADS=" + threads};
        child.stdoutKind = output.kind;
        child.stdoutFile = output.file ? output.file : Path("stdout");
        child.stderrFile = Path("stderr");
        const TChildResult run = RunChild(child);
        ASSERT_FALSE(run.hung) << "zentrix-cli hung";
        ASSERT_TRUE(run.exited) << "signal " << run.status << "\n" << run.err;
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
        if (!output.reason) {
            ExpectDocumented(args, run.status, ReadBytes(Path("stdout")), run.err);
            EXPECT_EQ(run.status, inProcess.status) << run.err;
        } else if (inProcess.out.empty()) {
            EXPECT_EQ(run.status, inProcess.status) << run.err;
        } else {
            EXPECT_EQ(run.status, inProcess.status == 0 ? 1 : inProcess.status);
            const std::string line = std::string("zentrix-cli: standard output: ") + output.reason;
            EXPECT_EQ(run.err.substr(std::min(run.err.size(), run.err.rfind(line))), line + "\n")
                << run.err;
        }
    }
}

}  // namespace
