// File names are bytes: messages show them on one line with nothing a terminal would act on,
// and JSON Lines stay valid UTF-8 from which every name comes back.
#include "cli_fixture.h"
#include "python_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Names = TCliFixture;

// Each name is tried first while its file is missing, so that it lands in error messages, and then
// as a real file, so that it lands in the normal output.
TEST_F(Names, MessagesShowControlCharactersAndStrayBytesEscaped)
{
    // The bytes c2 9b are valid UTF-8 for U+009B, a control character, so they are escaped while
    // the é of café stays. That literal is split because a hex escape would take the following 2
    // as another digit. A backslash is doubled, or a name holding \n as two characters would look
    // like one with a newline.
    const struct {
        std::string name, shown;
    } names[] = {
        {"a\nb.ztx", "a\\nb.ztx"},
        {"\x1b[31mred\tx\r.ztx", "\\x1b[31mred\\tx\\r.ztx"},
        {"caf\xc3\xa9.ztx", "caf\xc3\xa9.ztx"},
        {"\xff\xc3.ztx", "\\xff\\xc3.ztx"},
        {"\xc2\x9b"
         "2J.ztx",
         "\\xc2\\x9b"
         "2J.ztx"},
        {"back\\n.ztx", "back\\\\n.ztx"},
    };
    for (const auto& [name, shown] : names) {
        SCOPED_TRACE(shown);
        const std::string missing = "zentrix-cli: " + Path(shown) + ": No such file or directory\n";
        EXPECT_EQ(Run({"check", Path(name)}).err, missing);
        EXPECT_EQ(Run({"eval", Path(name), Path(name)}).err, missing + missing);
        EXPECT_EQ(Run({"make", "-o", Path("none/" + name)}).err,
                  "zentrix-cli make: cannot write " + Path("none/" + shown) +
                      ": No such file or directory\n");
        // This comes last because it creates the file, and the checks above need it missing.
        EXPECT_EQ(Run({"check", WriteSystem(name, {{72, 144}})}).out,
                  Path(shown) + ": complete, 1 poles, 0 zeros\n");
    }
}

std::string Hex(const std::string& bytes)
{
    std::string hex;
    // The bytes are read as unsigned, since a negative char would be sign-extended and 0xc3 would
    // print as ffffffc3, cut to "ff".
    for (const unsigned char c : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", c);
        hex += pair;
    }
    return hex;
}

// Python's strict decoder reads every line; the name comes back from "file", or from
// "file_hex" where it is not UTF-8.
TEST_F(Names, JsonLinesAreUtf8AndGiveEveryNameBack)
{
    // Besides plain bytes ff fe, the invalid names hold a sequence cut short, an overlong form, a
    // surrogate and a code point above U+10FFFF.
    const std::vector<std::string> names = {
        "plain.ztx",           "caf\xc3\xa9.ztx",  "\xff\xfe.ztx",         "cut\xe2\x82.ztx",
        "\xc0\xaf.ztx",        "\xed\xa0\x80.ztx", "\xf4\x90\x80\x80.ztx", "new\nline.ztx",
        "\xf0\x9f\x98\x80.ztx"};
    std::vector<std::string> args = {"eval", "--format", "json"};
    std::string expected;
    for (const std::string& name : names) {
        args.push_back(WriteSystem(name, {{72, 144}}));
        expected += Hex(args.back()) + "\n";
    }
    // A file that cannot be read must still get its line, in its place.
    args.push_back(Path("missing\xff.ztx"));
    expected += Hex(args.back()) + "\n";
    const TResult result = Run(args);
    EXPECT_EQ(result.status, 1);
    WriteText("lines.json", result.out);

    const std::string script =
        "import json, sys\n"
        "for line in open(sys.argv[1], 'rb'):\n"
        "    entry = json.loads(line.decode('utf-8'))\n"
        "    name = bytes.fromhex(entry['file_hex']) if 'file_hex' in entry else "
        "entry['file'].encode('utf-8')\n"
        "    print(name.hex())\n";
    const TPythonRun python = RunPython(WriteText("recover.py", script) + " " + Path("lines.json"));
    EXPECT_EQ(python.status, 0) << python.output;
    EXPECT_EQ(python.output, expected);
}

}  // namespace
