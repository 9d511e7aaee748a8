#include "app/mainwin.h"

#include "model/files.h"
#include "panes/frame.h"
#include "platform/dc.h"
#include "platform/dialogs.h"
#include "platform/resource.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "resources/resources.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "splane/splane.h"

#include <QAction>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

namespace {

// The client area: grey, with the sunken frames around the panes and the slot buttons.
class TClientArea : public QWidget {
public:
    explicit TClientArea(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(kClientWidth, kClientHeight);
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, kWindowGrey);
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        TDC dc(painter);
        PaintFrames(dc);
    }
};

struct TButtonPlace {
    int id;
    const char* text;
    int x, y, w, h;
};

const TButtonPlace kButtons[] = {
    {ID_STORE1, "1", 66, 424, 32, 20},       {ID_STORE1 + 1, "2", 104, 424, 32, 20},
    {ID_STORE1 + 2, "3", 142, 424, 32, 20},  {ID_STORE1 + 3, "4", 180, 424, 32, 20},
    {ID_RECALL1, "1", 320, 424, 32, 20},     {ID_RECALL1 + 1, "2", 358, 424, 32, 20},
    {ID_RECALL1 + 2, "3", 396, 424, 32, 20}, {ID_RECALL1 + 3, "4", 434, 424, 32, 20},
    {ID_CLEAR1, "1", 554, 424, 32, 20},      {ID_CLEAR1 + 1, "2", 592, 424, 32, 20},
    {ID_CLEAR1 + 2, "3", 630, 424, 32, 20},  {ID_CLEAR1 + 3, "4", 668, 424, 32, 20},
    {ID_POLE, "Pole", 16, 332, 112, 28},     {ID_ZERO, "Zero", 168, 332, 112, 28},
};

struct TLabelPlace {
    const char* text;
    int x, y, chars;
};

const TLabelPlace kLabels[] = {
    {"Store:", 10, 426, 6},        {"Recall:", 258, 426, 6}, {"Clear:", 499, 426, 6},
    {"System S-plane", 96, 2, 15}, {"|H(s)|", 500, 2, 6},    {"Time Response", 465, 208, 15},
};

std::string SlotFileName(int slot)
{
    return std::to_string(slot) + ".dat";
}

// Whether the file read into sys: a short or garbled file counts, as plain extraction fills
// what it can; an unreadable or refused one leaves sys as it was.
bool ReadInto(const std::string& path, TSystem& sys)
{
    const TFileRead read = ReadSystemFile(path, sys);
    return read.readable && read.text.outcome != TReadReport::Refused;
}

}  // namespace

TMainApp::TMainApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("Zentrix");
    setFont(SystemFont());
}

int TMainApp::Run()
{
    InitMainWindow();
    return exec();
}

void TMainApp::InitMainWindow()
{
    auto* window = new TZentrixWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

TZentrixWindow::TZentrixWindow()
{
    setWindowTitle("Zentrix");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(LoadIcon("ZentrixIcon"));
    setFont(SystemFont());

    const QFontMetrics metrics(SystemFont());
    CHARSIZE = int16_t(metrics.averageCharWidth());
    LINESIZE = int16_t(metrics.height() + metrics.leading());

    setMenuBar(LoadMenu("MAINMENU", this));
    ConnectMenu();

    auto* client = new TClientArea(this);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(4, 4);

    CreateControls(client);
    SetupWindow(client);

    // Activation would hand the focus to the first button, unseen until a Tab, where a Space
    // would press it: the client area holds it instead, and Tab moves it visibly.
    client->setFocusPolicy(Qt::ClickFocus);
    client->setFocus();
}

TZentrixWindow::~TZentrixWindow()
{
    delete splaneWindow_;
    delete scope1Window_;
    delete scope2Window_;
}

void TZentrixWindow::WMControlColor(QWidget* control)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, kWindowGrey);
    palette.setColor(QPalette::Button, kWindowGrey);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void TZentrixWindow::CreateControls(QWidget* client)
{
    for (const TButtonPlace& place : kButtons) {
        auto* button = new QPushButton(place.text, client);
        button->setGeometry(place.x, place.y, place.w, place.h);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setProperty(kIdProperty, place.id);
        WMControlColor(button);
        const int id = place.id;
        connect(button, &QPushButton::clicked, this, [this, id] { OnButton(id); });
    }
    for (const TLabelPlace& place : kLabels) {
        auto* label = new QLabel(place.text, client);
        label->setGeometry(place.x, place.y, place.chars * CHARSIZE, LINESIZE);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setProperty(kIdProperty, -1);
        WMControlColor(label);
    }
}

void TZentrixWindow::SetupWindow(QWidget* client)
{
    splaneWindow_ = new TSplaneWindow(client, state_);
    scope1Window_ = new TScope1Window(client, state_);
    scope2Window_ = new TScope2Window(client, state_);
    connect(splaneWindow_, &TSplaneWindow::UpdateMessage, this, &TZentrixWindow::UpdateAllWindows,
            Qt::DirectConnection);
    state_.LoadBitmaps();
    UpdateAllWindows();
}

void TZentrixWindow::ConnectMenu()
{
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        const QVariant id = action->property(kIdProperty);
        if (id.isValid())
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id.toInt()); });
    }
}

QAction* TZentrixWindow::MenuAction(int commandId) const
{
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        if (action->property(kIdProperty).toInt() == commandId)
            return action;
    }
    return nullptr;
}

void TZentrixWindow::OnCommand(int commandId)
{
    switch (commandId) {
    case CM_FILENEW: DoFileNew(); break;
    case CM_FILEOPEN: DoFileOpen(); break;
    case CM_FILESAVE: DoFileSave(); break;
    case CM_FILESAVEAS: DoFileSaveAs(); break;
    case CM_FILEEXIT: DoFileExit(); break;
    case CM_INPUTIMPULSE: DoInputImpulse(); break;
    case CM_INPUTSTEP: DoInputStep(); break;
    case CM_SCALELINEAR: DoScaleLinear(); break;
    case CM_SCALEDB: DoScaleDb(); break;
    case CM_HELPABOUT: DoHelpAbout(); break;
    }
}

void TZentrixWindow::OnButton(int buttonId)
{
    if (buttonId >= ID_STORE1 && buttonId < ID_STORE1 + 4)
        DoStore(buttonId - ID_STORE1 + 1);
    else if (buttonId >= ID_RECALL1 && buttonId < ID_RECALL1 + 4)
        DoRecall(buttonId - ID_RECALL1 + 1);
    else if (buttonId >= ID_CLEAR1 && buttonId < ID_CLEAR1 + 4)
        DoClear(buttonId - ID_CLEAR1 + 1);
    else if (buttonId == ID_POLE)
        DoPole();
    else if (buttonId == ID_ZERO)
        DoZero();
}

void TZentrixWindow::UpdateAllWindows()
{
    state_.System[0].CalcGetOutput(state_.ShowStep);
    splaneWindow_->update();
    scope1Window_->update();
    scope2Window_->update();
}

void TZentrixWindow::DoFileNew()
{
    state_.System[0].EraseSystem(state_.ShowStep);
    UpdateAllWindows();
}

void TZentrixWindow::DoFileOpen()
{
    state_.FileName = "*.ztx";
    // The name is kept only once the file has been read, so that a later Save cannot write
    // over a file that could not be read.
    std::string chosen = state_.FileName;
    if (FileDialog(this, TFileRequest::Open, chosen) != IDOK)
        return;
    if (!ReadInto(chosen, state_.System[0])) {
        MessageBox(this, "Cannot open file", "Error", MB_ICONEXCLAMATION, MB_OK);
        return;
    }
    state_.FileName = chosen;
    UpdateAllWindows();
}

void TZentrixWindow::DoFileSave()
{
    if (state_.FileName == "*.ztx" && FileDialog(this, TFileRequest::Save, state_.FileName) != IDOK)
        return;
    SaveTo();
}

void TZentrixWindow::DoFileSaveAs()
{
    state_.FileName = "*.ztx";
    if (FileDialog(this, TFileRequest::Save, state_.FileName) != IDOK)
        return;
    SaveTo();
}

void TZentrixWindow::SaveTo()
{
    if (!WriteSystemFile(state_.FileName, state_.System[0]))
        MessageBox(this, "Cannot save file", "Error", MB_ICONEXCLAMATION, MB_OK);
}

void TZentrixWindow::DoFileExit()
{
    if (MessageBox(this, "Are you sure you want to exit?", "Exit", MB_ICONEXCLAMATION,
                   MB_OKCANCEL) == IDOK)
        close();
}

// One of a pair of menu options: the global, the check marks, then the update.
void TZentrixWindow::SelectOption(int16_t& global, int16_t value, int checkedId, int uncheckedId)
{
    global = value;
    MenuAction(checkedId)->setChecked(true);
    MenuAction(uncheckedId)->setChecked(false);
    UpdateAllWindows();
}

void TZentrixWindow::DoInputImpulse()
{
    SelectOption(state_.ShowStep, 0, CM_INPUTIMPULSE, CM_INPUTSTEP);
}

void TZentrixWindow::DoInputStep()
{
    SelectOption(state_.ShowStep, 1, CM_INPUTSTEP, CM_INPUTIMPULSE);
}

void TZentrixWindow::DoScaleLinear()
{
    SelectOption(state_.ScaleLinear, 1, CM_SCALELINEAR, CM_SCALEDB);
}

void TZentrixWindow::DoScaleDb()
{
    SelectOption(state_.ScaleLinear, 0, CM_SCALEDB, CM_SCALELINEAR);
}

void TZentrixWindow::DoHelpAbout()
{
    const std::unique_ptr<QDialog> about = LoadDialog("Help_About", this);
    ExecDialog(*about);
}

void TZentrixWindow::DoPole()
{
    splaneWindow_->DoPole();
}

void TZentrixWindow::DoZero()
{
    splaneWindow_->DoZero();
}

void TZentrixWindow::DoStore(int slot)
{
    if (!WriteSystemFile(SlotFileName(slot), state_.System[0]))
        MessageBox(this, "Cannot open file", "Error", MB_ICONEXCLAMATION, MB_OK);
}

void TZentrixWindow::DoRecall(int slot)
{
    state_.Overlay[slot] = 1;
    if (!ReadInto(SlotFileName(slot), state_.System[slot])) {
        MessageBox(this, "Cannot open file", "Error", MB_ICONEXCLAMATION, MB_OK);
        return;
    }
    UpdateAllWindows();
}

void TZentrixWindow::DoClear(int slot)
{
    state_.Overlay[slot] = 0;
    UpdateAllWindows();
}
