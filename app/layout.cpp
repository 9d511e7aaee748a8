// View > Layout: the classic client or the resizable one in the main window, and the commands
// that act on the s-plane of the layout shown.
#include "app/layout.h"
#include "app/gain_field.h"
#include "app/mainwin.h"
#include "app/options.h"
#include "app/readouts.h"

#include "charts/plane_chart.h"
#include "charts/plot_chart.h"
#include "charts/titles.h"
#include "resources/commands.h"
#include "splane/splane.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>

namespace {

const char kLayoutKey[] = "view/layout";
const char kResizableSizeKey[] = "view/resizableSize";
const char kResizable[] = "resizable";

// Menu and title bar included, it fits a 1280x1024 screen at scale 2.
constexpr QSize kDefaultResizableSize(600, 440);
constexpr QSize kLeastClientSize(360, 260);

// The box starts without a parent and takes over the chart through its layout; the splitter it is
// added to then owns the box.
QWidget* Titled(const char* title, QWidget* chart)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new QLabel(QString::fromUtf8(title)), 0, Qt::AlignHCenter);
    column->addWidget(chart, 1);
    return box;
}

}  // namespace

// The charts and the gain field start without a parent. The layouts and splitters they are put
// into adopt them, so they are destroyed with this client.
TResizableClient::TResizableClient(QWidget* parent, TDocument& document,
                                   const std::function<void(int)>& onButton)
    : QWidget(parent), plane_(new TPlaneChart(nullptr, document)),
      magnitude_(new TMagnitudeChart(nullptr, document)), time_(new TTimeChart(nullptr, document)),
      gain_(new TGainField(nullptr, document))
{
    setMinimumSize(kLeastClientSize);
    auto* plots = new QSplitter(Qt::Vertical);
    plots->addWidget(Titled(kMagnitudeChartTitle, magnitude_));
    plots->addWidget(Titled(kTimeChartTitle, time_));
    auto* charts = new QSplitter(Qt::Horizontal);
    // K beside the locus, under the plane, while the locus is shown.
    QWidget* planeBox = Titled(kPlaneChartTitle, plane_);
    planeBox->layout()->addWidget(gain_);
    charts->addWidget(planeBox);
    charts->addWidget(plots);
    // Equal stretch factors share extra room evenly between the two sides, and neither side can be
    // dragged shut.
    for (QSplitter* splitter : {plots, charts}) {
        splitter->setChildrenCollapsible(false);
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 1);
    }

    // The row keeps every text whole at the default width: each button as wide as its text.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    const QFontMetrics metrics(font());
    auto addButton = [&](const QString& text, int id) {
        auto* button = new QPushButton(text);
        button->setAutoDefault(false);
        button->setProperty(kIdProperty, id);
        // A text 24 wide with an average character of 6 gives 24 + 2 * 6 + 4 = 40.
        button->setFixedWidth(metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth() + 4);
        // onButton is captured by copy, since the reference need not outlive the constructor.
        connect(button, &QPushButton::clicked, this, [onButton, id] { onButton(id); });
        buttons->addWidget(button);
    };
    addButton(QStringLiteral("Pole"), ID_POLE);
    addButton(QStringLiteral("Zero"), ID_ZERO);
    const struct {
        const char* label;
        int first;
    } rows[] = {{"Store:", ID_STORE1}, {"Recall:", ID_RECALL1}, {"Clear:", ID_CLEAR1}};
    for (const auto& row : rows) {
        buttons->addSpacing(10);
        auto* label = new QLabel(QString::fromLatin1(row.label));
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        buttons->addWidget(label);
        // The ids of a row are consecutive: Recall starts at 105, so its buttons 1 to 4 send 105
        // to 108.
        for (int n = 0; n < 4; ++n)
            addButton(QString::number(n + 1), row.first + n);
    }
    buttons->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(charts, 1);
    column->addLayout(buttons);

    // Lets a click on the bare client take the focus, which ends an edit in the gain field.
    setFocusPolicy(Qt::ClickFocus);
    // The shortcut belongs to this client, so F does nothing while the classic layout is shown.
    connect(new QShortcut(QKeySequence(Qt::Key_F), this), &QShortcut::activated, this,
            &TResizableClient::Fit);
}

void TResizableClient::Fit()
{
    plane_->Fit();
    magnitude_->Fit();
    time_->Fit();
}

void TZentrixWindow::SetupLayout()
{
    // An action group is exclusive by default: checking one layout unchecks the other, so
    // ShowLayout marks just the one it shows.
    auto* group = new QActionGroup(this);
    for (const int id : {CM_VIEWLAYOUTCLASSIC, CM_VIEWLAYOUTRESIZABLE}) {
        if (QAction* action = MenuAction(id))
            group->addAction(action);
    }
    // Must run while the classic client is still the central widget, as this pointer is how
    // ShowLayout finds it again. readouts_ must exist too, because showing the resizable layout
    // connects the new client to it.
    classicClient_ = centralWidget();
    // With no stored value, or any other word, the classic layout stays.
    if (options_->Value(kLayoutKey, QString()).toString() == QLatin1String(kResizable))
        ShowLayout(true);
}

bool TZentrixWindow::ResizableShown() const
{
    // Until the client is made resizable_ is null, and without the first test a missing central
    // widget would match it.
    return resizable_ && centralWidget() == resizable_;
}

void TZentrixWindow::DoViewLayout(bool resizable)
{
    ShowLayout(resizable);
    // Stored here and not in ShowLayout, so restoring the layout at start writes nothing back.
    options_->Keep(kLayoutKey, resizable ? QLatin1String(kResizable) : QLatin1String("classic"));
}

// Runs once, when the resizable layout is first shown. Until then resizable_ is null, which the
// methods using it must allow for.
void TZentrixWindow::MakeResizableClient()
{
    resizable_ = new TResizableClient(nullptr, document_, [this](int id) { OnButton(id); });
    TPlaneChart& plane = resizable_->Plane();
    const QAction* live = MenuAction(CM_VIEWLIVEDRAG);
    // SetLiveDrag cannot reach a plane that does not exist yet, so the present choice is taken
    // from the menu mark.
    plane.SetLiveDrag(live && live->isChecked());
    connect(&plane, &TPlaneChart::PairRefused, this, &TZentrixWindow::OnPairRefused);
    connect(&plane, &TPlaneChart::RootDoubleClicked, this, &TZentrixWindow::ShowSystemRoot);
    connect(&resizable_->Gain(), &TGainField::Refused, readouts_, &TReadouts::Say);
    readouts_->WatchCharts(plane, resizable_->Magnitude(), resizable_->Time());
}

// The clients change places, each kept whole while the other is shown. The classic window is
// fixed at its size and has no maximise button; the resizable one takes the size it had last.
void TZentrixWindow::ShowLayout(bool resizable)
{
    // Marked before the early return, so the menu agrees with the window even when the layout does
    // not change.
    if (QAction* action = MenuAction(resizable ? CM_VIEWLAYOUTRESIZABLE : CM_VIEWLAYOUTCLASSIC))
        action->setChecked(true);
    if (resizable == ResizableShown())
        return;
    // setWindowFlags hides the window, so a visible one must be shown again at the end. At start a
    // window not yet shown stays hidden.
    const bool visible = isVisible();
    if (resizable) {
        if (!resizable_)
            MakeResizableClient();
        // setCentralWidget would delete the client it replaces; taking that client out first keeps
        // it for the way back.
        takeCentralWidget();
        setCentralWidget(resizable_);
        // The classic layout pins the least and greatest sizes to one value. These bounds are
        // lifted before the resize below, which they would otherwise hold back.
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
        const QSize kept = options_->Value(kResizableSizeKey, kDefaultResizableSize).toSize();
        // A stored value that is not a size reads as an invalid one, and the window then opens at
        // 600 by 440.
        resize(kept.isValid() ? kept : kDefaultResizableSize);
    } else {
        // Comes first because it needs the resizable client still in place and the maximised state
        // not yet cleared.
        KeepResizableSize();
        // A maximised or full-screen window would not take the fixed size set below.
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        takeCentralWidget();
        setCentralWidget(classicClient_);
        setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        adjustSize();
    }
    if (visible)
        show();
    centralWidget()->setFocus();
}

void TZentrixWindow::KeepResizableSize()
{
    // For a maximised window the size it would return to is kept, so the screen's size is not
    // taken for the window's own. With the classic layout shown the stored size is left as it is.
    if (ResizableShown())
        options_->Keep(kResizableSizeKey, isMaximized() ? normalGeometry().size() : size());
}

// Null while the classic layout is shown and the resizable client has not been made.
QWidget* TZentrixWindow::HiddenClient() const
{
    return ResizableShown() ? classicClient_ : resizable_;
}

// Arms the plane of the layout shown and returns whether it is armed afterwards, as read back from
// the plane and not assumed from the call.
bool TZentrixWindow::Arm(bool pole)
{
    if (ResizableShown()) {
        TPlaneChart& plane = resizable_->Plane();
        pole ? plane.DoPole() : plane.DoZero();
        return plane.Armed();
    }
    pole ? splaneWindow_->DoPole() : splaneWindow_->DoZero();
    // The classic plane counts as armed only in the very mode asked for.
    return splaneWindow_->EditMode() == (pole ? TEditMode::Pole : TEditMode::Zero);
}

void TZentrixWindow::CancelEdit()
{
    if (ResizableShown())
        resizable_->Plane().Cancel();
    else
        splaneWindow_->Cancel();
}

// Both planes get the setting, the hidden one too, so a change of layout keeps it. A plane made
// later picks it up in MakeResizableClient.
void TZentrixWindow::SetLiveDrag(bool live)
{
    splaneWindow_->SetLiveDrag(live);
    if (resizable_)
        resizable_->Plane().SetLiveDrag(live);
}
