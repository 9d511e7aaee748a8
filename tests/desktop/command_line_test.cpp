#include "app/arguments.h"

#include <gtest/gtest.h>

namespace {

struct TLineCase {
    std::vector<std::string> args;
    TCommandLine::Action action;
    std::string file;
};

TEST(CommandLine, ChoosesWhatTheProgramDoes)
{
    const TLineCase cases[] = {
        {{}, TCommandLine::Run, ""},
        {{"pair.ztx"}, TCommandLine::Run, "pair.ztx"},
        {{"-"}, TCommandLine::Run, "-"},
        {{"--", "-odd.ztx"}, TCommandLine::Run, "-odd.ztx"},
        {{"--", "--help"}, TCommandLine::Run, "--help"},
        {{"--help"}, TCommandLine::Help, ""},
        {{"-h"}, TCommandLine::Help, ""},
        {{"--version"}, TCommandLine::Version, ""},
        {{"--bogus", "--help"}, TCommandLine::Help, ""},
        {{"a.ztx", "b.ztx", "--version"}, TCommandLine::Version, ""},
        {{"--bogus"}, TCommandLine::Usage, ""},
        {{"-x", "pair.ztx"}, TCommandLine::Usage, ""},
        {{"a.ztx", "b.ztx"}, TCommandLine::Usage, ""},
    };
    for (const TLineCase& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args)
            joined += arg + " ";
        const TCommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << joined;
        EXPECT_EQ(line.file, c.file) << joined;
        EXPECT_EQ(line.error.empty(), c.action != TCommandLine::Usage) << joined;
    }
}

TEST(CommandLine, UsageNamesTheFirstFault)
{
    EXPECT_EQ(ParseCommandLine({"--bogus", "-y"}).error, "unknown option '--bogus'");
    EXPECT_EQ(ParseCommandLine({"a", "b", "-y"}).error, "only one file can be opened");
}

}  // namespace
