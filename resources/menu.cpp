/*
 * Builds the main menu bar from constant tables. LoadMenu walks the popups, and AddItems turns
 * each row into a separator, a nested menu or an action, calling itself for nested menus. An
 * action gets its command id as a property and its shortcuts from the row; nothing is connected
 * here, so the caller finds actions by id and attaches the behaviour.
 */
#include "resources/resources.h"

#include "resources/commands.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace {

struct TMenuItem {
    const char* text;  // nullptr: a separator
    // Not used for separators and submenu rows, which give 0: AddItems leaves them before it sets
    // the property.
    int id;
    bool checked;
    const char* keys = "";  // shortcuts, as "Ctrl+Shift+Z; Ctrl+Y"
    const std::vector<TMenuItem>* submenu = nullptr;
    bool command = false;  // never checked, also in a popup of options
};

struct TPopup {
    const char* text;
    // Applies to the popup's rows and, handed down by AddItems, to those of its submenus; a row
    // with command set is exempt.
    bool checkable;
    std::vector<TMenuItem> items;
};

const std::vector<TMenuItem> kExportItems = {
    {"Panes as &PNG...", CM_EXPORTPNG, false},
    {"Panes as PNG at &2x...", CM_EXPORTPNG2X, false},
    {"Panes as &SVG...", CM_EXPORTSVG, false},
    {nullptr, 0, false},
    {"Responses as &CSV...", CM_EXPORTCSV, false},
    {"Responses as &JSON...", CM_EXPORTJSON, false},
    {nullptr, 0, false},
    {"P&ython (python-control)...", CM_EXPORTPYTHON, false},
    {"Python (sci&py.signal)...", CM_EXPORTSCIPY, false},
    {"&MATLAB/Octave...", CM_EXPORTMATLAB, false},
    {"&LaTeX...", CM_EXPORTLATEX, false},
};

// Checkable because the View popup that holds them is. AddItems makes no action group, so choosing
// one entry does not by itself clear the other; the same holds for Input and Scale.
const std::vector<TMenuItem> kLayoutItems = {
    {"&Classic", CM_VIEWLAYOUTCLASSIC, true},
    {"&Resizable", CM_VIEWLAYOUTRESIZABLE, false},
};

// The checked values are the marks at start-up. In View, the dots in a text do not decide whether
// it can be checked: "System..." can, while "Ranges..." has command set and cannot.
const TPopup kMainPopups[] = {
    {"&File",
     false,
     {{"&New", CM_FILENEW, false, "Ctrl+N"},
      {"&Open...", CM_FILEOPEN, false, "Ctrl+O"},
      {"&Save", CM_FILESAVE, false, "Ctrl+S"},
      {"Save &as...", CM_FILESAVEAS, false, "Ctrl+Shift+S"},
      {"&Export", 0, false, "", &kExportItems},
      {nullptr, 0, false},
      {"E&xit", CM_FILEEXIT, false, "Ctrl+Q"}}},
    {"&Edit",
     false,
     {{"&Undo", CM_EDITUNDO, false, "Ctrl+Z"},
      {"&Redo", CM_EDITREDO, false, "Ctrl+Shift+Z; Ctrl+Y"}}},
    {"&Input", true, {{"&Impulse", CM_INPUTIMPULSE, false}, {"&Step", CM_INPUTSTEP, true}}},
    {"&Scale", true, {{"&Linear", CM_SCALELINEAR, true}, {"&Decibel", CM_SCALEDB, false}}},
    {"&View",
     true,
     {{"&Live update while dragging", CM_VIEWLIVEDRAG, false},
      {"&Phase plot", CM_VIEWPHASE, false},
      {"S&ystem...", CM_VIEWSYSTEM, false},
      {"&Readouts", CM_VIEWREADOUTS, false},
      {"&Layout", 0, false, "", &kLayoutItems},
      {nullptr, 0, false},
      {"Root &locus", CM_VIEWLOCUS, false},
      {"&Closed loop", CM_VIEWCLOSEDLOOP, false},
      {"&Design regions...", CM_VIEWREGIONS, false, "", nullptr, true},
      {nullptr, 0, false},
      {"Ra&nges...", CM_VIEWRANGES, false, "", nullptr, true},
      {"&Normalise DC gain to 1", CM_VIEWNORMALISE, false, "", nullptr, true}}},
};

const TPopup kRightPopup = {"&Help", false, {{"&About...", CM_HELPABOUT, false}}};

void AddItems(QMenu& menu, const std::vector<TMenuItem>& items, bool checkable)
{
    for (const TMenuItem& item : items) {
        // Tested first, because a separator has no text, id or submenu to read.
        if (!item.text) {
            menu.addSeparator();
            continue;
        }
        if (item.submenu) {
            AddItems(*menu.addMenu(QString::fromLatin1(item.text)), *item.submenu, checkable);
            continue;
        }
        QAction* action = menu.addAction(QString::fromLatin1(item.text));
        action->setProperty(kIdProperty, item.id);
        // Comes before setChecked, since a checked state has no effect on an action that is not
        // checkable.
        action->setCheckable(checkable && !item.command);
        action->setChecked(item.checked);
        // The list is split at "; ", so Redo gets both Ctrl+Shift+Z and Ctrl+Y; the first is the
        // one shown in the menu.
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(item.keys)));
        // The program's other windows have no menu: its keys work from them too.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
}

void AddPopup(QMenuBar& bar, const TPopup& popup)
{
    AddItems(*bar.addMenu(QString::fromLatin1(popup.text)), popup.items, popup.checkable);
}

// The look stays the same on desktops with a global menu.
QMenuBar* NewBar(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    bar->setNativeMenuBar(false);
    return bar;
}

}  // namespace

QMenuBar* LoadMenu(const QString& name, QWidget* parent)
{
    if (name.compare(QLatin1String("MAINMENU"), Qt::CaseInsensitive) != 0)
        return nullptr;
    QMenuBar* bar = NewBar(parent);
    for (const TPopup& popup : kMainPopups)
        AddPopup(*bar, popup);
    // A child of the main bar, so it is deleted with it, and a recursive findChildren on the
    // returned bar reaches the About action too. It is not among the main bar's own menus.
    QMenuBar* right = NewBar(bar);
    AddPopup(*right, kRightPopup);
    bar->setCornerWidget(right, Qt::TopRightCorner);
    return bar;
}
