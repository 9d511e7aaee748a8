/*
 * Runs eval over several files at once through the fixture's in-process Run and checks that the
 * answers stay apart and in order. Fixture files are written first, and their paths go into the
 * argument list whose order the output has to follow. The output is then cut into lines and held
 * against runs on one file, exact error texts or the quoting of a path.
 */
#include "cli_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Batch = TCliFixture;

// Lines of text that begin with their file's JSON key.
std::string FileOf(const std::string& line)
{
    // The name ends at the next quote, so a path with an escaped quote would come back cut short.
    // A line without the key gives an empty name.
    const std::string key = "{\"file\": \"";
    return line.rfind(key, 0) == 0
               ? line.substr(key.size(), line.find('"', key.size()) - key.size())
               : "";
}

// Many files on several threads come out one line each, in the order given, each with the
// responses that eval gives for that file alone.
TEST_F(Batch, JsonLinesInTheOrderGivenWithEachFilesResponses)
{
    std::vector<std::string> files;
    // The real poles run from x = 20 to 20 + 5 * 39 = 215, a different one in each file, so an
    // answer under the wrong name shows.
    for (int i = 0; i < 40; ++i)
        files.push_back(
            WriteSystem("s" + std::to_string(i) + ".ztx", {{int16_t(20 + 5 * i), 144}}));
    std::vector<std::string> args = {"eval", "--format", "json", "--jobs", "4"};
    args.insert(args.end(), files.begin(), files.end());
    const TResult batch = Run(args);
    ASSERT_EQ(batch.status, 0) << batch.err;
    const std::vector<std::string> lines = Split(batch.out, '\n');
    ASSERT_EQ(lines.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_EQ(FileOf(lines[i]), files[i]);
        const TResult alone = Run({"eval", files[i], "--format", "json"});
        EXPECT_EQ(JsonArray(lines[i], "response"), JsonArray(alone.out, "response"));
        EXPECT_EQ(JsonArray(lines[i], "phase_deg"), JsonArray(alone.out, "phase_deg"));
    }
}

TEST_F(Batch, AFailingFileGetsAnErrorAndTheOthersGoOn)
{
    const std::string good = WriteSystem("good.ztx", {{72, 144}});
    const std::string cut = WriteText("cut.ztx", "2 0 100");
    // The good file stands at both ends: it has to be computed after the failures too, and a path
    // given twice gets two lines.
    const TResult json = Run({"eval", good, cut, Path("none.ztx"), good, "--format", "json"});
    EXPECT_EQ(json.status, 1);
    const std::vector<std::string> lines = Split(json.out, '\n');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "{\"file\": \"" + cut + "\", \"error\": \"" + cut +
                            ": value 4 (PolePos[0].y) is missing or not a number\"}");
    EXPECT_EQ(lines[2], "{\"file\": \"" + Path("none.ztx") + "\", \"error\": \"" +
                            Path("none.ztx") + ": No such file or directory\"}");
    EXPECT_EQ(FileOf(lines[3]), good);
    EXPECT_EQ(Split(json.err, '\n').size(), 2u) << "a line for each file that failed";

    const TResult csv = Run({"eval", good, cut});
    EXPECT_EQ(csv.status, 1);
    const std::vector<std::string> rows = Split(csv.out, '\n');
    // In CSV a failed file leaves no row, only its line on standard error, so one header and one
    // file's samples remain.
    ASSERT_EQ(rows.size(), 1u + kSamples);
    EXPECT_EQ(rows[0].rfind("file,k,omega,", 0), 0u);
    EXPECT_EQ(rows[1].rfind(good + ",0,0.1,", 0), 0u);
    EXPECT_EQ(Split(csv.err, '\n').size(), 1u);
}

TEST_F(Batch, PathsAreQuotedAsTheFormatsNeed)
{
    const std::string odd = WriteSystem("a,\"b\".ztx", {{72, 144}});
    const std::string plain = WriteSystem("plain.ztx", {{72, 144}});
    const TResult json = Run({"eval", odd, plain, "--format", "json"});
    ASSERT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("{\"file\": \"" + Path("a,\\\"b\\\".ztx") + "\","), std::string::npos);
    const TResult csv = Run({"eval", odd, plain});
    // CSV wraps the path in quotes and doubles those inside, where JSON puts a backslash before
    // them. The leading line break ties the match to the start of a row.
    EXPECT_NE(csv.out.find("\n\"" + Path("a,\"\"b\"\".ztx") + "\",0,0.1,"), std::string::npos);
}

TEST_F(Batch, JobsMustBeACount)
{
    const std::string file = WriteSystem("s.ztx", {{72, 144}});
    // 4294967297 is 2^32 + 1, which would turn into a valid 1 if it were cut to 32 bits.
    for (const char* jobs : {"0", "-2", "two", "3x", "4294967297"}) {
        const TResult result = Run({"eval", file, file, "--jobs", jobs});
        EXPECT_EQ(result.status, 2) << jobs;
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
