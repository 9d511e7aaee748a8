/*
 * Tests the closed-loop view and the design regions, from the menu item through the dialog to the
 * state and on to a newly built window. The dialog is answered by a scripted helper that fills the
 * fields, presses OK and records what was shown and refused. A helper must exist before the menu
 * item is triggered, and while several are alive the newest one gets the dialog.
 */
#include "app/system_window.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <map>

namespace {

using LoopView = TWindowFixture;

// A limit that is not set, as opposed to one that is 0.
const std::optional<double> kUnset;
// Object names of the dialog's line edits, used both to find them and as keys of the maps below.
const char* const kFields[] = {"zetaMin", "settlingTime", "omegaNMin", "omegaNMax"};

// Types into the design regions dialog and presses OK as a user would; the dialog is answered
// OK only when it took the values. What it showed and said is kept.
class TRegionsAnswers : public TScriptedDialogs {
public:
    std::map<std::string, QString> typed;  // by field; the others are left as shown
    std::optional<bool> grid;
    std::map<std::string, QString> shown;
    QString problem;

    // Reads each field before writing to it, so shown keeps what the dialog came up with. When the
    // dialog refuses the values, the click on OK does not accept it; the result then leads to
    // IDCANCEL, and the reason is read from its label.
    int Dialog(QDialog& dialog) override
    {
        for (const char* name : kFields) {
            auto* edit = dialog.findChild<QLineEdit*>(name);
            shown[name] = edit->text();
            // Asking for the count first keeps the lookup from adding an empty entry, which would
            // clear a field meant to stay as shown.
            if (typed.count(name))
                edit->setText(typed[name]);
        }
        if (grid)
            dialog.findChild<QCheckBox*>("grid")->setChecked(*grid);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        problem = dialog.findChild<QLabel*>("problem")->text();
        return dialog.result() == QDialog::Accepted ? IDOK : IDCANCEL;
    }
};

TEST_F(LoopView, ClosedLoopIsOffAtFirstAndComesBackInTheNextRun)
{
    QAction* item = window.MenuAction(CM_VIEWCLOSEDLOOP);
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(state.Loop.closedLoop);
    item->trigger();
    EXPECT_TRUE(state.Loop.closedLoop);
    // A second window built during the test stands for the next run: it can know the choice only
    // from what was stored.
    TZentrixWindow next;
    EXPECT_TRUE(next.MenuAction(CM_VIEWCLOSEDLOOP)->isChecked());
    EXPECT_TRUE(next.State().Loop.closedLoop);
    item->trigger();
    EXPECT_FALSE(state.Loop.closedLoop);
    EXPECT_FALSE(TZentrixWindow().State().Loop.closedLoop);
}

TEST_F(LoopView, TheRegionsTypedAreSetRefusedWithAReasonAndClearedByEmptyFields)
{
    TRegionsAnswers answers;
    answers.typed = {{"zetaMin", "0.5"}, {"settlingTime", " 4 "}, {"omegaNMax", "2.5"}};
    answers.grid = true;
    window.MenuAction(CM_VIEWREGIONS)->trigger();
    EXPECT_EQ(answers.problem, "");
    // In order: ζ min, settling time, the untouched ωn min, ωn max and the grid. The blanks around
    // the 4 are dropped.
    const TDesignRegions chosen{0.5, 4.0, kUnset, 2.5, true};
    EXPECT_EQ(state.Regions, chosen);
    {
        TRegionsAnswers next;
        TZentrixWindow started;
        EXPECT_EQ(started.State().Regions, chosen);
        started.MenuAction(CM_VIEWREGIONS)->trigger();
        EXPECT_EQ(next.shown, (std::map<std::string, QString>{{"zetaMin", "0.5"},
                                                              {"settlingTime", "4"},
                                                              {"omegaNMin", ""},
                                                              {"omegaNMax", "2.5"}}));
    }

    const struct {
        const char* field;
        const char* typed;
        const char* problem;
    } refused[] = {
        {"zetaMin", "1", "ζ min 1: must be at least 0 and below 1"},
        {"settlingTime", "-2", "Ts -2: must be above 0"},
        {"omegaNMin", "3", "ωn min 3 is above ωn max 2.5"},
        {"omegaNMax", "fast", "ωn max 'fast' is not a finite number"},
    };
    for (const auto& r : refused) {
        TRegionsAnswers wrong;
        // Only one field is changed; the others come up with the values chosen before. That is why
        // an ωn min of 3 clashes with the 2.5 already there.
        wrong.typed = {{r.field, r.typed}};
        window.MenuAction(CM_VIEWREGIONS)->trigger();
        EXPECT_EQ(wrong.problem, QString::fromUtf8(r.problem)) << r.field;
        EXPECT_EQ(state.Regions, chosen) << r.field;
    }

    TRegionsAnswers cleared;
    // An empty field and one with only a blank both remove the limit. The field for ωn min is left
    // out because it is empty already.
    cleared.typed = {{"zetaMin", ""}, {"settlingTime", ""}, {"omegaNMax", " "}};
    cleared.grid = false;
    window.MenuAction(CM_VIEWREGIONS)->trigger();
    EXPECT_FALSE(state.Regions.IsSet());
    EXPECT_FALSE(TZentrixWindow().State().Regions.IsSet());
}

}  // namespace

namespace {

TEST_F(LoopView, TheSystemWindowGivesTheClosedLoopsStepFiguresWhileTheViewIsOn)
{
    // G = 1 / (s (s + 1)) with K = 2: T = 2 / (s^2 + s + 2); scipy.signal.step2 on a grid of
    // 10 microseconds gives a rise time of 0.9857 s, a peak of 1.305 at 2.375 s and a 2 %
    // settling time of 7.742 s.
    document.EditExact(QStringLiteral("Set up"), {2, {0.0, -1.0}, {}});
    window.DoViewSystem();
    auto* figures = window.SystemWindow()->findChild<QLabel*>("closedLoop");
    ASSERT_NE(figures, nullptr);
    // Asks for the label's own hidden flag, which does not depend on whether the window around it
    // is on screen.
    EXPECT_TRUE(figures->isHidden());
    window.MenuAction(CM_VIEWCLOSEDLOOP)->trigger();
    EXPECT_FALSE(figures->isHidden());
    // The closed form agrees: the poles are -0.5 ± 1.3229j, so the peak is at π / 1.3229 = 2.375 s
    // and the overshoot is exp(-0.5 · 2.375) = 0.305. The final value is T(0) = 2/2 = 1.
    EXPECT_EQ(figures->text(), "Closed loop: stable, final value 1, rise time 0.9857 s, "
                               "overshoot 30.5 %, peak time 2.375 s, settling time 2 % 7.742 s");
    window.MenuAction(CM_VIEWCLOSEDLOOP)->trigger();
    EXPECT_TRUE(figures->isHidden());
}

}  // namespace
