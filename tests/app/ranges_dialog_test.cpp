/*
 * Drives the ranges dialog through its own widgets and follows the values into the document, the
 * window state, the undo history and the saved file. A scripted answer stands in for the user: it
 * notes what the dialog shows, types its prepared values, clicks OK and hands back the result. The
 * cases therefore fill in the answer before they open the dialog from the window, and look at its
 * notes or at the document afterwards. Refused input has to leave document and history as they
 * were.
 */
#include "app/ranges_dialog.h"
#include "model/exact_file.h"
#include "support/records.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <map>

namespace {

using RangesDialog = TWindowFixture;

// Object names of the line edits, used both to find the widgets and as keys of the maps below.
const char* const kFields[] = {"plane", "omegaMin", "omegaMax", "tMax", "samples"};

// Types into the ranges dialog and presses OK as a user would; the dialog is answered OK only
// when it took the values. What it showed and said is kept.
class TRangesAnswers : public TScriptedDialogs {
public:
    std::map<std::string, QString> typed;  // by field; the others are left as shown
    int unit = -1;                         // the unit's index, or -1 to leave it
    std::map<std::string, QString> shown, placeholders;
    int shownUnit = -1;
    QString problem;

    // Texts and unit are read before anything is typed, so the notes hold what the dialog opened
    // with. A field missing from typed keeps its text, while an empty string in typed would clear
    // it.
    int Dialog(QDialog& dialog) override
    {
        for (const char* name : kFields) {
            auto* edit = dialog.findChild<QLineEdit*>(name);
            shown[name] = edit->text();
            placeholders[name] = edit->placeholderText();
            if (typed.count(name))
                edit->setText(typed[name]);
        }
        auto* units = dialog.findChild<QComboBox*>("unit");
        shownUnit = units->currentIndex();
        if (unit >= 0)
            units->setCurrentIndex(unit);
        // The click runs the dialog's own check. A refused value leaves the result other than
        // Accepted, so the caller gets IDCANCEL and the reason is read from the label.
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        problem = dialog.findChild<QLabel*>("problem")->text();
        return dialog.result() == QDialog::Accepted ? IDOK : IDCANCEL;
    }
};

TEST_F(RangesDialog, ItsValuesReachTheDocumentAndTheSavedFileAndUndoTakesThemBack)
{
    window.OpenFile(SavedSystem("pole.ztx").toStdString());
    // Counted after opening the file, so the later checks see just the steps the dialog adds.
    const int steps = document.History().count();
    TRangesAnswers answers;
    // The blanks around 50 must be dropped: the value arrives as 50.0 and is shown again as 50.
    // The fields plane and tMax stay empty and become nullopt.
    answers.typed = {{"omegaMin", "0.5"}, {"omegaMax", " 50 "}, {"samples", "300"}};
    answers.unit = 1;
    window.MenuAction(CM_VIEWRANGES)->trigger();

    // A pole at -1: what the roots give stands beside each field left empty.
    EXPECT_EQ(answers.placeholders,
              (std::map<std::string, QString>{{"plane", "from the roots: 2"},
                                              {"omegaMin", "from the roots: 0.1"},
                                              {"omegaMax", "from the roots: 10"},
                                              {"tMax", "from the roots: 5"},
                                              {"samples", "from the roots: 512"}}));
    EXPECT_EQ(answers.problem, "");
    // {plane reach, omega min, omega max, t max, samples, hertz}
    const TRanges chosen{std::nullopt, 0.5, 50.0, std::nullopt, 300, true};
    // Document and window state must agree, and three fields together with the unit make a single
    // undo step.
    EXPECT_EQ(document.Ranges(), chosen);
    EXPECT_EQ(state.Ranges, chosen);
    EXPECT_EQ(document.History().count(), steps + 1);
    EXPECT_EQ(document.History().undoText(), "Set ranges");
    EXPECT_EQ(window.windowTitle(), "Zentrix - pole.ztx *");

    window.DoFileSave();
    EXPECT_EQ(window.windowTitle(), "Zentrix - pole.ztx");
    TReadSystem read;
    ASSERT_EQ(ReadAnySystem(Path("pole.ztx").toStdString(), read), std::nullopt);
    EXPECT_EQ(read.format, TFileFormat::Exact);
    EXPECT_EQ(read.ranges, chosen);

    // Opened again it shows what is set; OK with nothing changed is no step.
    answers.typed.clear();
    // With -1 the unit box keeps the index it opened with, which has to be the hertz set before.
    answers.unit = -1;
    window.DoViewRanges();
    EXPECT_EQ(answers.shown, (std::map<std::string, QString>{{"plane", ""},
                                                             {"omegaMin", "0.5"},
                                                             {"omegaMax", "50"},
                                                             {"tMax", ""},
                                                             {"samples", "300"}}));
    EXPECT_EQ(answers.shownUnit, 1);
    EXPECT_EQ(document.History().count(), steps + 1);

    // Undo moves away from the saved state, so the star appears; redo returns to it and the star
    // goes.
    window.DoEditUndo();
    EXPECT_EQ(document.Ranges(), TRanges{});
    EXPECT_EQ(window.windowTitle(), "Zentrix - pole.ztx *");
    window.DoEditRedo();
    EXPECT_EQ(document.Ranges(), chosen);
    EXPECT_EQ(window.windowTitle(), "Zentrix - pole.ztx");
}

TEST_F(RangesDialog, ABadValueIsRefusedInTheDialogAndNothingChanges)
{
    const struct {
        std::map<std::string, QString> typed;
        QString problem;
    } cases[] = {
        {{{"omegaMin", "abc"}}, "ω min 'abc' is not a finite number"},
        {{{"tMax", "inf"}}, "t max 'inf' is not a finite number"},
        {{{"plane", "0"}}, "S-plane reach 0: must be above 0"},
        {{{"omegaMax", "-3"}}, "ω max -3: must be above 0"},
        {{{"omegaMin", "10"}, {"omegaMax", "10"}}, "ω min 10 is not below ω max 10"},
        {{{"samples", "1"}}, "Samples '1' is not a whole number from 2 to 100000"},
        {{{"samples", "100001"}}, "Samples '100001' is not a whole number from 2 to 100000"},
        {{{"samples", "2.5"}}, "Samples '2.5' is not a whole number from 2 to 100000"},
    };
    const int steps = document.History().count();
    for (const auto& c : cases) {
        TRangesAnswers answers;
        answers.typed = c.typed;
        // The unit alone would be a valid change, so this shows that one bad field holds back the
        // good ones too.
        answers.unit = 1;
        window.DoViewRanges();
        EXPECT_EQ(answers.problem, c.problem);
        EXPECT_EQ(document.Ranges(), TRanges{}) << c.problem.toStdString();
        EXPECT_EQ(document.History().count(), steps);
    }
    EXPECT_EQ(window.windowTitle(), "Zentrix");
}

// Each bound of the samples is a value the file reader takes back.
TEST_F(RangesDialog, TheSamplesTakeTheFileReadersBoundsAndAnUnnamedSystemWithRangesIsUnsaved)
{
    // These are the two ends of the accepted range; their neighbours 1 and 100001 are refused in
    // the case above.
    for (const char* samples : {"2", "100000"}) {
        TRangesAnswers answers;
        answers.typed = {{"samples", samples}};
        window.DoViewRanges();
        EXPECT_EQ(document.Ranges().samples, std::stoi(samples));
    }
    EXPECT_EQ(window.windowTitle(), "Zentrix *");
}

}  // namespace
