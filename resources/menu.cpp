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
    int id;
    bool checked;
    const char* keys = "";  // shortcuts, as "Ctrl+Shift+Z; Ctrl+Y"
};

struct TPopup {
    const char* text;
    bool checkable;
    std::vector<TMenuItem> items;
};

const TPopup kMainPopups[] = {
    {"&File",
     false,
     {{"&New", CM_FILENEW, false, "Ctrl+N"},
      {"&Open...", CM_FILEOPEN, false, "Ctrl+O"},
      {"&Save", CM_FILESAVE, false, "Ctrl+S"},
      {"Save &as...", CM_FILESAVEAS, false, "Ctrl+Shift+S"},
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
      {"&Phase plot", CM_VIEWPHASE, false}}},
};

const TPopup kRightPopup = {"&Help", false, {{"&About...", CM_HELPABOUT, false}}};

void AddPopup(QMenuBar& bar, const TPopup& popup)
{
    QMenu* menu = bar.addMenu(QString::fromLatin1(popup.text));
    for (const TMenuItem& item : popup.items) {
        if (!item.text) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.text));
        action->setProperty(kIdProperty, item.id);
        action->setCheckable(popup.checkable);
        action->setChecked(item.checked);
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(item.keys)));
    }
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
    QMenuBar* right = NewBar(bar);
    AddPopup(*right, kRightPopup);
    bar->setCornerWidget(right, Qt::TopRightCorner);
    return bar;
}
