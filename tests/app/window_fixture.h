#pragma once

#include "app/mainwin.h"
#include "model/files.h"
#include "resources/commands.h"
#include "support/records.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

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

// Counts the document's announcements that make the panes paint again: a change of the current
// system, of a live view, of a slot's system or of an option.
class TUpdates {
public:
    explicit TUpdates(TDocument& document)
    {
        for (const auto changed :
             {&TDocument::RootsChanged, &TDocument::PreviewChanged, &TDocument::OptionChanged})
            QObject::connect(&document, changed, &context_, [this] { ++count_; });
        QObject::connect(&document, &TDocument::SlotChanged, &context_, [this] { ++count_; });
    }
    int Count() const { return count_; }

private:
    QObject context_;
    int count_ = 0;
};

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

    // The window's current system becomes system, as an edit would make it.
    void Hold(const TSystem& system) { document.Edit(QStringLiteral("Set up"), RootsOf(system)); }
    // Slot n shows system, as a Recall of a file holding it would.
    void ShowSlot(int n, const TSystem& system) { document.Recall(n, &system); }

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
    TDocument& document = window.Document();
    const TZentrixState& state = window.State();
};

// The window shown, with the current system a pole pair at -0.5 ± 1.5j and a zero at 0.778.
class TShownWindowFixture : public TWindowFixture {
protected:
    void SetUp() override
    {
        TWindowFixture::SetUp();
        Hold(WithRoots({{108, 36}, {108, 252}}, {{200, 144}}));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};
