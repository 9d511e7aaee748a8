#pragma once

#include "app/mainwin.h"
#include "model/files.h"
#include "resources/commands.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>

inline QPushButton* FindButton(const QWidget& window, int id)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->property(kIdProperty).toInt() == id)
            return button;
    }
    return nullptr;
}

inline std::string ReadText(const QString& path)
{
    std::ifstream in(path.toStdString());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const QString& path, const std::string& text)
{
    std::ofstream(path.toStdString()) << text;
}

// A window over a fresh temporary directory, with every dialog answered by the script.
class TWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override { QDir::setCurrent(previousDir); }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // A system with one pole at s = -1, saved under the given name.
    QString SavedSystem(const QString& name)
    {
        TSystem sys;
        int x = 72, y = 144;
        sys.CreatePole(x, y);
        sys.CalcGetOutput(1);
        EXPECT_TRUE(WriteSystemFile(Path(name).toStdString(), sys));
        return Path(name);
    }

    // Every test starts from the default options, whatever an earlier test chose.
    struct TDefaultOptions {
        TDefaultOptions()
        {
            QSettings(QStringLiteral("Zentrix"), QStringLiteral("Zentrix")).clear();
        }
    };

    QTemporaryDir dir;
    QString previousDir;
    TScriptedDialogs dialogs;
    TDefaultOptions defaults;
    TZentrixWindow window;
    TZentrixState& state = window.State();
};
