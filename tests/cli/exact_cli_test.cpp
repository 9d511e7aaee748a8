#include "cli_fixture.h"

#include "model/exact_file.h"
#include "model/geometry.h"
#include "support/records.h"

#include <sstream>

namespace {

using ExactCli = TCliFixture;

// 10 / (s (s + 5)(s + 7)), far beyond the plane, with a gain.
const char kPlant[] =
    "zentrix-exact 1\ngain 10\npole 0 0\npole -5 0\npole -7 0\nzero -1 2\nzero -1 -2\nend\n";

// A classic system and the same system in the exact format.
struct TTwins {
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
        EXPECT_EQ(result.out, c.out.empty() ? "" : file + ": " + c.out);
        EXPECT_EQ(result.err, c.err.empty() ? "" : "zentrix-cli: " + file + c.err);
    }
}

class ExactCliTwins : public ExactCli {
protected:
    // A pair and a zero on the pixel grid, as a classic file and as an exact one.
    TTwins Twins()
    {
        const std::string classic = WriteSystem("classic.ztx", {{108, 252}}, {{137, 144}});
        TSystem record;
        EXPECT_EQ(ReadWholeSystem(classic, record), std::nullopt);
        return {classic, WriteText("exact.ztx", ExactSystemText(ExactOf(record), {}))};
    }
};

// The pictures and the classic responses come from the record that holds a system of gain 1
// with its roots on the grid; the others are refused until the panes can show them.
TEST_F(ExactCliTwins, CommandsThatDrawTheClassicRecordTakeAnExactFileOnItsGrid)
{
    const TTwins twins = Twins();
    const std::string plant = WriteText("plant.ztx", kPlant);
    const std::vector<std::vector<std::string>> commands = {
        {"render", "FILE", "-o", "-"},
        {"render", twins.classic, "--slot", "FILE", "-o", "-"},
        {"export", "FILE", "--to", "png", "-o", "-"},
        {"export", "FILE", "--to", "svg", "-o", "-"},
    };
    for (std::vector<std::string> args : commands) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        auto with = [&](const std::string& file) {
            std::vector<std::string> line = args;
            for (std::string& arg : line)
                if (arg == "FILE")
                    arg = file;
            return Run(line);
        };
        const TResult classic = with(twins.classic);
        ASSERT_EQ(classic.status, 0) << classic.err;
        const TResult exact = with(twins.exact);
        EXPECT_EQ(exact.status, 0) << exact.err;
        EXPECT_TRUE(exact.out == classic.out);
        const TResult refused = with(plant);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, "zentrix-cli: " + plant +
                                   ": the panes draw only a system of gain 1 with every root on "
                                   "the s-plane's pixel grid\n");
    }
}

}  // namespace
