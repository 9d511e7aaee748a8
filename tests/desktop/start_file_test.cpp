#include "app/window_fixture.h"

#include <QProcess>

namespace {

using StartFile = TWindowFixture;

// The file named on the command line, opened once the window shows, as the real start does.
TEST_F(StartFile, OpensTheNamedFileOrShowsWhyNot)
{
    const QString pair = SavedSystem("pair.ztx");
    QDir(dir.path()).mkdir("folder.ztx");
    WriteText(Path("refused.ztx"), "99\n");  // more poles than a system holds
    WriteText(Path("short.ztx"), "1 0 72 144\n");
    const struct {
        QString path;
        bool taken;
        QString title;
        QString why;
    } cases[] = {
        {pair, true, "Zentrix - pair.ztx", ""},
        {Path("missing.ztx"), false, "Zentrix", "No such file or directory"},
        {Path("folder.ztx"), false, "Zentrix", "Is a directory"},
        {Path("refused.ztx"), false, "Zentrix", "value 1 (NumPoles) is out of range"},
        {Path("short.ztx"), false, "Zentrix", "value 5 (PolePos[1].x) is missing or not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        TScriptedDialogs answers;
        TZentrixWindow started;
        started.show();
        started.OpenFile(c.path.toStdString());
        EXPECT_EQ(started.State().System[0].NumPoles, c.taken ? 1 : 0);
        EXPECT_EQ(started.windowTitle(), c.title);
        EXPECT_TRUE(started.isVisible());
        if (c.taken)
            EXPECT_TRUE(answers.messages.empty());
        else
            ExpectOneMessage(answers, "Cannot open file\n\n" + c.path + ": " + c.why);
    }
}

struct TRunCase {
    QStringList args;
    int status;
    QString out;
    QString err;
};

// The program itself: what it prints and how it ends, for the lines that never open a window.
TEST(StartProgram, AnswersHelpVersionAndWrongUsage)
{
    const TRunCase cases[] = {
        {{"--help"}, 0, "usage: zentrix [FILE]", ""},
        {{"-platform", "offscreen", "-h"}, 0, "usage: zentrix [FILE]", ""},
        {{"--version"}, 0, "zentrix " ZENTRIX_VERSION "\n", ""},
        {{"--bogus"}, 2, "", "zentrix: unknown option '--bogus'\nusage: zentrix [FILE]"},
        {{"a.ztx", "b.ztx"}, 2, "", "zentrix: only one file can be opened\nusage:"},
    };
    for (const TRunCase& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.remove("DISPLAY");
        program.setProcessEnvironment(environment);
        program.start(ZENTRIX_BINARY, c.args);
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.status);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(c.out.isEmpty() ? out.isEmpty() : out.startsWith(c.out)) << out.toStdString();
        EXPECT_TRUE(c.err.isEmpty() ? !err.contains("zentrix") : err.contains(c.err))
            << err.toStdString();
    }
}

}  // namespace
