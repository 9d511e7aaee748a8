/*
 * Checks the menu bar that LoadMenu builds from the resources against tables written out here:
 * titles, texts, command ids, check marks and shortcuts. Items turns a QMenu into a list of TItem
 * rows, which is compared as a whole, so a missing, extra or misplaced entry fails too. The
 * fixture loads the bar anew for each test and finds the second bar in its right-hand corner. The
 * remaining tests cover the place of that corner bar and the null results of failed lookups.
 */
#include "resources/commands.h"
#include "resources/resources.h"

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct TItem {
    std::string text;  // empty: a separator
    // 0 for separators and for entries that open a submenu: an action without the property gives
    // an invalid QVariant, whose toInt is 0.
    int id;
    bool checkable, checked;
    std::string keys = "";
};

// Keeps the menu's own order. Several shortcuts become one string joined by "; ", as in
// "Ctrl+Shift+Z; Ctrl+Y", so their order counts too.
std::vector<TItem> Items(const QMenu& menu)
{
    std::vector<TItem> items;
    for (const QAction* action : menu.actions())
        items.push_back({action->isSeparator() ? "" : action->text().toStdString(),
                         action->property(kIdProperty).toInt(), action->isCheckable(),
                         action->isChecked(),
                         QKeySequence::listToString(action->shortcuts()).toStdString()});
    return items;
}

// Stands in TItem's own namespace, where the comparison of two vectors finds it by
// argument-dependent lookup.
bool operator==(const TItem& a, const TItem& b)
{
    return a.text == b.text && a.id == b.id && a.checkable == b.checkable &&
           a.checked == b.checked && a.keys == b.keys;
}

// Found by gtest through the argument's namespace. The two flags are written without a gap: the
// checked Step item prints as {&Step, 112, 11, }.
void PrintTo(const TItem& item, std::ostream* out)
{
    *out << "{" << item.text << ", " << item.id << ", " << item.checkable << item.checked << ", "
         << item.keys << "}";
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar_ = LoadMenu("mainmenu", &window_);
        ASSERT_NE(bar_, nullptr);
        // Null as well when the corner holds a widget that is no QMenuBar. The assertion below
        // then ends SetUp, and gtest skips the test body, which uses both pointers unchecked.
        corner_ = qobject_cast<QMenuBar*>(bar_->cornerWidget(Qt::TopRightCorner));
        ASSERT_NE(corner_, nullptr);
    }

    QWidget window_;
    QMenuBar* bar_ = nullptr;
    QMenuBar* corner_ = nullptr;
};

TEST_F(MenuTest, PopupsHoldTheirItemsIdsAndInitialCheckMarks)
{
    const struct {
        bool inCorner;
        // Position within the bar that inCorner selects, so Help has index 0 again.
        int index;
        std::string title;
        std::vector<TItem> items;
    } popups[] = {
        {false,
         0,
         "&File",
         {{"&New", 101, false, false, "Ctrl+N"},
          {"&Open...", 102, false, false, "Ctrl+O"},
          {"&Save", 103, false, false, "Ctrl+S"},
          {"Save &as...", 104, false, false, "Ctrl+Shift+S"},
          {"&Export", 0, false, false},
          {"", 0, false, false},
          {"E&xit", 108, false, false, "Ctrl+Q"}}},
        {false,
         1,
         "&Edit",
         {{"&Undo", 801, false, false, "Ctrl+Z"},
          {"&Redo", 802, false, false, "Ctrl+Shift+Z; Ctrl+Y"}}},
        {false, 2, "&Input", {{"&Impulse", 111, true, false}, {"&Step", 112, true, true}}},
        {false, 3, "&Scale", {{"&Linear", 701, true, true}, {"&Decibel", 702, true, false}}},
        {false,
         4,
         "&View",
         {{"&Live update while dragging", 901, true, false},
          {"&Phase plot", 902, true, false},
          {"S&ystem...", 903, true, false},
          {"&Readouts", 904, true, false},
          {"&Layout", 0, false, false},
          {"", 0, false, false},
          {"Root &locus", 909, true, false},
          {"&Closed loop", 910, true, false},
          {"&Design regions...", 911, false, false},
          {"", 0, false, false},
          {"Ra&nges...", 906, false, false},
          {"&Normalise DC gain to 1", 905, false, false}}},
        {true, 0, "&Help", {{"&About...", 999, false, false}}},
    };
    // The loop visits only the listed popups; these counts catch a popup too many, and one too few
    // before at() is given its index.
    EXPECT_EQ(bar_->actions().size(), 5);
    EXPECT_EQ(corner_->actions().size(), 1);
    for (const auto& popup : popups) {
        const QAction* action = (popup.inCorner ? corner_ : bar_)->actions().at(popup.index);
        EXPECT_EQ(action->text().toStdString(), popup.title);
        ASSERT_NE(action->menu(), nullptr);
        EXPECT_EQ(Items(*action->menu()), popup.items) << popup.title;
    }
}

TEST_F(MenuTest, SubmenusHoldTheirItems)
{
    // Both numbers are zero-based positions, and separators count: in popup 0, File, entry 4 is
    // Export, after New, Open, Save and Save as.
    const struct {
        int popup, index;
        std::vector<TItem> items;
    } submenus[] = {
        {0,
         4,
         {{"Panes as &PNG...", 121, false, false},
          {"Panes as PNG at &2x...", 122, false, false},
          {"Panes as &SVG...", 123, false, false},
          {"", 0, false, false},
          {"Responses as &CSV...", 124, false, false},
          {"Responses as &JSON...", 125, false, false},
          {"", 0, false, false},
          {"P&ython (python-control)...", 126, false, false},
          {"Python (sci&py.signal)...", 127, false, false},
          {"&MATLAB/Octave...", 128, false, false},
          {"&LaTeX...", 129, false, false}}},
        {4, 4, {{"&Classic", 907, true, true}, {"&Resizable", 908, true, false}}},
    };
    for (const auto& submenu : submenus) {
        const QMenu* popup = bar_->actions().at(submenu.popup)->menu();
        const QMenu* items = popup->actions().at(submenu.index)->menu();
        ASSERT_NE(items, nullptr) << submenu.popup;
        EXPECT_EQ(Items(*items), submenu.items) << submenu.popup;
    }
}

TEST_F(MenuTest, HelpStandsAtTheRightHandEnd)
{
    bar_->setGeometry(0, 0, 733, bar_->sizeHint().height());
    window_.resize(733, 100);
    window_.show();
    const QRect help = corner_->geometry();
    // QRect::right() is left + width - 1, so in a bar 733 wide the last column is 732.
    EXPECT_EQ(help.right(), bar_->width() - 1);
    // The wide gap tells a menu in the corner from one that merely follows View.
    EXPECT_GT(help.left(), bar_->actionGeometry(bar_->actions().last()).right() + 300);
}

// Each loader must give null both for an unknown name and for one that belongs to another kind of
// resource.
TEST(ResourceLookup, UnknownMenuOrDialogGivesNothing)
{
    QWidget window;
    EXPECT_EQ(LoadMenu("OTHERMENU", &window), nullptr);
    EXPECT_EQ(LoadDialog("Help_Other", &window), nullptr);
    EXPECT_EQ(LoadDialog("MAINMENU", &window), nullptr);
    EXPECT_EQ(LoadMenu("Help_About", &window), nullptr);
}

}  // namespace
