/*
 * Checks a freshly constructed main window against fixed expectations: the response arrays and
 * menu marks before show() is called, then the window frame and the place, text, colour and parent
 * of its controls. Each test builds its own TZentrixWindow, so no state passes from one to the
 * next. Label sizes are worked out from the window's font at run time, so those checks do not
 * depend on one particular font. The last test reads rendered pixels, since a palette alone does
 * not prove what gets painted.
 */
#include "app/mainwin.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "splane/splane.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

namespace {

// Returns the first label with exactly this text, or null, which callers must check before using
// it. The window keeps ownership.
QLabel* Label(const TZentrixWindow& window, const QString& text)
{
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

TEST(StartUp, StateAndResponsesAreReadyBeforeTheFirstShow)
{
    TZentrixWindow window;
    const TZentrixState& state = window.State();

    // The empty system's step response: magnitude 1 and every sample 1, no impulses.
    const TSystem& current = state.System[0];
    EXPECT_EQ(current.NumQuotient, 0);
    for (int i = 0; i < 128; ++i) {
        // ASSERT stops at the first wrong sample, whose index is printed, instead of reporting up
        // to 256 failures.
        ASSERT_EQ(current.MagVector[i], 1.0f) << i;
        ASSERT_EQ(current.OutputVector[i], 1.0f) << i;
    }
    EXPECT_FALSE(state.hPoleBitmap.isNull());
    EXPECT_FALSE(state.hZero4Bitmap.isNull());

    // The entries form two exclusive choices, impulse or step and linear or dB; a new window
    // starts with step and linear.
    struct Check {
        int id;
        bool checked;
    } checks[] = {{CM_INPUTIMPULSE, false},
                  {CM_INPUTSTEP, true},
                  {CM_SCALELINEAR, true},
                  {CM_SCALEDB, false}};
    for (const Check& c : checks) {
        // ASSERT rather than EXPECT, because the next line dereferences the action.
        ASSERT_NE(window.MenuAction(c.id), nullptr) << c.id;
        EXPECT_EQ(window.MenuAction(c.id)->isChecked(), c.checked) << c.id;
    }
}

TEST(StartUp, WindowIsFixedMinimisableAndNotMaximisable)
{
    TZentrixWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "Zentrix");
    EXPECT_EQ(window.centralWidget()->size(), QSize(kClientWidth, kClientHeight));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST(StartUp, ButtonsStandAtTheirPlacesWithTheirIds)
{
    struct TPlace {
        int id;
        const char* text;
        QRect rect;
    } layout[] = {
        {101, "1", {66, 424, 32, 20}},     {102, "2", {104, 424, 32, 20}},
        {103, "3", {142, 424, 32, 20}},    {104, "4", {180, 424, 32, 20}},
        {105, "1", {320, 424, 32, 20}},    {106, "2", {358, 424, 32, 20}},
        {107, "3", {396, 424, 32, 20}},    {108, "4", {434, 424, 32, 20}},
        {109, "1", {554, 424, 32, 20}},    {110, "2", {592, 424, 32, 20}},
        {111, "3", {630, 424, 32, 20}},    {112, "4", {668, 424, 32, 20}},
        {113, "Pole", {16, 332, 112, 28}}, {114, "Zero", {168, 332, 112, 28}},
    };
    TZentrixWindow window;
    // The loop below looks up known ids, so it would not notice an extra button; the count does.
    EXPECT_EQ(window.findChildren<QPushButton*>().size(), 14);
    for (const TPlace& place : layout) {
        SCOPED_TRACE(place.id);
        QPushButton* button = FindButton(window, place.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), place.text);
        EXPECT_EQ(button->geometry(), place.rect);
        // geometry() is relative to the parent, so the rectangles above mean client coordinates
        // only if this holds.
        EXPECT_EQ(button->parentWidget(), window.centralWidget());
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
        EXPECT_EQ(button->palette().color(QPalette::Button), kWindowGrey);
    }
}

TEST(StartUp, LabelsFollowTheFontMetrics)
{
    TZentrixWindow window;
    const QFontMetrics metrics(window.font());
    // The expected rectangles below are built from these two values, so the test ends here if they
    // do not match the font.
    ASSERT_EQ(window.CharSize(), metrics.averageCharWidth());
    ASSERT_EQ(window.LineSize(), metrics.height() + metrics.leading());

    struct TPlace {
        const char* text;
        // The width is given in average characters, not as the length of the text: "Recall:" has
        // seven characters but gets a width of six.
        int x, y, chars;
    } layout[] = {
        {"Store:", 10, 426, 6},        {"Recall:", 258, 426, 6}, {"Clear:", 499, 426, 6},
        {"System S-plane", 96, 2, 15}, {"|H(s)|", 500, 2, 6},    {"Time Response", 465, 208, 15},
    };
    for (const TPlace& place : layout) {
        SCOPED_TRACE(place.text);
        QLabel* label = Label(window, place.text);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->geometry(),
                  QRect(place.x, place.y, place.chars * window.CharSize(), window.LineSize()));
        // An average width times a count does not guarantee that the real glyphs fit, so the true
        // advance is measured too.
        EXPECT_LE(metrics.horizontalAdvance(place.text), label->width()) << "text cut off";
        // A property that was never set would convert to 0, so -1 shows that the label was given
        // an id on purpose.
        EXPECT_EQ(label->property(kIdProperty).toInt(), -1);
        EXPECT_TRUE(label->alignment() & Qt::AlignLeft);
        EXPECT_EQ(label->palette().color(QPalette::Window), kWindowGrey);
    }
}

TEST(StartUp, PanesAreChildrenOfTheClientAtTheirPlaces)
{
    TZentrixWindow window;
    EXPECT_EQ(window.SplaneWindow()->geometry(), QRect(7, 25, 288, 288));
    EXPECT_EQ(window.Scope1Window()->geometry(), QRect(327, 25, 390, 172));
    EXPECT_EQ(window.Scope2Window()->geometry(), QRect(327, 231, 390, 172));
    EXPECT_EQ(window.SplaneWindow()->parentWidget(), window.centralWidget());
}

TEST(StartUp, ClientAreaIsGreyAroundWhitePanes)
{
    TZentrixWindow window;
    window.show();
    const QImage client = window.centralWidget()->grab().toImage();
    // The first two points lie outside the panes; the next three lie 20 pixels inside each pane's
    // top left corner, clear of its border.
    EXPECT_EQ(client.pixel(2, 400), kWindowGrey.rgb());
    EXPECT_EQ(client.pixel(300, 330), kWindowGrey.rgb());
    EXPECT_EQ(client.pixel(7 + 20, 25 + 20), qRgb(255, 255, 255));
    EXPECT_EQ(client.pixel(327 + 20, 25 + 20), qRgb(255, 255, 255));
    EXPECT_EQ(client.pixel(327 + 20, 231 + 20), qRgb(255, 255, 255));
    // Around its text a label shows the grey it stands on.
    const QImage label = client.copy(96, 2, 15 * window.CharSize(), window.LineSize());
    // Glyph pixels differ from the grey, so the check asks for a majority of grey pixels instead
    // of all of them.
    int grey = 0;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x)
            grey += label.pixel(x, y) == kWindowGrey.rgb();
    EXPECT_GT(grey, label.width() * label.height() / 2);
}

}  // namespace
