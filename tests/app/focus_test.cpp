/*
 * Sends key presses to the shown window to check where the keyboard focus starts, how Tab moves it
 * and what Space does. The effect of a press is seen in the slot files, and the focus mark by
 * comparing pictures of a button.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <map>

namespace {

// The window shown and active, so that keys go where a user's keys would go.
class Focus : public TWindowFixture {
protected:
    // Qt reports a focus widget only while a window is active. A failed ASSERT here keeps the test
    // body from running.
    void SetUp() override
    {
        TWindowFixture::SetUp();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The key goes to the native window rather than to a chosen widget, so Qt itself passes it to
    // whatever holds the focus.
    void Press(Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }
};

TEST_F(Focus, NoButtonHoldsItAtStartSoSpaceStoresNothing)
{
    EXPECT_EQ(qobject_cast<QPushButton*>(QApplication::focusWidget()), nullptr);
    Press(Qt::Key_Space);
    Press(Qt::Key_Return);
    for (const char* slot : {"1.dat", "2.dat", "3.dat", "4.dat"})
        EXPECT_FALSE(QFile::exists(Path(slot))) << slot;
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Focus, TabShowsItOnTheFirstButtonWhichSpaceThenPresses)
{
    // The pictures are taken before the first Tab, while no button has the focus.
    std::map<QPushButton*, QImage> unfocused;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        unfocused[button] = button->grab().toImage();

    Press(Qt::Key_Tab);
    QPushButton* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    ASSERT_EQ(focused, FindButton(window, ID_STORE1));
    EXPECT_NE(focused->grab().toImage(), unfocused[focused]) << "the focus is not shown";

    Press(Qt::Key_Space);
    EXPECT_TRUE(QFile::exists(Path("1.dat")));

    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), FindButton(window, ID_STORE1 + 1));
    EXPECT_EQ(focused->grab().toImage(), unfocused[focused]) << "the focus left a mark";
}

}  // namespace
