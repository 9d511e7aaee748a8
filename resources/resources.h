#pragma once

#include <QString>
#include <memory>

class QDialog;
class QMenuBar;
class QWidget;

// The program's menu and dialogs by name, matched without regard to case; an unknown name
// gives nullptr.

// "MAINMENU": every action carries its command id in the property kIdProperty
// (resources/commands.h); the Help pop-up sits in a second bar, the corner widget at the right-hand
// end.
QMenuBar* LoadMenu(const QString& name, QWidget* parent);

// "Help_About": laid out in dialog units of the system font, placed relative to parent.
std::unique_ptr<QDialog> LoadDialog(const QString& name, QWidget* parent);
