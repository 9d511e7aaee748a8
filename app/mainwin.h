#pragma once

#include "state/state.h"

#include <QApplication>
#include <QMainWindow>
#include <cstdint>

class QAction;
class TSplaneWindow;
class TScope1Window;
class TScope2Window;

class TMainApp : public QApplication {
public:
    TMainApp(int& argc, char** argv);
    int Run();

private:
    void InitMainWindow();
};

class TZentrixWindow : public QMainWindow {
    Q_OBJECT
public:
    TZentrixWindow();
    ~TZentrixWindow() override;

    static QString GetClassName() { return QStringLiteral("Zentrix"); }

    TZentrixState State;
    int16_t CHARSIZE = 0;
    int16_t LINESIZE = 0;

    TSplaneWindow* SplaneWindow = nullptr;
    TScope1Window* Scope1Window = nullptr;
    TScope2Window* Scope2Window = nullptr;

    void DoFileNew();
    void DoFileOpen();
    void DoFileSave();
    void DoFileSaveAs();
    void DoFileExit();
    void DoInputImpulse();
    void DoInputStep();
    void DoScaleLinear();
    void DoScaleDb();
    void DoHelpAbout();
    void DoPole();
    void DoZero();

    // The comparison slots 1..4.
    void DoStore(int slot);
    void DoRecall(int slot);
    void DoClear(int slot);
    void DoStore1() { DoStore(1); }
    void DoStore2() { DoStore(2); }
    void DoStore3() { DoStore(3); }
    void DoStore4() { DoStore(4); }
    void DoRecall1() { DoRecall(1); }
    void DoRecall2() { DoRecall(2); }
    void DoRecall3() { DoRecall(3); }
    void DoRecall4() { DoRecall(4); }
    void DoClear1() { DoClear(1); }
    void DoClear2() { DoClear(2); }
    void DoClear3() { DoClear(3); }
    void DoClear4() { DoClear(4); }

    // The update message: recompute the current system and repaint the panes.
    void UpdateAllWindows();

    QAction* MenuAction(int commandId) const;

private:
    void CreateControls(QWidget* client);
    void SetupWindow(QWidget* client);
    void ConnectMenu();
    void OnCommand(int commandId);
    void OnButton(int buttonId);
    void SaveTo();
    void SelectOption(int16_t& global, int16_t value, int checkedId, int uncheckedId);
    static void WMControlColor(QWidget* control);
};
