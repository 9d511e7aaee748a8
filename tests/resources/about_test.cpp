/*
 * Loads the About dialog from its resource and checks its texts, the placing of its controls, its
 * painted look and its OK button. Positions are stated in dialog units and converted to pixels
 * with the metrics of the system font, so a different font would shift the expected values.
 * Controls are found by the id stored on them as a property.
 */
#include "platform/dc.h"
#include "resources/commands.h"
#include "resources/resources.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Dialog units of the system font: 7 pixels per 4 across, 15 per 8 down.
QRect Pixels(int x, int y, int width, int height)
{
    // Integer division drops fractions, so the 151 x 105 units of the dialog become 264 x 196
    // pixels. Each value is converted on its own, and -1 across stays -1.
    return QRect(x * 7 / 4, y * 15 / 8, width * 7 / 4, height * 15 / 8);
}

QWidget* ById(QDialog& dialog, int id)
{
    // Searches nested children as well. A widget without the property reads as 0, so 0 is no use
    // as an id to look for.
    for (QWidget* child : dialog.findChildren<QWidget*>())
        if (child->property(kIdProperty).toInt() == id)
            return child;
    return nullptr;
}

TEST(AboutTest, CaptionSizeAndTextsFitTheirBoxes)
{
    const std::unique_ptr<QDialog> about = LoadDialog("HELP_ABOUT", nullptr);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About Zentrix");
    EXPECT_EQ(about->size(), Pixels(0, 0, 151, 105).size());
    QStringList texts;
    const QFontMetrics metrics(SystemFont());
    for (const QLabel* label : about->findChildren<QLabel*>()) {
        // Labels without text, such as the one showing the icon, have no line of text to measure.
        if (label->text().isEmpty())
            continue;
        texts << label->text();
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
        EXPECT_EQ(label->height(), 15);
    }
    EXPECT_EQ(texts.size(), 5);
    for (const char* text : {"Zentrix", "Version " ZENTRIX_PROJECT_VERSION})
        EXPECT_TRUE(texts.contains(text)) << text;
}

TEST(AboutTest, ShadesButtonAndIconStandWhereTheirDialogUnitsSay)
{
    const std::unique_ptr<QDialog> about = LoadDialog("Help_About", nullptr);
    const struct {
        int id;
        QRect expected;
    } cases[] = {
        {102, Pixels(-1, 74, 153, 1).adjusted(0, 0, 0, 1)},  // the dip line is two rows
        {103, Pixels(5, 4, 140, 60)},
        {1, Pixels(61, 80, 25, 16)},
    };
    // The button's 61, 80, 25, 16 units come to 106, 150, 43, 30 pixels. The dip line's single
    // unit gives one row, hence the extra row added in the table.
    for (const auto& c : cases) {
        const QWidget* control = ById(*about, c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(control->geometry(), c.expected) << c.id;
    }
    const QLabel* icon = nullptr;
    for (const QLabel* label : about->findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            icon = label;
    ASSERT_NE(icon, nullptr);
    // Only the icon's position is in dialog units, giving (21, 16); its size is 32 x 32 pixels
    // whatever the font.
    EXPECT_EQ(icon->geometry(), QRect(Pixels(12, 9, 0, 0).topLeft(), QSize(32, 32)));
}

TEST(AboutTest, LooksChiselledWithDipLineAndRecessedPanel)
{
    const std::unique_ptr<QDialog> about = LoadDialog("Help_About", nullptr);
    const QImage image = about->grab().toImage();
    const QColor dark(128, 128, 128), light(Qt::white), grey(192, 192, 192);
    const QRect panel = Pixels(5, 4, 140, 60);
    // Dark edges at the top and left with light ones at the bottom and right make the panel look
    // sunken. The samples sit 20 pixels along, away from the corners where the two shades meet.
    EXPECT_EQ(image.pixelColor(panel.left() + 20, panel.top()), dark);
    EXPECT_EQ(image.pixelColor(panel.left(), panel.top() + 20), dark);
    EXPECT_EQ(image.pixelColor(panel.left() + 20, panel.bottom()), light);
    EXPECT_EQ(image.pixelColor(panel.right(), panel.top() + 20), light);
    EXPECT_EQ(image.pixelColor(panel.right() - 3, panel.bottom() - 3), grey);
    const int dip = Pixels(0, 74, 0, 0).y();
    EXPECT_EQ(image.pixelColor(100, dip), dark);
    EXPECT_EQ(image.pixelColor(100, dip + 1), light);
    // Outside the panel the ground is grey, notched with dark and light pixels.
    std::set<QRgb> ground;
    // Scans the strip between the panel and the dip line, starting below the panel's light edge.
    // The set must hold exactly three colours, so a missing notch shade fails as much as an extra
    // one.
    for (int x = 0; x < image.width(); ++x)
        for (int y = panel.bottom() + 2; y < dip; ++y)
            ground.insert(image.pixel(x, y));
    EXPECT_EQ(ground, (std::set<QRgb>{dark.rgb(), light.rgb(), grey.rgb()}));
}

TEST(AboutTest, OkButtonEndsTheDialog)
{
    const std::unique_ptr<QDialog> about = LoadDialog("Help_About", nullptr);
    // Shown first, as otherwise the dialog would be invisible from the start and the check after
    // the click would prove nothing.
    about->show();
    auto* ok = qobject_cast<QPushButton*>(ById(*about, 1));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(about->result(), QDialog::Accepted);
}

}  // namespace
