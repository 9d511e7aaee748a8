/*
 * Builds the main window and routes what the user does in it. Run creates the window, whose
 * constructor loads the menu, fills the classic client with buttons, labels and panes, and settles
 * the place on the screen before the first show. Menu actions and buttons carry their ids in a
 * property, and OnCommand and OnButton turn an id into a call of the matching Do method. Changes
 * come back as signals of document_, which ListenToDocument ties to the panes, the readouts and
 * the title.
 */
#include "app/mainwin.h"

#include "app/options.h"
#include "app/phase_window.h"
#include "app/readouts.h"
#include "app/system_window.h"

#include "panes/frame.h"
#include "panes/paint.h"
#include "platform/dc.h"
#include "platform/resource.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "resources/resources.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "splane/splane.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

namespace {

// The client area: grey, with the sunken frames around the panes and the slot buttons.
class TClientArea : public QWidget {
public:
    explicit TClientArea(QWidget* parent) : QWidget(parent)
    {
        // The places in kButtons and kLabels are absolute pixels, so the client has one size, and
        // the window's layout constraint makes the window follow it.
        setFixedSize(kClientWidth, kClientHeight);
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, kWindowGrey);
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QImage frames(size(), QImage::Format_RGB32);
        frames.fill(kWindowGrey);
        {
            QPainter framesPainter(&frames);
            TDC dc(framesPainter);
            PaintFrames(dc);
        }
        QPainter painter(this);
        ShowPicture(painter, frames);
    }
};

// Where the window's outer frame stands on the screen.
constexpr QPoint kFramePlace(4, 4);

// The places and sizes are pixels of the client area.
struct TButtonPlace {
    int id;
    const char* text;
    int x, y, w, h;
};

// The four ids of a group must be consecutive: OnButton gets the slot number from the distance to
// the first.
const TButtonPlace kButtons[] = {
    {ID_STORE1, "1", 66, 424, 32, 20},       {ID_STORE1 + 1, "2", 104, 424, 32, 20},
    {ID_STORE1 + 2, "3", 142, 424, 32, 20},  {ID_STORE1 + 3, "4", 180, 424, 32, 20},
    {ID_RECALL1, "1", 320, 424, 32, 20},     {ID_RECALL1 + 1, "2", 358, 424, 32, 20},
    {ID_RECALL1 + 2, "3", 396, 424, 32, 20}, {ID_RECALL1 + 3, "4", 434, 424, 32, 20},
    {ID_CLEAR1, "1", 554, 424, 32, 20},      {ID_CLEAR1 + 1, "2", 592, 424, 32, 20},
    {ID_CLEAR1 + 2, "3", 630, 424, 32, 20},  {ID_CLEAR1 + 3, "4", 668, 424, 32, 20},
    {ID_POLE, "Pole", 16, 332, 112, 28},     {ID_ZERO, "Zero", 168, 332, 112, 28},
};

// chars is a width in characters, which CreateControls multiplies by CHARSIZE: 15 at an average
// width of 7 pixels gives a label of 105 pixels.
struct TLabelPlace {
    const char* text;
    int x, y, chars;
};

const TLabelPlace kLabels[] = {
    {"Store:", 10, 426, 6},        {"Recall:", 258, 426, 6}, {"Clear:", 499, 426, 6},
    {"System S-plane", 96, 2, 15}, {"|H(s)|", 500, 2, 6},    {"Time Response", 465, 208, 15},
};

}  // namespace

// QApplication keeps the reference to argc, so the caller's argc and argv must outlive this
// object.
TMainApp::TMainApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("Zentrix");
    setFont(SystemFont());
}

int TMainApp::Run(const std::string& file)
{
    TZentrixWindow* window = InitMainWindow();
    // The window is already shown here, so a box about a file that fails to open has a window to
    // stand over.
    if (!file.empty())
        window->OpenFile(file);
    return exec();
}

TZentrixWindow* TMainApp::InitMainWindow()
{
    auto* window = new TZentrixWindow;
    // An accepted close deletes the window, so it must live on the heap, and the pointer returned
    // is void after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

TZentrixWindow::TZentrixWindow()
{
    setWindowTitle("Zentrix");
    // CustomizeWindowHint turns off the default title bar hints, leaving those named here; the
    // maximize button is not among them.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(LoadIcon("ZentrixIcon"));
    setFont(SystemFont());

    const QFontMetrics metrics(SystemFont());
    // Both sizes must be known before CreateControls, which measures the labels with them.
    CHARSIZE = int16_t(metrics.averageCharWidth());
    LINESIZE = int16_t(metrics.height() + metrics.leading());

    // The options and the menu come before SetupWindow, whose steps read kept values and tick menu
    // actions.
    options_ = std::make_unique<TOptions>(this);
    setMenuBar(LoadMenu("MAINMENU", this));
    ConnectMenu();

    auto* client = new TClientArea(this);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    CreateControls(client);
    SetupWindow(client);

    // Activation would hand the focus to the first button, unseen until a Tab, where a Space
    // would press it: the client area holds it instead, and Tab moves it visibly.
    client->setFocusPolicy(Qt::ClickFocus);
    client->setFocus();

    // The place is the outer frame's, so that a window manager keeps the title bar on screen.
    // Qt takes a change of the geometry after this as the client area's place: the size and
    // the widget's place are settled first, so that showing changes nothing.
    adjustSize();
    move(kFramePlace);
    // This makes the native window without showing it; until then windowHandle() is null.
    create();
    windowHandle()->setFramePosition(kFramePlace);
    SetupLayout();
}

// The panes were given references into document_. As a member it is destroyed before the base
// class deletes the child widgets, so the panes must go here, while it still exists. A deleted
// child leaves its parent's list, so none is deleted twice.
TZentrixWindow::~TZentrixWindow()
{
    delete readouts_;  // it watches the panes
    delete splaneWindow_;
    delete scope1Window_;
    delete scope2Window_;
    // The client not on show has no parent to delete it. Where there is none, deleting null does
    // nothing.
    delete HiddenClient();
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

// The order matters: the handlers connected by ListenToDocument and SetupLocus use the panes and
// readouts_ without a null check, so these must exist before a signal arrives.
void TZentrixWindow::SetupWindow(QWidget* client)
{
    splaneWindow_ = new TSplaneWindow(client, document_);
    scope1Window_ = new TScope1Window(client, document_.State());
    scope2Window_ = new TScope2Window(client, document_.State());
    // Each pane paints every pixel of its place, so that its repaint leaves the client area
    // under it alone.
    for (QWidget* pane :
         std::initializer_list<QWidget*>{splaneWindow_, scope1Window_, scope2Window_})
        pane->setAttribute(Qt::WA_OpaquePaintEvent);
    document_.LoadBitmaps();
    SetupEditing();
    SetupNormalise();
    SetupLoopView();
    ListenToDocument();
    SetupLocus();
    UpdateTitle();
}

void TZentrixWindow::ConnectMenu()
{
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        const QVariant id = action->property(kIdProperty);
        // Actions without an id stay unconnected.
        if (id.isValid())
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id.toInt()); });
    }
}

// Returns null where no action has the id, so callers check. A missing property reads as 0, so 0
// must not be asked for: it would match the first action without an id.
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
    case CM_EDITUNDO: DoEditUndo(); break;
    case CM_EDITREDO: DoEditRedo(); break;
    case CM_VIEWLIVEDRAG: DoViewLiveDrag(); break;
    case CM_VIEWPHASE: DoViewPhase(); break;
    case CM_VIEWREADOUTS: DoViewReadouts(); break;
    case CM_VIEWLOCUS: DoViewLocus(); break;
    case CM_VIEWSYSTEM: DoViewSystem(); break;
    case CM_VIEWNORMALISE: DoViewNormalise(); break;
    case CM_VIEWRANGES: DoViewRanges(); break;
    case CM_VIEWLAYOUTCLASSIC: DoViewLayout(false); break;
    case CM_VIEWLAYOUTRESIZABLE: DoViewLayout(true); break;
    case CM_VIEWCLOSEDLOOP: DoViewClosedLoop(); break;
    case CM_VIEWREGIONS: DoViewRegions(); break;
    }
    // The export commands are tested as one range, so their ids must stay consecutive, with PNG
    // first and LaTeX last. DoFileExport tells them apart by the id.
    if (commandId >= CM_EXPORTPNG && commandId <= CM_EXPORTLATEX)
        DoFileExport(commandId);
}

void TZentrixWindow::OnButton(int buttonId)
{
    // Slots count from 1: ID_RECALL1 + 2 is offset 2 and recalls slot 3.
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

// LoopChanged is missing here because SetupLocus connects it, with the same repaint and refresh.
void TZentrixWindow::ListenToDocument()
{
    auto repaint = [this] {
        RepaintPanes();
        readouts_->Refresh();
    };
    // New roots can change whether the work differs from its file, so the title is renewed as
    // well; a preview or a slot leaves it alone.
    connect(&document_, &TDocument::RootsChanged, this, [this, repaint] {
        repaint();
        UpdateTitle();
    });
    connect(&document_, &TDocument::PreviewChanged, this, repaint);
    connect(&document_, &TDocument::SlotChanged, this, repaint);
    connect(&document_, &TDocument::OptionChanged, this, repaint);
    connect(&document_, &TDocument::FileChanged, this, &TZentrixWindow::UpdateTitle);
}

// update() only queues a paint, so several signals handled in one go end in one repaint of each
// pane.
void TZentrixWindow::RepaintPanes()
{
    splaneWindow_->update();
    scope1Window_->update();
    scope2Window_->update();
}

void TZentrixWindow::DoPole()
{
    // Arm tells whether the edit took. Only a refusal is reported here, with the number of poles
    // at that moment.
    if (!Arm(true))
        readouts_->Say(QStringLiteral("No room for another pole pair: %1 poles in use")
                           .arg(document_.Current().NumPoles));
}

void TZentrixWindow::DoZero()
{
    if (!Arm(false))
        readouts_->Say(QStringLiteral("No room for another zero pair: %1 zeros in use")
                           .arg(document_.Current().NumZeros));
}
