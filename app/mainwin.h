#pragma once

#include "state/document.h"
#include "state/state.h"

#include "model/exact.h"

#include <QApplication>
#include <QMainWindow>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QAction;
class TOptions;
class TPhaseWindow;
class TReadouts;
class TResizableClient;
class TSystemWindow;
class TSplaneWindow;
class TScope1Window;
class TScope2Window;
class TZentrixWindow;

class TMainApp : public QApplication {
public:
    TMainApp(int& argc, char** argv);
    // Shows the main window, opens file in it unless empty, and runs until it is closed.
    int Run(const std::string& file);

private:
    TZentrixWindow* InitMainWindow();
};

class TZentrixWindow : public QMainWindow {
    Q_OBJECT
public:
    TZentrixWindow();
    ~TZentrixWindow() override;

    const TZentrixState& State() const { return document_.State(); }
    TDocument& Document() { return document_; }
    TSplaneWindow* SplaneWindow() const { return splaneWindow_; }
    TScope1Window* Scope1Window() const { return scope1Window_; }
    TScope2Window* Scope2Window() const { return scope2Window_; }
    // The system font's average character width and line height, which size the labels.
    int16_t CharSize() const { return CHARSIZE; }
    int16_t LineSize() const { return LINESIZE; }

    void DoFileNew();
    void DoFileOpen();
    // Opens the file as Open does once the dialog has named it; a relative name is taken from
    // the current directory.
    void OpenFile(const std::string& file);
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
    void DoEditUndo();
    void DoEditRedo();
    void DoViewLiveDrag();
    void DoViewPhase();
    void DoViewReadouts();
    void DoViewLocus();
    void DoViewSystem();
    void DoViewRanges();
    // View > Layout: the classic client, or the resizable one with the charts.
    void DoViewLayout(bool resizable);
    bool ResizableShown() const;
    TResizableClient* ResizableClient() const { return resizable_; }
    // The closed loop's response and the margins, and the design regions, on the panes.
    void DoViewClosedLoop();
    void DoViewRegions();
    // Divides the gain by the DC gain, where that is finite and not 0.
    void DoViewNormalise();
    // File > Export: one of the CM_EXPORT... commands.
    void DoFileExport(int commandId);
    // Opens the System window with the row of pole (or zero) entry index selected.
    void ShowSystemRoot(bool pole, int index);
    TSystemWindow* SystemWindow() const { return systemWindow_; }

    // The comparison slots 1..4.
    void DoStore(int slot);
    void DoRecall(int slot);
    void DoClear(int slot);

    QAction* MenuAction(int commandId) const;

protected:
    // The close button asks before unsaved work is lost.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls(QWidget* client);
    void SetupWindow(QWidget* client);
    void ConnectMenu();
    void OnCommand(int commandId);
    void OnButton(int buttonId);
    bool Save();
    bool SaveTo();
    void SelectOption(void (TDocument::*set)(int16_t), int16_t value, int checkedId,
                      int uncheckedId);
    static void WMControlColor(QWidget* control);

    // The document's announcements: the panes repaint, the readouts and the title follow.
    void ListenToDocument();
    void RepaintPanes();
    void SetupEditing();
    void SetupReadouts();
    void SetupLocus();
    void SetupNormalise();
    void SetupLoopView();
    void WatchRootDoubleClicks();
    void MakeSystemWindow();
    void OnPairRefused(bool pole);
    // The layouts (layout.cpp): the one chosen last is shown at start.
    void SetupLayout();
    void MakeResizableClient();
    void ShowLayout(bool resizable);
    void KeepResizableSize();
    QWidget* HiddenClient() const;
    // The edits of the s-plane shown: arming a pole (zero), whether it took; Escape; live move.
    bool Arm(bool pole);
    void CancelEdit();
    void SetLiveDrag(bool live);
    void ShowHistory();
    // What the file at path holds now: system with ranges, or (null) something unknown.
    void RememberFile(const std::string& path, const TExactSystem* system, const TRanges& ranges);
    // The box of a failed file command: what failed, a blank line, then "PATH: why".
    void FileError(const char* what, const std::string& problem);
    void UpdateTitle();
    bool HasUnsavedWork() const;
    // Asks whether to save the unsaved work; false when the user would rather go on.
    bool AskToSave();
    void CloseConfirmed();

    TDocument document_;
    int16_t CHARSIZE = 0;
    int16_t LINESIZE = 0;
    TSplaneWindow* splaneWindow_ = nullptr;
    TScope1Window* scope1Window_ = nullptr;
    TScope2Window* scope2Window_ = nullptr;

    std::unique_ptr<TOptions> options_;
    // The system each file holds, as last read or written here: the title's star compares
    // with the file the document names, also after an undo has brought an earlier name back.
    struct TFileHolds {
        TExactSystem system;
        TRanges ranges;
    };
    std::map<std::string, TFileHolds> fileSystems_;
    bool closeConfirmed_ = false;
    TPhaseWindow* phaseWindow_ = nullptr;  // made when first asked for
    TReadouts* readouts_ = nullptr;
    // Made when first asked for, from the View menu or by a double-click on a root.
    TSystemWindow* systemWindow_ = nullptr;
    // The classic client and the resizable one (made when first shown): one is the central
    // widget, the other is kept whole without a parent.
    QWidget* classicClient_ = nullptr;
    TResizableClient* resizable_ = nullptr;
};
