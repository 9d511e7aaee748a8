/*
 * Checks that a view option outlives the window it was chosen in, and that settings which cannot
 * be read or written cost one message and nothing more. The first case triggers an option and
 * looks for it twice, through QSettings and in a second window. The other gives each window a
 * configuration folder of its own, spoils the folder or the disk before the window starts, then
 * switches the option repeatedly.
 */
#include "file_limit.h"
#include "window_fixture.h"

#include <QAction>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Options = TWindowFixture;

TEST_F(Options, AnOptionChosenComesBackInTheNextRunFromQtsPlaceForIt)
{
    window.MenuAction(CM_VIEWREADOUTS)->trigger();
    EXPECT_TRUE(QSettings(QStringLiteral("Zentrix"), QStringLiteral("Zentrix"))
                    .value("view/readouts")
                    .toBool());
    TZentrixWindow next;
    EXPECT_TRUE(next.MenuAction(CM_VIEWREADOUTS)->isChecked());
    EXPECT_TRUE(dialogs.messages.empty());
}

// The options' folder of this case alone, for as long as it lives.
class TConfigFolder {
public:
    // The old value is taken in the initialiser list, before the body overwrites the variable that
    // the destructor puts back.
    TConfigFolder() : previous_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", folder_.path().toUtf8());
    }
    ~TConfigFolder() { qputenv("XDG_CONFIG_HOME", previous_); }
    QString Path(const QString& name) const { return folder_.filePath(name); }

private:
    QByteArray previous_;
    QTemporaryDir folder_;
};

// Settings that cannot be read or kept never hold the program up: the options work for the
// run, and the first that cannot be kept says why, once.
TEST_F(Options, SettingsThatCannotBeKeptWarnOnceAndNeverHoldTheStart)
{
    const struct {
        const char* name;
        std::function<void(const TConfigFolder&)> make;
        const char* why;
        rlim_t fileLimit;
    } cases[] = {
        {"a FIFO",
         [](const TConfigFolder& config) {
             ASSERT_TRUE(QDir().mkpath(config.Path("Zentrix")));
             ASSERT_EQ(mkfifo(QFile::encodeName(config.Path("Zentrix/Zentrix.conf")), 0600), 0);
         },
         "not a regular file", RLIM_INFINITY},
        {"a folder that is a file",
         [](const TConfigFolder& config) { WriteText(config.Path("Zentrix"), ""); },
         "Not a directory", RLIM_INFINITY},
        {"a full disk", [](const TConfigFolder&) {}, "the file cannot be written", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TConfigFolder config;
        // The folder is spoiled before the size limit could stop that, and both are in place
        // before the window is built. Locals die in reverse, so the window is gone before the
        // variable is restored.
        c.make(config);
        TScriptedDialogs answers;
        const TFileSizeLimit limit(c.fileLimit);
        TZentrixWindow started;
        QAction* readouts = started.MenuAction(CM_VIEWREADOUTS);
        EXPECT_FALSE(readouts->isChecked());
        // Three switches, off to on to off to on, give three chances to complain, yet one message
        // is expected; the odd count leaves the option on for the checks below.
        readouts->trigger();
        readouts->trigger();
        readouts->trigger();
        ExpectOneMessage(answers, "Cannot save settings\n\n" + config.Path("Zentrix/Zentrix.conf") +
                                      ": " + c.why +
                                      "\n\nThe options chosen now last until Zentrix ends.");
        EXPECT_TRUE(readouts->isChecked());
        EXPECT_NE(started.findChild<QStatusBar*>(), nullptr) << "the option holds for the run";
    }
}

}  // namespace
